// Helpers shared by the offscreen window tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "comm/UParGen.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "ui/services/Qt_Browser.h"
#include "ui/services/Qt_Message_Box.h"
#include "ui/services/Qt_Save_Dialog.h"
#include "ui/widgets/Qt_Text.h"
#include "ui/windows/Qt_Window.h"

// Empties the message-box, save-dialog and browser hooks and switches them on or off.
inline void Reset_Hooks(bool on)
{
    TQt_Message_Box::Script() = {};
    TQt_Save_Dialog::Script() = {};
    TQt_Browser::Script() = {};
    TQt_Message_Box::Script().On = TQt_Save_Dialog::Script().On = TQt_Browser::Script().On = on;
}

// Runs act on the next modal window that opens (the statement after this call opens it).
inline void On_Next_Modal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

// Shows window modally and runs act inside; closes the window afterwards if act left it open.
inline TModal_Result Run_Modal(TQt_Dialog& window, std::function<void()> act)
{
    On_Next_Modal([&window, act = std::move(act)](QWidget*) {
        act();
        if (window.isVisible()) window.done(QDialog::Rejected);
    });
    return window.Show_Modal();
}

// The texts of the message boxes shown so far, while they are scripted.
inline std::vector<std::string> Shown_Texts()
{
    std::vector<std::string> texts;
    for (const TQt_Message_Box::TShown& s : TQt_Message_Box::Script().Shown) texts.push_back(s.Text);
    return texts;
}

// Writes bytes as they are, even where they are not a valid file of their kind.
inline void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(To_Path(path), std::ios::binary) << bytes;
}

// A configuration folder with its ParGen.xml, the default texts and a message box: what a window over one
// configuration starts from.
struct TConf_Folder {
    QTemporaryDir Dir;
    TWorkspace Workspace;
    TLang_Strings Lang;
    TQt_Message_Box Box;

    explicit TConf_Folder(const TComm_Settings& pargen)
    {
        Workspace.SW_Code = Identity::SW_Code;
        Workspace.File_ParGen = In_Folder("ParGen.xml");
        Load_Default_Strings(Lang);
        QVERIFY(Save_ParGen(pargen, Workspace.File_ParGen));
    }
    std::string In_Folder(const char* name) const { return Join_Path(S(Dir.path()), name); }
};

// Records every modal window that opens while it lives and closes it at once, so a click that should open
// nothing cannot hang the test, and one that should open a window shows which.
class TModal_Watch {
public:
    TModal_Watch()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                Opened.push_back(w->metaObject()->className() + std::string(":") + S(w->windowTitle()));
                w->close();
            }
        });
        timer_.start();
    }
    std::vector<std::string> Opened;

private:
    QTimer timer_;
};

// A loopback HTTP server that gives every connection the same raw answer once the request has arrived;
// an empty answer means it never answers.
class TLoopback_Server {
public:
    explicit TLoopback_Server(QByteArray answer) : answer_(std::move(answer))
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                request_ += s->readAll();
                if (answer_.isEmpty() || !request_.contains("\r\n\r\n")) return;
                s->write(answer_);
                s->disconnectFromHost();
            });
        });
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
    std::string Url(const char* path) const { return "http://" + Host() + path; }
    const QByteArray& Request() const { return request_; }

private:
    QTcpServer server_;
    QByteArray answer_;
    QByteArray request_;
};

// A complete answer of status 200 carrying body.
inline QByteArray Http_Ok(const QByteArray& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
