#pragma once
// Helpers shared by the offscreen window tests.
#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "ui/Qt_Text.h"

// Runs act on the next modal window that opens (the statement after this call opens it).
inline void On_Next_Modal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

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
