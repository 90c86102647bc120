// The Qt services behind the window logic's interfaces, and the binding helpers.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <optional>

#include "common/UComon_Files.h"
#include "language/ULanguage.h"
#include "ui/widgets/Qt_Bind.h"
#include "ui/services/Qt_Browser.h"
#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "ui/services/Qt_Http_Get.h"
#include "ui/widgets/Qt_Icons.h"
#include "ui/services/Qt_Message_Box.h"
#include "ui/services/Qt_Save_Dialog.h"
#include "ui/widgets/Qt_Text.h"
#include "support/Test_Fakes.h"
#include "Ui_Test_Support.h"

Q_DECLARE_METATYPE(TAnswer)

namespace {

std::optional<std::string> Fetch(TQt_Http_Get& http, const std::string& url)
{
    bool done = false;
    std::optional<std::string> body;
    http.Get(url, [&](std::optional<std::string> b) {
        body = std::move(b);
        done = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 20000); }();
    return body;
}

}  // namespace

class Tst_Infrastructure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        Reset_Hooks(false);
    }

    void confirm_maps_the_pressed_button_data()
    {
        QTest::addColumn<bool>("with_cancel");
        QTest::addColumn<int>("press");  // a standard button, or 0 for the Escape key
        QTest::addColumn<TAnswer>("expected");
        QTest::newRow("yes/no: yes") << false << int(QMessageBox::Yes) << TAnswer::Yes;
        QTest::newRow("yes/no: no") << false << int(QMessageBox::No) << TAnswer::No;
        QTest::newRow("yes/no: escape") << false << 0 << TAnswer::No;
        QTest::newRow("yes/no/cancel: yes") << true << int(QMessageBox::Yes) << TAnswer::Yes;
        QTest::newRow("yes/no/cancel: no") << true << int(QMessageBox::No) << TAnswer::No;
        QTest::newRow("yes/no/cancel: cancel") << true << int(QMessageBox::Cancel) << TAnswer::Cancel;
        QTest::newRow("yes/no/cancel: escape") << true << 0 << TAnswer::Cancel;
    }
    void confirm_maps_the_pressed_button()
    {
        QFETCH(bool, with_cancel);
        QFETCH(int, press);
        QFETCH(TAnswer, expected);
        QString shown;
        bool cancel_offered = false;
        On_Next_Modal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            shown = box->text();
            cancel_offered = box->button(QMessageBox::Cancel) != nullptr;
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        TQt_Message_Box boxes;
        QCOMPARE(boxes.Confirm("Sovrascrivere «città»?", with_cancel), expected);
        QCOMPARE(shown, QString::fromUtf8("Sovrascrivere «città»?"));
        QCOMPARE(cancel_offered, with_cancel);
    }

    // Enter answers the question's default: No for a question whose Yes destroys something.
    void enter_answers_the_default_button_data()
    {
        QTest::addColumn<bool>("with_cancel");
        QTest::addColumn<TAnswer>("default_answer");
        QTest::newRow("yes/no, Yes the default") << false << TAnswer::Yes;
        QTest::newRow("yes/no, No the default") << false << TAnswer::No;
        QTest::newRow("yes/no/cancel, No the default") << true << TAnswer::No;
        QTest::newRow("yes/no/cancel, Cancel the default") << true << TAnswer::Cancel;
    }
    void enter_answers_the_default_button()
    {
        QFETCH(bool, with_cancel);
        QFETCH(TAnswer, default_answer);
        On_Next_Modal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        TQt_Message_Box boxes;
        QCOMPARE(boxes.Ask("Reset this converter?", with_cancel, default_answer), default_answer);
    }

    // A good outcome has the information icon; a table's cells are shown as text, never as markup.
    void information_and_table_boxes()
    {
        TQt_Message_Box boxes;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        On_Next_Modal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        boxes.Show_Information("The device holds this configuration.");
        QCOMPARE(icon, QMessageBox::Information);

        QString shown;
        On_Next_Modal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            icon = box->icon();
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        boxes.Show_Warning_Table("Another <configuration>:", {{"Setting", "this configuration", "the device"}, {"Name", "a&b", "<b>x</b>"}});
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY(shown.contains("<th>this configuration</th>"));
        QVERIFY(shown.contains("<td>a&amp;b</td><td>&lt;b&gt;x&lt;/b&gt;</td>"));
        QVERIFY(shown.contains("Another &lt;configuration&gt;:"));
    }

    // While the update tool's window has the focus this program has no active window: a box then opens
    // over the program's modal window (centred on it), not on its own in the middle of the screen.
    void boxes_open_over_the_modal_window_while_another_program_is_active()
    {
        QDialog owner;
        owner.setWindowModality(Qt::ApplicationModal);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QApplication::setActiveWindow(nullptr);
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            parent = box->parentWidget();
            box->accept();
        });
        TQt_Message_Box().Show_Warning("the device's image was read");
        QCOMPARE(parent, static_cast<QWidget*>(&owner));
    }

    void error_and_warning_boxes_show_the_text()
    {
        TQt_Message_Box boxes;
        for (auto show : {&TQt_Message_Box::Show_Error, &TQt_Message_Box::Show_Warning}) {
            QString shown;
            On_Next_Modal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            (boxes.*show)("Device Not Found!");
            QCOMPARE(shown, QString("Device Not Found!"));
        }
    }

    void scripted_hooks_answer_without_a_screen()
    {
        TQt_Message_Box::Script().On = true;
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        TQt_Message_Box boxes;
        QCOMPARE(boxes.Confirm("first", true), TAnswer::Yes);
        QCOMPARE(boxes.Confirm("second", true), TAnswer::Cancel);  // nothing scripted: the safe answer
        QCOMPARE(boxes.Confirm("third", false), TAnswer::No);
        boxes.Show_Warning("fourth");
        const auto& shown = TQt_Message_Box::Script().Shown;
        QCOMPARE(shown.size(), size_t(4));
        QCOMPARE(shown[1].Text, std::string("second"));
        QVERIFY(shown[3].Kind == TQt_Message_Box::TKind::Warning);

        TQt_Save_Dialog::Script().On = true;
        TQt_Save_Dialog::Script().Choices = {std::string("/tmp/x/map")};
        TQt_Save_Dialog dialog;
        const TSave_Request request{"CSV (MS-DOS) (*.csv)", "*.csv", "/tmp/x", ""};
        QCOMPARE(dialog.Execute(request), std::optional<std::string>("/tmp/x/map"));
        QCOMPARE(dialog.Execute(request), std::optional<std::string>());
        QCOMPARE(TQt_Save_Dialog::Script().Requests.size(), size_t(2));
        QCOMPARE(TQt_Save_Dialog::Script().Requests[0].Initial_Dir, std::string("/tmp/x"));

        TQt_Browser::Script().On = true;
        TQt_Browser().Open_Url("http://127.0.0.1:1/page");
        QCOMPARE(TQt_Browser::Script().Opened, std::vector<std::string>{"http://127.0.0.1:1/page"});
    }

    void name_filter_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pattern already shown") << "CSV (MS-DOS) (*.csv)" << "*.csv" << "CSV (MS-DOS) (*.csv)";
        QTest::newRow("exact name as pattern") << "PROFINET XML (*.xml)" << "GSDML-A-20240305.xml"
                                               << "PROFINET XML (*.xml) (GSDML-A-20240305.xml)";
    }
    void name_filter()
    {
        QFETCH(QString, description);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(Q(Qt_Name_Filter(S(description), S(pattern))), expected);
    }

    void save_dialog_starts_in_the_folder_with_the_preset_name()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = S(dir.path());
        std::string seen_dir;
        QStringList seen_filters;
        QString seen_title;
        On_Next_Modal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            seen_dir = S(d->directory().absolutePath());
            seen_filters = d->nameFilters();
            seen_title = d->windowTitle();
            static_cast<QDialog*>(d)->accept();
        });
        TQt_Save_Dialog dialog;
        const auto chosen = dialog.Execute({"PROFINET XML (*.xml)", "G-1.xml", folder, "G-1.xml", "Save the GSDML file"});
        // In the system's separators, whatever Qt's own paths use.
        QCOMPARE(chosen, std::optional<std::string>(Join_Path(S(QDir::toNativeSeparators(dir.path())), "G-1.xml")));
        QCOMPARE(seen_dir, S(QDir(dir.path()).absolutePath()));
        QCOMPARE(seen_filters, QStringList{"PROFINET XML (*.xml) (G-1.xml)"});
        QCOMPARE(seen_title, QString("Save the GSDML file"));
    }

    void event_pump_delivers_pending_events()
    {
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        TQt_Event_Pump().Process_Events(10);
        QVERIFY(fired);
    }

    void busy_pump_counts_seconds_and_takes_no_input()
    {
        TLang_Strings lang;
        Load_Default_Strings(lang);
        TFake_Time clock;
        TQt_Busy_Pump pump(lang, clock);
        QPushButton other("other");
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        int clicks = 0;
        connect(&other, &QPushButton::clicked, [&] { ++clicks; });

        pump.Process_Events(0);
        QVERIFY(pump.Indicator() && pump.Indicator()->isVisible() && pump.Indicator()->isModal());
        // Only the end of the wait takes it away.
        QVERIFY(!pump.Indicator()->close());
        QTest::keyClick(pump.Indicator(), Qt::Key_Escape);
        QVERIFY(pump.Indicator()->isVisible());
        clock.now += 3500;
        pump.Process_Events(0);
        QVERIFY(pump.Indicator()->findChild<QLabel*>());
        QCOMPARE(pump.Indicator()->findChild<QLabel*>()->text(), QString("Waiting for the update tool: 3 s"));
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
        pump.Process_Events(0);
        // Its Cancel is the one input it takes, told once.
        QVERIFY(!pump.Take_Stop_Request());
        pump.Indicator()->findChild<QPushButton*>("Btn_Cancel")->click();
        pump.Process_Events(0);
        QVERIFY(pump.Take_Stop_Request());
        QVERIFY(!pump.Take_Stop_Request());
        pump.Finish();
        QVERIFY(pump.Indicator() == nullptr);
        QCOMPARE(clicks, 0);

        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
        QCOMPARE(clicks, 1);
        pump.Process_Events(0);  // a later wait counts from its own start
        QCOMPARE(pump.Indicator()->findChild<QLabel*>()->text(), QString("Waiting for the update tool: 0 s"));
        pump.Finish();
    }

    void http_get_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER. 1.009") << true;
        QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 10\r\n\r\nVER. 1.009") << false;
        QTest::newRow("redirect") << QByteArray("HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n") << false;
        QTest::newRow("garbage") << QByteArray("no http here\r\n\r\n") << false;
        QTest::newRow("no answer") << QByteArray() << false;
    }
    void http_get()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ok);
        TLoopback_Server server(answer);
        TQt_Http_Get http(500);
        const auto body = Fetch(http, server.Url("/home/download/GetversionSW.asp?nomesw=RO40210"));
        QCOMPARE(body.has_value(), ok);
        if (ok) QCOMPARE(*body, std::string("VER. 1.009"));
        QVERIFY(server.Request().startsWith("GET /home/download/GetversionSW.asp?nomesw=RO40210 HTTP/1."));
    }

    void http_get_without_server()
    {
        quint16 port;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        TQt_Http_Get http(500);
        QCOMPARE(Fetch(http, "http://127.0.0.1:" + std::to_string(port) + "/"), std::optional<std::string>());
    }

    void every_picture_loads_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"info", "options", "close", "new", "open", "settings", "sentences", "xml", "map",
                              "update", "ok", "cancel", "logo"})
            QTest::newRow(n) << QString(n);
    }
    void every_picture_loads()
    {
        QFETCH(QString, name);
        QVERIFY(QFile::exists(Ui_Icon_Path(name)));
        const QImage image = Ui_Picture(name, 32).toImage();
        QVERIFY(!image.isNull());
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x) painted = qAlpha(image.pixel(x, y)) != 0;
        QVERIFY(painted);
        // Rendered once per size: the same pixmap comes back.
        QCOMPARE(Ui_Picture(name, 32).cacheKey(), Ui_Picture(name, 32).cacheKey());
    }

    // A user's change writes the control's state, then runs its handler, then After_Change; a handler that takes
    // the value writes the state itself.
    void bindings_write_the_state_then_run_the_handler_then_after_change()
    {
        QWidget window;
        QCheckBox check(&window);
        QComboBox combo(&window), taking(&window);
        QLineEdit edit(&window);
        QListWidget list(&window);
        QTreeWidget table(&window);
        table.setColumnCount(2);
        TControl box, pick, taken, text, lines, rows;
        const TTable_Texts texts{{"Name", "Address"}, {{"one", "10.0.0.1"}, {"two", "10.0.0.2"}}};
        pick.Items = taken.Items = lines.Items = {"one", "two"};
        std::vector<std::string> log;
        const auto note = [&](const std::string& what) { return [&log, what] { log.push_back(what); }; };
        TBindings bindings;
        bindings.After_Change = note("after");
        bindings.Check(&check, box, note("check"));
        bindings.Combo(&combo, pick, note("combo"));
        bindings.Combo(&taking, taken, [&](int index) { log.push_back("took " + std::to_string(index)); });
        bindings.Edit(&edit, text, note("edit"));
        bindings.List(&list, lines, note("click"), note("double click"));
        bindings.Table(&table, rows, [&] { return texts; }, note("row"), note("row twice"));
        bindings.Refresh();
        QCOMPARE(table.topLevelItemCount(), 2);
        QCOMPARE(table.topLevelItem(1)->text(1), QString("10.0.0.2"));
        QCOMPARE(table.headerItem()->text(0), QString("Name"));

        check.click();
        QVERIFY(box.Checked);
        Q_EMIT combo.activated(1);
        QCOMPARE(pick.Item_Index, 1);
        Q_EMIT taking.activated(1);
        QCOMPARE(taken.Item_Index, -1);
        QTest::keyClicks(&edit, "ab");
        QCOMPARE(text.Caption, std::string("ab"));
        list.setCurrentRow(1);
        QCOMPARE(lines.Item_Index, 1);
        Q_EMIT list.itemDoubleClicked(list.item(0));
        QCOMPARE(lines.Item_Index, 0);
        table.setCurrentItem(table.topLevelItem(1));
        QCOMPARE(rows.Item_Index, 1);
        Q_EMIT table.itemDoubleClicked(table.topLevelItem(0), 0);
        QCOMPARE(rows.Item_Index, 0);
        const std::vector<std::string> expected = {"check", "after", "combo", "after", "took 1", "after",
                                                   "edit",  "after", "edit",  "after", "click",  "after",
                                                   "double click", "after", "row", "after", "row twice", "after"};
        QCOMPARE(log, expected);
    }

    void sync_copies_state_and_leaves_unchanged_widgets_alone()
    {
        QWidget window;
        QLineEdit edit(&window);
        edit.setText("192");
        edit.setCursorPosition(1);
        TControl c;
        c.Caption = "192";
        c.Hint = "Insert first byte of IP Address";
        c.Enabled = false;
        Sync_Edit(&edit, c);
        QCOMPARE(edit.cursorPosition(), 1);
        QCOMPARE(edit.toolTip(), QString("Insert first byte of IP Address"));
        QVERIFY(!edit.isEnabled());
        QVERIFY(!edit.isHidden());  // the window is not shown yet: not visible, but not hidden either

        QComboBox combo(&window);
        TControl list;
        list.Items = {"Firmware + Configuration", "Firmware", "Configuration"};
        list.Item_Index = 2;
        Sync_Combo(&combo, list);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentText(), QString("Configuration"));
        list.Item_Index = 7;  // outside the list: nothing selected
        Sync_Combo(&combo, list);
        QCOMPARE(combo.currentIndex(), -1);

        QCheckBox check(&window);
        TControl box;
        box.Caption = "Read Back";
        box.Checked = true;
        box.Visible = false;
        Sync_Check(&check, box);
        QVERIFY(check.isChecked() && check.isHidden());
        QCOMPARE(check.text(), QString("Read Back"));

        // A label placed without a size fits its text; one the state sizes keeps that size.
        QLabel label(&window), sized(&window);
        TControl l;
        l.Caption = "Opened Configuration of the Converter : ";
        l.Left = 16;
        l.Top = 128;
        TControl s = l;
        s.Width = 170;
        s.Height = 36;
        TBindings bindings;
        bindings.Label(&label, l);
        bindings.Label(&sized, s);
        bindings.Refresh();
        QCOMPARE(label.pos(), QPoint(16, 128));
        QVERIFY(label.width() >= label.sizeHint().width());
        QCOMPARE(sized.geometry(), QRect(16, 128, 170, 36));
    }
};

QTEST_MAIN(Tst_Infrastructure)
#include "tst_infrastructure.moc"
