// The communication settings window driven through its widgets, offscreen, on a ParGen.xml of the test's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "common/UComon_Files.h"
#include "ui/services/Qt_Message_Box.h"
#include "ui/windows/Qt_ParGen.h"
#include "ui/widgets/Qt_ParGen_Panel.h"
#include "Ui_Test_Support.h"

Q_DECLARE_METATYPE(TAnswer)

namespace {

// A configuration folder with its ParGen.xml, and the window over it.
struct TSetup : TConf_Folder {
    std::unique_ptr<TFParGen> Logic;
    std::unique_ptr<TQt_ParGen> Window;

    explicit TSetup(const TComm_Settings& stored = TComm_Settings{}) : TConf_Folder(stored)
    {
        Logic = std::make_unique<TFParGen>(Workspace, Lang, Box);
        Logic->FormCreate();  // at start-up, before any window is made
        Window = std::make_unique<TQt_ParGen>(*Logic);
    }
    QLineEdit* Edit(const char* name) const { return qobject_cast<QLineEdit*>(Window->Field(name)); }
    std::string File() const { return Read_File(Workspace.File_ParGen).value_or("(none)"); }
};

void Type_Over(QLineEdit* edit, const char* text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A check box clicked on its box, not on the empty space right of its caption.
void Click_Box(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

}  // namespace

class Tst_ParGen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TQt_Message_Box::Script() = {};
        TQt_Message_Box::Script().On = true;
    }

    // The file changed meanwhile and the user takes its values: the edits show them and the window stays open.
    void taking_the_files_values_shows_them()
    {
        TSetup s;
        TQt_Message_Box::Script().Answers = {TAnswer::No};
        bool open = false;
        Run_Modal(*s.Window, [&] {
            Type_Over(s.Edit("E_PROFINET_IP4"), "20");
            TComm_Settings outside;
            outside.PROFINET_IP4 = "99";
            QVERIFY(Save_ParGen(outside, s.Workspace.File_ParGen));
            s.Window->Btn_OK->click();
            open = s.Window->isVisible();
            QCOMPARE(s.Edit("E_PROFINET_IP4")->text(), QString("99"));
        });
        QVERIFY(open);
        QCOMPARE(TQt_Message_Box::Script().Shown.size(), size_t(1));
        QCOMPARE(TQt_Message_Box::Script().Shown[0].Default, TAnswer::Cancel);
    }

