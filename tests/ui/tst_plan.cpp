// The commissioning plan's window, offscreen, through its real widgets: filled from a search, edited in place
// with the assign's checks, run with a state and a progress bar per row while the window stays responsive,
// cancelled, and its plan and result saved and opened.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

#include "Ui_Test_Support.h"
#include "dcp/Dcp_Test_Support.h"
#include "device/Plan_Check.h"
#include "support/Fake_Network.h"
#include "ui/services/Qt_Open_Dialog.h"
#include "ui/windows/Qt_Plan.h"

namespace {

// A bound that a loaded machine keeps well within; the waits end as soon as the state is there.
constexpr int Wait_Ms = 30000;

// A tool that runs until the test lets it end (or it is asked to stop).
class TGated_Tool final : public IRunning_Process {
public:
    TGated_Tool(const std::atomic<bool>& gate, std::atomic<int>& stops) : gate_(gate), stops_(stops) {}
    bool Has_Exited() override { return gate_ || stopped_; }
    std::optional<int> Exit_Code() const override
    {
        if (stopped_) return 1;
        return gate_ ? std::optional<int>(0) : std::nullopt;
    }
    void Request_Stop() override
    {
        stopped_ = true;
        ++stops_;
    }

private:
    const std::atomic<bool>& gate_;
    std::atomic<int>& stops_;
    std::atomic<bool> stopped_{false};
};

// The network and the tool as the run's thread sees them: the converters answer, take every Set, and their
// tools end when Gate opens.
// The counters outlive each run's services, which the window drops when the run ends.
struct TTool_Counts {
    std::atomic<bool> Gate{false};
    std::atomic<int> Tools{0}, Stops{0};
};

class TFake_Commission final : public ICommission_Services {
public:
    TFake_Commission(std::vector<TDcp_Device> devices, TTool_Counts& counts) : Devices(std::move(devices)), counts_(counts) {}
    std::vector<TDcp_Device> Devices;

    TDcp_Identify_Result Search() override
    {
        std::lock_guard lock(mutex_);
        return {Devices, std::nullopt};
    }
    TDcp_Set_Result Set(const TMac_Address& mac, const TDcp_Assignment& a) override
    {
        std::lock_guard lock(mutex_);
        for (TDcp_Device& d : Devices)
            if (d.Mac == mac) {
                d.Ip = a.Ip;
                d.Name_Of_Station = *a.Name_Of_Station;
            }
        TDcp_Set_Result r;
        r.Answered = true;
        return r;
    }
    std::unique_ptr<IRunning_Process> Start_Tool(const std::string&, const std::string&, const std::string& out, const std::string&) override
    {
        if (!Write_File_Atomic(out, "  written 1792 of 3584 bytes (100%)\n")) return nullptr;
        ++counts_.Tools;
        return std::make_unique<TGated_Tool>(counts_.Gate, counts_.Stops);
    }
    uint64_t Now_Ms() override { return 0; }
    void Sleep(int) override { QThread::msleep(5); }

private:
    std::mutex mutex_;
    TTool_Counts& counts_;
};

struct TSetup : TConf_Folder {
    TFake_Time Time;
    TFake_Network Network{Time};
    TQt_Save_Dialog Save_Dialog;
    TQt_Open_Dialog Open_Dialog;
    TTool_Counts Counts;
    std::vector<TDcp_Device> Devices{Converter(3, "", {0, 0, 0, 0}), Converter(4, "old-name", {10, 0, 0, 40})};
    std::unique_ptr<TPlan_Window> Plan;
    std::unique_ptr<TQt_Plan> Window;

    TSetup() : TConf_Folder(TComm_Settings{})
    {
        Workspace.Work_Dir = In_Folder("");
        Workspace.Projects_Dir = In_Folder("PROJECTS");
        Workspace.Project_Name = "P";
        const TWorkspace config = Configuration_Workspace(Workspace, "P");
        QVERIFY(Force_Dirs(config.Project_Dir));
        TComm_Settings s;
        s.RS232_ENABLE = true;
        QVERIFY(Save_ParGen(s, config.File_ParGen));
        Write(config.File_NMEA_Access, "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>");
        Network.Interfaces = {{"veth-s", Our_Mac, "10.0.0.1"}};
        Plan = std::make_unique<TPlan_Window>(Workspace, Lang, TPlan_Window_Services{Network, Box, Save_Dialog, Open_Dialog,
                                                                                      [this](IRaw_Ethernet_Port&, const std::string&) {
                                                                                          return std::make_unique<TFake_Commission>(Devices, Counts);
                                                                                      }});
        Window = std::make_unique<TQt_Plan>(*Plan);
    }
    QString Cell(int row, int column) const { return Window->ASG_Plan->item(row, column) ? Window->ASG_Plan->item(row, column)->text() : QString(); }
    void Edit(int row, int column, const char* text) const { Window->ASG_Plan->item(row, column)->setText(text); }
    QProgressBar* Bar(int row) const { return qobject_cast<QProgressBar*>(Window->ASG_Plan->cellWidget(row, 7)); }
    // Fills the plan from the search and gives both rows their addresses.
    void Fill_And_Address()
    {
        Q_EMIT Window->CB_Interface->activated(0);
        Window->Btn_Fill->click();
        QTRY_COMPARE_WITH_TIMEOUT(Window->ASG_Plan->rowCount(), 2, Wait_Ms);
        Edit(0, 1, "conv-a");
        Edit(0, 2, "10.0.0.30");
        Edit(0, 3, "255.255.255.0");
        Edit(1, 1, "conv-b");
    }
};

}  // namespace

