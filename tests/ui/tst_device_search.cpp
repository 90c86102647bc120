// The search from the update window, offscreen, over a scripted network: the list it opens is filled by the
// fake converters' answers and a double click puts the chosen address into the four edits.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "Ui_Test_Support.h"
#include "dcp/Dcp_Test_Support.h"
#include "device/Boot_Test_Support.h"
#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "ui/windows/Qt_Boot.h"
#include "ui/windows/Qt_Device_Assign.h"
#include "ui/windows/Qt_Device_Search.h"

namespace {

struct TSetup : TConf_Folder {
    TFake_Time Time;
    TScripted_Echo Echo{Time, {Answered}};
    TFake_Launcher Launcher;
    TFake_Network Network{Time};
    TFake_Modal_Shower Shower;
    TQt_Event_Pump Ping_Pump, Search_Pump;
    TQt_Busy_Pump Tool_Wait{Lang, Time};
    TFBoot Boot{Workspace, Lang, TBoot_Services{Echo, Time, Time, Time, Box, Launcher, Shower}};
    TFDevice_Search Search{Workspace, Lang, TDevice_Search_Services{{Network, Time, Time, Box}, Shower}};
    std::unique_ptr<TQt_Boot> Boot_Window;
    std::unique_ptr<TQt_Device_Search> Search_Window;
    TFDevice_Assign Assign{Workspace, Lang, {Network, Time, Time, Box}};
    std::unique_ptr<TQt_Device_Assign> Assign_Window;

    TSetup() : TConf_Folder(TComm_Settings{})
    {
        Workspace.Last_IP_Address = "127.0.0.1";
        Network.Interfaces = {{"veth-s", Our_Mac, "10.0.0.1", true, {{"10.0.0.1", "255.255.255.0"}}}};
        Network.Wire.Answer = Devices_Answer({{Converter(3, "conv-b", {10, 0, 0, 3}), 20}, {Converter(2, "conv-a", {10, 0, 0, 2}), 40}});
        Boot.Device_Search = &Search;
        Boot_Window = std::make_unique<TQt_Boot>(Boot, Ping_Pump, Tool_Wait);
        Search_Window = std::make_unique<TQt_Device_Search>(Search, Search_Pump, Boot_Window.get());
        Shower.Script[TWindow_Id::Device_Search] = [this] { return Search_Window->Show_Modal(); };
        Search.Device_Assign = &Assign;
        Assign_Window = std::make_unique<TQt_Device_Assign>(Assign, Search_Window.get());
        Shower.Script[TWindow_Id::Device_Assign] = [this] { return Assign_Window->Show_Modal(); };
        // The search's waits move the fake clock and let the list window repaint.
        Time.During_Wait = [this] { Search_Pump.Process_Events(0); };
    }
};

}  // namespace