    void ok_refuses_a_bad_address_then_saves()
    {
        TComm_Settings stored;
        stored.PROFINET_NAME_STATION = "plc-one";
        TSetup s(stored);
        const std::string before = s.File();
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            QLineEdit* ip1 = s.Edit("E_PROFINET_IP1");
            QCOMPARE(ip1->text(), Q(stored.PROFINET_IP1));
            QCOMPARE(s.Edit("E_PROFINET_Name_Station")->text(), QString("plc-one"));
            Type_Over(ip1, "256");
            QTest::mouseClick(s.Window->Btn_OK, Qt::LeftButton);
            QVERIFY(s.Window->isVisible());
            QCOMPARE(Shown_Texts(), std::vector<std::string>{s.Lang[456]});
            QCOMPARE(s.File(), before);
            Type_Over(ip1, "10");
            QTest::mouseClick(s.Window->Btn_OK, Qt::LeftButton);
        });
        QCOMPARE(result, TModal_Result::OK);
        TComm_Settings saved;
        QCOMPARE(Load_ParGen(s.Workspace.File_ParGen, saved).status, TXml_Load::Ok);
        TComm_Settings expected = stored;
        expected.PROFINET_IP1 = "10";
        QVERIFY(saved == expected);
    }

    void opens_with_the_keyboard_in_the_first_edit()
    {
        TSetup s(TComm_Settings{});
        QWidget* focused = nullptr;
        Run_Modal(*s.Window, [&] { QTRY_VERIFY((focused = QApplication::focusWidget()) != nullptr); });
        QCOMPARE(focused, static_cast<QWidget*>(s.Edit("E_EthConn_Device_Name")));
    }

    void dhcp_over_the_cable_greys_the_profinet_address()
    {
        TComm_Settings stored;
        stored.Eth_Conn_DHCP_Cable = true;
        TSetup s(stored);
        std::vector<std::string> greyed = {"CB_PROFINET_EN_GAT"};
        for (const char* group : {"E_PROFINET_IP", "E_PROFINET_SM", "E_PROFINET_GAT"})
            for (char b = '1'; b <= '4'; ++b) greyed.push_back(group + std::string(1, b));
        const char* always[] = {"E_PROFINET_Name_Station", "E_PROFINET_Num_Byte", "E_EthConn_Pri_DNS_IP1",
                                "CB_RS232_Baud", "CB_EthConn_En_DHCP_WiFi"};
        Run_Modal(*s.Window, [&] {
            QWidget* dhcp = s.Window->Field("CB_EthConn_En_DHCP_Cable");
            for (bool on : {true, false, true}) {
                QCOMPARE(qobject_cast<QCheckBox*>(dhcp)->isChecked(), on);
                for (const std::string& name : greyed) QVERIFY2(s.Window->Field(name)->isEnabled() != on, name.c_str());
                for (const char* name : always) QVERIFY2(s.Window->Field(name)->isEnabled(), name);
                Click_Box(dhcp);
            }
        });
    }

    // Ticked and saved, shown ticked at the next showing, and kept by the next OK.
    void wifi_dhcp_is_shown_as_stored_and_kept()
    {
        TSetup s;
        const char* stored_on = "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>";
        for (bool first : {true, false}) {
            const TModal_Result result = Run_Modal(*s.Window, [&] {
                auto* wifi = qobject_cast<QCheckBox*>(s.Window->Field("CB_EthConn_En_DHCP_WiFi"));
                QCOMPARE(wifi->isChecked(), !first);
                if (first) Click_Box(wifi);
                QTest::mouseClick(s.Window->Btn_OK, Qt::LeftButton);
            });
            QCOMPARE(result, TModal_Result::OK);
            QVERIFY2(s.File().find(stored_on) != std::string::npos, s.File().c_str());
        }
    }

    void dot_key_moves_along_its_chain_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("IP byte 1") << "E_PROFINET_IP1" << "E_PROFINET_IP2";
        QTest::newRow("IP byte 4 to mask") << "E_PROFINET_IP4" << "E_PROFINET_SM1";
        QTest::newRow("mask byte 4 to gateway") << "E_PROFINET_SM4" << "E_PROFINET_GAT1";
        QTest::newRow("gateway byte 4 ends") << "E_PROFINET_GAT4" << "E_PROFINET_GAT4";
        QTest::newRow("primary DNS to secondary") << "E_EthConn_Pri_DNS_IP4" << "E_EthConn_Sec_DNS_IP1";
        QTest::newRow("secondary DNS byte 4 ends") << "E_EthConn_Sec_DNS_IP4" << "E_EthConn_Sec_DNS_IP4";
    }
    void dot_key_moves_along_its_chain()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QVERIFY(QTest::qWaitForWindowActive(s.Window.get()));
            QLineEdit* edit = s.Edit(from.toUtf8().constData());
            Type_Over(edit, "7.");
            QCOMPARE(edit->text(), QString("7"));
            QCOMPARE(QApplication::focusWidget(), s.Window->Field(S(to)));
        });
    }

    void cancel_asks_before_discarding_changes_data()
    {
        QTest::addColumn<QString>("close_by");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<TAnswer>("answer");
        QTest::newRow("button, yes") << "button" << true << TAnswer::Yes;
        QTest::newRow("button, no") << "button" << true << TAnswer::No;
        QTest::newRow("close box, no") << "close box" << true << TAnswer::No;
        QTest::newRow("escape, yes") << "escape" << true << TAnswer::Yes;
        QTest::newRow("unchanged") << "button" << false << TAnswer::No;
    }
    void cancel_asks_before_discarding_changes()
    {
        QFETCH(QString, close_by);
        QFETCH(bool, edited);
        QFETCH(TAnswer, answer);
        TSetup s;
        const std::string before = s.File();
        bool stayed_open = false;
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            if (edited) Type_Over(s.Edit("E_EthConn_Device_Name"), "plant");
            TQt_Message_Box::Script().Answers = {answer};
            if (close_by == "button") QTest::mouseClick(s.Window->Btn_Cancel, Qt::LeftButton);
            else if (close_by == "close box") s.Window->close();
            else QTest::keyClick(s.Window.get(), Qt::Key_Escape);
            stayed_open = s.Window->isVisible();
        });
        QCOMPARE(Shown_Texts(), edited ? std::vector<std::string>{s.Lang[469]} : std::vector<std::string>{});
        QCOMPARE(stayed_open, edited && answer == TAnswer::No);
        QCOMPARE(result, TModal_Result::Cancel);
        QCOMPARE(s.File(), before);
    }

    void station_name_takes_lower_case_up_to_its_limit()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QLineEdit* station = s.Edit("E_PROFINET_Name_Station");
            Type_Over(station, "ABC");
            station->setCursorPosition(1);
            QTest::keyClicks(station, "Z");
            QCOMPARE(station->text(), QString("azbc"));
            QCOMPARE(station->cursorPosition(), 2);
            Type_Over(station, "PLC-North-Line-42");
            QCOMPARE(station->text(), QString("plc-north-line-"));
            QCOMPARE(s.Logic->Control("E_PROFINET_Name_Station").Caption, std::string("plc-north-line-"));
        });
    }

    // The edit tells the logic where the typing went: only it is lowered, whatever the text around it.
    void station_name_lowers_only_the_keys_typed_where_they_were_typed_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("start");   // the cursor, or where the selection starts
        QTest::addColumn<int>("length");  // the selection's length
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursor");
        QTest::newRow("at the end") << "PLC-A" << 5 << 0 << "X" << "PLC-Ax" << 6;
        QTest::newRow("the first of two equal letters") << "aA" << 1 << 0 << "A" << "aaA" << 2;
        QTest::newRow("the second of two equal letters") << "aA" << 2 << 0 << "A" << "aAa" << 3;
        QTest::newRow("over a selection") << "PLC-A" << 1 << 2 << "Z" << "Pz-A" << 2;
        QTest::newRow("at the start, up to the limit") << "ABCDEFGHIJKLMN" << 0 << 0 << "XY" << "xABCDEFGHIJKLMN" << 1;
    }
    void station_name_lowers_only_the_keys_typed_where_they_were_typed()
    {
        QFETCH(QString, loaded);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, cursor);
        TComm_Settings stored;
        stored.PROFINET_NAME_STATION = S(loaded);
        TSetup s(stored);
        Run_Modal(*s.Window, [&] {
            QLineEdit* station = s.Edit("E_PROFINET_Name_Station");
            station->setFocus();
            if (length > 0) station->setSelection(start, length);
            else station->setCursorPosition(start);
            QTest::keyClicks(station, keys);
            QCOMPARE(station->text(), shown);
            QCOMPARE(station->cursorPosition(), cursor);
            QCOMPARE(s.Logic->Control("E_PROFINET_Name_Station").Caption, S(shown));
        });
    }

    void a_loaded_name_longer_than_the_limit_is_never_cut()
    {
        const std::string long_name(40, 'h');
        TComm_Settings stored;
        stored.Eth_Conn_Device_Name = long_name;
        TSetup s(stored);
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            QLineEdit* name = s.Edit("E_EthConn_Device_Name");
            QCOMPARE(name->text(), Q(long_name));
            name->setFocus();
            name->setCursorPosition(10);
            QTest::keyClicks(name, "x");  // refused: the text is at its limit and beyond
            QCOMPARE(name->text(), Q(long_name));
            QCOMPARE(name->cursorPosition(), 10);
            QTest::mouseClick(s.Window->Btn_OK, Qt::LeftButton);
        });
        QCOMPARE(result, TModal_Result::OK);
        TComm_Settings saved;
        QCOMPARE(Load_ParGen(s.Workspace.File_ParGen, saved).status, TXml_Load::Ok);
        QCOMPARE(saved.Eth_Conn_Device_Name, long_name);
    }

    void wheel_over_the_panels_scrolls_by_the_system_lines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("steps");  // line steps down, negative up
        QTest::newRow("three lines, towards the user") << 3 << -120 << 3;
        QTest::newRow("three lines, away from the user") << 3 << 120 << -3;
        QTest::newRow("one line") << 1 << -120 << 1;
    }
    void wheel_over_the_panels_scrolls_by_the_system_lines()
    {
        QFETCH(int, lines);
        QFETCH(int, delta);
        QFETCH(int, steps);
        const int saved_lines = QApplication::wheelScrollLines();
        QApplication::setWheelScrollLines(lines);
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QScrollBar* bar = s.Window->Panel_Group->verticalScrollBar();
            bar->setValue(100);
            // A pick list in view under the pointer: the group scrolls, the list keeps its item.
            auto* baud = qobject_cast<QComboBox*>(s.Window->Field("CB_RS232_Baud"));
            const int item = baud->currentIndex();
            const QPointF at(baud->width() / 2.0, baud->height() / 2.0);
            QWheelEvent wheel(at, baud->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(baud, &wheel);
            QCOMPARE(bar->value(), 100 + steps * bar->singleStep());
            QCOMPARE(baud->currentIndex(), item);
        });
        QApplication::setWheelScrollLines(saved_lines);
    }

    void collapsing_a_panel_moves_the_ones_below_up()
    {
        TSetup s;
        auto tops = [&] {
            std::vector<int> t;
            for (TQt_ParGen_Panel* p : s.Window->Panels) t.push_back(p->y());
            return t;
        };
        Run_Modal(*s.Window, [&] {
            QCOMPARE(tops(), (std::vector<int>{0, 206, 384, 535, 686}));
            QTest::mouseClick(s.Window->Panels[1]->Chevron, Qt::LeftButton);
            QCOMPARE(tops(), (std::vector<int>{0, 206, 230, 381, 532}));
            QVERIFY(!s.Window->Field("E_PROFINET_IP1")->isVisible());
            QTest::mouseClick(s.Window->Panels[1]->Chevron, Qt::LeftButton);
            QCOMPARE(tops(), (std::vector<int>{0, 206, 384, 535, 686}));
            QVERIFY(s.Window->Field("E_PROFINET_IP1")->isVisible());
        });
    }

    void language_change_renews_all_but_the_panel_headers()
    {
        TSetup s;
        s.Lang.Set(400, "Comunicazione");
        s.Lang.Set(1121, "Connessione Ethernet");
        s.Lang.Set(1122, "Nome del dispositivo");
        s.Lang.Set(1123, "Inserire il nome");
        s.Window->Set_Lang();
        QCOMPARE(s.Window->windowTitle(), QString("Comunicazione"));
        QCOMPARE(qobject_cast<QLabel*>(s.Window->Field("L_EthConn_Device_Name"))->text(), QString("Nome del dispositivo"));
        QCOMPARE(s.Window->Field("E_EthConn_Device_Name")->toolTip(), QString("Inserire il nome"));
        QCOMPARE(s.Window->Panels[0]->Caption->text(), QString("1. Ethernet Connection"));
        QCOMPARE(s.Window->Panels[1]->Caption->text(), QString("2.  PROFINET "));
    }
};

QTEST_MAIN(Tst_ParGen)
#include "tst_pargen.moc"