class Tst_Plan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        Reset_Hooks(true);
        TQt_Open_Dialog::Script() = {};
        TQt_Open_Dialog::Script().On = true;
    }

    void filled_edited_run_and_its_result_saved()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QCOMPARE(s.Window->windowTitle(), QString("Commissioning plan"));
            QVERIFY(!s.Window->Btn_Fill->isEnabled());  // nothing is sent before an interface is picked
            s.Fill_And_Address();
            QCOMPARE(s.Cell(1, 0), QString("02:00:00:00:00:04"));
            QCOMPARE(s.Cell(1, 2), QString("10.0.0.40"));
            QCOMPARE(s.Cell(1, 5), QString("P"));
            // A name the assign refuses is said and not taken.
            s.Edit(0, 1, "Bad_Name");
            QCOMPARE(s.Cell(0, 1), QString("conv-a"));
            QCOMPARE(Shown_Texts().size(), size_t{1});
            QVERIFY(Shown_Texts()[0].rfind("Not a valid name of station: ", 0) == 0);

            s.Window->Btn_Start->click();
            QVERIFY(s.Plan->Busy());
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell(0, 6), QString("updating"), Wait_Ms);
            QTRY_COMPARE_WITH_TIMEOUT(s.Bar(0)->value(), 50, Wait_Ms);
            QVERIFY(!s.Window->Btn_Start->isEnabled());
            QCOMPARE(s.Window->Btn_Cancel->text(), QString("Cancel"));
            QApplication::processEvents();  // the window keeps answering while the devices work
            s.Counts.Gate = true;
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell(1, 6), QString("done"), Wait_Ms);
            QCOMPARE(s.Cell(0, 6), QString("done"));
            QCOMPARE(s.Bar(1)->value(), 100);
            QCOMPARE(s.Window->L_Status->text(), QString("Rows done: 2 / 2"));

            const std::string result = s.In_Folder("result.csv");
            TQt_Save_Dialog::Script().Choices = {result};
            s.Window->Btn_Save_Result->click();
            const std::string csv = Read_File(result).value_or("");
            QVERIFY2(csv.find("02:00:00:00:00:03;conv-a;10.0.0.30;yes;yes;yes;yes;0.0;\r\n") != std::string::npos, csv.c_str());
            QCOMPARE(s.Window->Btn_Cancel->text(), QString("Close"));
        });
        QCOMPARE(s.Counts.Tools.load(), 2);
    }

    void cancel_stops_the_tools_and_the_window_stays_until_they_ended()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            s.Fill_And_Address();
            s.Window->Btn_Start->click();
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell(1, 6), QString("updating"), Wait_Ms);
            s.Window->Btn_Cancel->click();
            QVERIFY(s.Window->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell(0, 6).left(9), QString("cancelled"), Wait_Ms);
            QCOMPARE(s.Cell(1, 6).left(9), QString("cancelled"));
            QCOMPARE(s.Counts.Stops.load(), 2);
            s.Window->Btn_Cancel->click();  // now it closes
            QVERIFY(!s.Window->isVisible());
        });
    }

    void a_plan_with_faults_is_not_started_and_a_saved_plan_opens_again()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            Q_EMIT s.Window->CB_Interface->activated(0);
            s.Window->Btn_Add->click();
            s.Window->Btn_Add->click();
            for (int r = 0; r < 2; ++r) {
                s.Edit(r, 0, "02:00:00:00:00:09");
                s.Edit(r, 1, r ? "conv-b" : "conv-a");
                s.Edit(r, 2, "10.0.0.9");
            }
            s.Window->Btn_Start->click();
            QVERIFY(!s.Plan->Busy());
            QCOMPARE(Shown_Texts().back(), std::string("Line 2: This MAC address is also on line 1\nLine 2: This IP address is also on line 1"));

            const std::string plan = s.In_Folder("plan.csv");
            TQt_Save_Dialog::Script().Choices = {plan};
            s.Window->Btn_Save->click();
            s.Edit(1, 0, "02:00:00:00:00:0a");
            TQt_Open_Dialog::Script().Choices = {plan};
            s.Window->Btn_Open->click();
            QCOMPARE(s.Cell(1, 0), QString("02:00:00:00:00:09"));
            QCOMPARE(s.Cell(1, 1), QString("conv-b"));
        });
    }
};

QTEST_MAIN(Tst_Plan)
#include "tst_plan.moc"