class Tst_Device_Search : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Reset_Hooks(true); }

    void chosen_converter_fills_the_address_edits()
    {
        TSetup s;
        bool listed = false;
        Run_Modal(*s.Boot_Window, [&] {
            QCOMPARE(s.Boot_Window->E_IP[0]->text(), QString("127"));
            On_Next_Modal([&](QWidget* list) {
                QCOMPARE(list, static_cast<QWidget*>(s.Search_Window.get()));
                QCOMPARE(list->windowTitle(), QString("Converters on the network"));
                QTreeWidget* rows = s.Search_Window->LV_Devices;
                QCOMPARE(s.Search_Window->CB_Interface->currentIndex(), -1);  // nothing picked, nothing sent
                QVERIFY(s.Network.Wire.Sent.empty());
                QCOMPARE(rows->headerItem()->text(1), QString("IP Address"));
                Q_EMIT s.Search_Window->CB_Interface->activated(0);
                QCOMPARE(rows->topLevelItemCount(), 2);
                QCOMPARE(rows->topLevelItem(1)->text(0), QString("conv-a"));
                QCOMPARE(rows->topLevelItem(1)->text(2), QString("02:00:00:00:00:02"));
                listed = true;
                const QRect cell = rows->visualItemRect(rows->topLevelItem(1));
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
            });
            s.Boot_Window->Btn_Search->click();
            QVERIFY(listed);
            QVERIFY(!s.Search_Window->isVisible());
            QStringList edits;
            for (QLineEdit* e : s.Boot_Window->E_IP) edits << e->text();
            QCOMPARE(edits, (QStringList{"10", "0", "0", "2"}));
            QCOMPARE(s.Boot.Address_Text(), std::string("10.0.0.2"));
        });
    }

    void cancel_ends_a_search_under_way_and_closes_the_list()
    {
        TSetup s;
        bool cancelled = false;
        TModal_Result result = TModal_Result::None;
        uint64_t searched_ms = 0;
        s.Time.During_Wait = [&] {
            s.Search_Pump.Process_Events(0);
            if (cancelled) return;
            cancelled = true;
            QCOMPARE(s.Search_Window->L_Status->text(), QString("Searching…"));
            QVERIFY(s.Search_Window->Btn_Cancel->isEnabled());
            s.Search_Window->Btn_Cancel->click();
        };
        result = Run_Modal(*s.Search_Window, [&] {
            const uint64_t start = s.Time.now;
            Q_EMIT s.Search_Window->CB_Interface->activated(0);
            searched_ms = s.Time.now - start;
        });
        QVERIFY(cancelled);
        QCOMPARE(int(result), int(TModal_Result::Cancel));
        QVERIFY(searched_ms < 100);
    }

    void assign_sends_what_was_typed_and_the_list_is_searched_again()
    {
        TSetup s;
        bool assigned = false;
        Run_Modal(*s.Search_Window, [&] {
            Q_EMIT s.Search_Window->CB_Interface->activated(0);
            QCOMPARE(s.Search_Window->Btn_Assign->text(), QString("Assign…"));
            QVERIFY(s.Search_Window->Btn_Assign->isEnabled());
            On_Next_Modal([&](QWidget* window) {
                QCOMPARE(window, static_cast<QWidget*>(s.Assign_Window.get()));
                QCOMPARE(s.Assign_Window->CB_Keep->text(), QString("Keep after restart"));
                QVERIFY(s.Assign_Window->CB_Keep->isChecked());
                QCOMPARE(s.Assign_Window->focusWidget(), static_cast<QWidget*>(s.Assign_Window->E_Parts[0]));
                s.Assign_Window->E_Parts[3]->clear();
                QTest::keyClicks(s.Assign_Window->E_Parts[3], "9.");  // the dot moves on to the mask
                QCOMPARE(s.Assign_Window->E_Parts[3]->text(), QString("9"));
                QCOMPARE(s.Assign_Window->focusWidget(), static_cast<QWidget*>(s.Assign_Window->E_Parts[4]));
                s.Assign_Window->E_Name->clear();
                QTest::keyClicks(s.Assign_Window->E_Name, "Conv-B");
                QCOMPARE(s.Assign_Window->E_Name->text(), QString("conv-b"));
                s.Assign_Window->E_Name->setCursorPosition(1);
                QTest::keyClicks(s.Assign_Window->E_Name, "X");  // typed in the middle: lowered where it was typed
                QCOMPARE(s.Assign_Window->E_Name->text(), QString("cxonv-b"));
                QCOMPARE(s.Assign_Window->E_Name->cursorPosition(), 2);
                QTest::keyClick(s.Assign_Window->E_Name, Qt::Key_Backspace);
                s.Assign_Window->Btn_OK->click();
                assigned = true;
            });
            const size_t before = s.Network.Wire.Sent.size();
            s.Search_Window->Btn_Assign->click();
            QVERIFY(assigned);
            QVERIFY(!s.Assign_Window->isVisible());
            // The conflict check, the Set, and the search again.
            QCOMPARE(s.Network.Wire.Sent.size(), before + 3);
            const std::vector<uint8_t>& set = s.Network.Wire.Sent[before + 1];
            const TDcp_Set_Contents sent = Read_Set_Request(*Decode_Dcp_Frame(set.data(), set.size()));
            QCOMPARE(sent.Assignment.Name_Of_Station.value_or(""), std::string("conv-b"));
            QCOMPARE(int(sent.Assignment.Ip->Address[3]), 9);  // the rest from the configuration
            QCOMPARE(s.Search_Window->LV_Devices->currentItem()->text(2), QString("02:00:00:00:00:03"));
        });
    }
};

QTEST_MAIN(Tst_Device_Search)
#include "tst_device_search.moc"
