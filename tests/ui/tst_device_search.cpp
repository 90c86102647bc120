// The search from the update window, offscreen, over a scripted network: the list it opens is filled by the
// fake converters' answers and a double click puts the chosen address into the four edits.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "Ui_Test_Support.h"
#include "dcp/Dcp_Test_Support.h"
#include "outputs/Boot_Test_Support.h"
#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "ui/windows/Qt_Boot.h"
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
    TFDevice_Search Search{Workspace, Lang, TDevice_Search_Services{Network, Time, Time, Box}};
    std::unique_ptr<TQt_Boot> Boot_Window;
    std::unique_ptr<TQt_Device_Search> Search_Window;

    TSetup() : TConf_Folder(TComm_Settings{})
    {
        Workspace.Last_IP_Address = "127.0.0.1";
        Network.Interfaces = {{"veth-s", Our_Mac, "10.0.0.1"}};
        Network.Wire.Answer = Devices_Answer({{Converter(3, "conv-b", {10, 0, 0, 3}), 20}, {Converter(2, "conv-a", {10, 0, 0, 2}), 40}});
        Boot.Device_Search = &Search;
        Boot_Window = std::make_unique<TQt_Boot>(Boot, Ping_Pump, Tool_Wait);
        Search_Window = std::make_unique<TQt_Device_Search>(Search, Search_Pump, Boot_Window.get());
        Shower.Script[TWindow_Id::Device_Search] = [this] { return Search_Window->Show_Modal(); };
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
};

QTEST_MAIN(Tst_Device_Search)
#include "tst_device_search.moc"
