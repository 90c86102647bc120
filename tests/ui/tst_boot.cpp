// The update window driven through its widgets, offscreen, with a scripted echo client and a clock that moves
// only while the window waits: no traffic leaves the test.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

#include "device/Boot_Test_Support.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"
#include "platform/Echo_Client.h"
#include "platform/Process_Launcher.h"
#include "platform/System_Clock.h"
#include "support/Child_Process.h"
#include "support/Echo_Permitted.h"
#include "support/Test_Loopback.h"
#include "ui/widgets/Qt_Elided_Label.h"
#include "ui/windows/Qt_Boot.h"
#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "Ui_Test_Support.h"

namespace {

// The window over a folder of its own; every wait of the logic moves the fake clock and lets Qt deliver events.
struct TSetup : TConf_Folder {
    TFake_Time Time;
    TScripted_Echo Echo;
    TFake_Launcher Launcher;
    TFake_Modal_Shower Shower;
    TQt_Event_Pump Qt_Pump;
    TQt_Busy_Pump Tool_Wait;
    std::unique_ptr<TFBoot> Logic;
    std::unique_ptr<TQt_Boot> Window;

    explicit TSetup(std::vector<TEcho_Answer> script)
        : TConf_Folder(TComm_Settings{}), Echo(Time, std::move(script)), Tool_Wait(Lang, Time)
    {
        Workspace.Work_Dir = S(Dir.path());
        Workspace.Last_IP_Address = "127.0.0.1";
        Workspace.Master_Dir = In_Folder("MASTER");
        QVERIFY(Force_Dirs(Workspace.Master_Dir));
        Write(Firmware_File_Path(Workspace), "firmware");  // the default option sends it
        Logic = std::make_unique<TFBoot>(Workspace, Lang, TBoot_Services{Echo, Time, Time, Time, Box, Launcher, Shower});
        Window = std::make_unique<TQt_Boot>(*Logic, Qt_Pump, Tool_Wait);
        Time.During_Wait = [this] { Qt_Pump.Process_Events(0); };
    }
};

// The window over the real echo client, launcher and update tool, with the simulator as the device and a
// configuration whose bank.bin is written.
struct TReal_Chain {
    TConf_Folder Conf{TComm_Settings{}};
    bool Ready = false;  // the folder, bank.bin, the tool and the simulator are in place
    std::string Bank;
    std::unique_ptr<TChild_Process> Simulator;
    std::unique_ptr<IEcho_Client> Echo = Create_Icmp_Echo_Client();
    std::unique_ptr<IProcess_Launcher> Launcher = Create_Process_Launcher();
    TSystem_Clock Clock;
    TQt_Event_Pump Pump;
    TQt_Busy_Pump Tool_Wait{Conf.Lang, Clock};
    TFake_Modal_Shower Shower;
    TFBoot Logic{Prepared(), Conf.Lang, TBoot_Services{*Echo, Clock, Pump, Tool_Wait, Conf.Box, *Launcher, Shower}};
    TQt_Boot Window{Logic, Pump, Tool_Wait};

    TWorkspace& Prepared()
    {
        TWorkspace& ws = Conf.Workspace;
        ws.Work_Dir = S(Conf.Dir.path());
        ws.Master_Dir = Conf.In_Folder("MASTER");
        ws.Project_Dir = S(Conf.Dir.path());
        ws.File_NMEA_Access = Conf.In_Folder("NMEA_0183_Set_Access.xml");
        ws.Last_IP_Address = Test_Loopback(27);
        ws.Update_Option = static_cast<int>(TUpdate_Option::Configuration);
        Ready = Force_Dirs(Join_Path(ws.Project_Dir, "bin"));
        const TBank_Build bank = Build_Bank_Image(ws);
        Ready = Ready && Write_Project_Bank_File(ws, bank.Bytes);
        Bank.assign(bank.Bytes.begin(), bank.Bytes.end());
        ws.Update_Tool = Join_Path(ws.Work_Dir, Update_Tool_Name);
        Ready = Ready && QFile::copy(ETHERNET_UPDATE_PATH, QString::fromStdString(ws.Update_Tool));
        Simulator = std::make_unique<TChild_Process>(
            std::vector<std::string>{RA40210_SIMULATOR_PATH, "--address", Test_Loopback(27), "--memory", Conf.In_Folder("memory")},
            Conf.In_Folder("simulator.txt"));
        Ready = Ready && Simulator->Wait_For_Output("listening", 5000);
        return ws;
    }
};

}  // namespace

class Tst_Boot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TQt_Message_Box::Script() = {};
        TQt_Message_Box::Script().On = true;
    }

    void closing_during_the_check_is_refused_data()
    {
        QTest::addColumn<QString>("close_by");
        QTest::newRow("cancel button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close box") << "close box";
    }
    void closing_during_the_check_is_refused()
    {
        QFETCH(QString, close_by);
        TSetup s({Silent});
        bool tried = false, open_during = false, cancel_enabled_during = true;
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            s.Time.During_Wait = [&] {
                s.Qt_Pump.Process_Events(0);
                if (tried) return;
                tried = true;
                cancel_enabled_during = s.Window->Btn_Cancel->isEnabled();
                if (close_by == "button") QTest::mouseClick(s.Window->Btn_Cancel, Qt::LeftButton);
                else if (close_by == "escape") QTest::keyClick(s.Window.get(), Qt::Key_Escape);
                else s.Window->close();
                open_during = s.Window->isVisible();
            };
            s.Window->Btn_Update->click();
            QVERIFY(tried && open_during && !cancel_enabled_during);
            QVERIFY(s.Window->isVisible());
            QCOMPARE(Shown_Texts(), std::vector<std::string>{s.Lang[836]});
            // The check over, Cancel closes again.
            QVERIFY(s.Window->Btn_Cancel->isEnabled());
            s.Window->Btn_Cancel->click();
        });
        QCOMPARE(result, TModal_Result::Cancel);
        QVERIFY(s.Launcher.Started.empty());
    }

    void a_missing_firmware_file_is_named_and_nothing_is_sent()
    {
        TSetup s({Answered});
        QVERIFY(QFile::remove(Q(Firmware_File_Path(s.Workspace))));
        Run_Modal(*s.Window, [&] {
            s.Window->Btn_Update->click();
            QVERIFY(s.Window->isVisible());
        });
        QCOMPARE(Shown_Texts(), std::vector<std::string>{"The firmware file is missing: " + Firmware_File_Path(s.Workspace)});
        QVERIFY(s.Echo.Hosts.empty());
        QVERIFY(s.Launcher.Started.empty());
    }

    // The real chain: echo to a loopback address, the job, the update tool copied beside the program, and the
    // simulator that stands for the device.
    void update_runs_the_real_tool_against_the_simulator()
    {
        if (!Echo_Permitted()) QSKIP("this user may not send ICMP echoes, which the update checks first");
        TReal_Chain chain;
        QVERIFY(chain.Ready);
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};  // the question before the update
        Run_Modal(chain.Window, [&] {
            chain.Window.Btn_Update->click();
            QVERIFY(chain.Window.isVisible());
        });
        QCOMPARE(Shown_Texts().size(), size_t(1));
        QVERIFY(Shown_Texts()[0].starts_with("Update this converter?\nConverter: " + Test_Loopback(27) + "\n"));
        QCOMPARE(Read_File(Join_Path(chain.Conf.In_Folder("memory"), "configuration.bin")), std::optional(chain.Bank));
        QVERIFY(Read_File(chain.Conf.In_Folder("Ethernet_Update.log")).value_or("").find("Result: the update succeeded") != std::string::npos);
        // The tool's last line stays in the window, green, the log's path as its hint.
        QCOMPARE(chain.Window.L_Result->text(), QString("Result: the update succeeded"));
        QCOMPARE(chain.Window.L_Result->toolTip(), Q(chain.Conf.In_Folder("Ethernet_Update.log")));
        QCOMPARE(chain.Window.L_Result->palette().color(QPalette::WindowText).green() > 0x60, true);
        QVERIFY(chain.Window.L_Result->geometry().top() >= chain.Window.CB_Update_Options->geometry().bottom());
    }

    // After the update, a read brings the same image back: the window says so and offers the new configuration.
    void read_from_device_after_an_update_finds_this_configuration()
    {
        if (!Echo_Permitted()) QSKIP("this user may not send ICMP echoes, which the update checks first");
        TReal_Chain chain;
        QVERIFY(chain.Ready);
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};  // the question before the update
        Run_Modal(chain.Window, [&] {
            QVERIFY(!chain.Window.Btn_New_From_Device->isEnabled());
            chain.Window.Btn_Update->click();
            chain.Window.Btn_Read->click();
            QVERIFY(chain.Window.isVisible());
            QVERIFY(chain.Window.Btn_New_From_Device->isEnabled());
        });
        QCOMPARE(Shown_Texts().size(), size_t(2));
        QCOMPARE(Shown_Texts()[1], chain.Conf.Lang[879]);
        QVERIFY(TQt_Message_Box::Script().Shown[1].Kind == TQt_Message_Box::TKind::Information);
        // The result line is the read's, not the update's.
        QCOMPARE(chain.Window.L_Result->text(), QString("Result: the read succeeded"));
        QCOMPARE(Read_File(Join_Path(chain.Conf.Workspace.Project_Dir, "bin/device.bin")), std::optional(chain.Bank));
    }

    // Enter closed the tool's window; back in this one, Enter must not start a second update: the keyboard is on
    // Cancel and Cancel is the default, so Enter closes the window.
    void enter_after_an_update_does_not_start_another_data()
    {
        QTest::addColumn<bool>("focus_on_edit");  // the user puts the keyboard back into an address edit first
        QTest::newRow("where the keyboard came back") << false;
        QTest::newRow("in an address edit") << true;
    }
    void enter_after_an_update_does_not_start_another()
    {
        QFETCH(bool, focus_on_edit);
        TSetup s({Answered});
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        bool still_open = false;
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            QVERIFY(QTest::qWaitForWindowActive(s.Window.get()));
            QTest::keyClick(s.Window->E_IP[3], Qt::Key_Return);  // the first Enter updates, after the question
            QCOMPARE(s.Launcher.Started.size(), size_t(1));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.Window->Btn_Cancel));
            QWidget* target = s.Window->Btn_Cancel;
            if (focus_on_edit) {
                s.Window->E_IP[0]->setFocus(Qt::MouseFocusReason);
                target = s.Window->E_IP[0];
            }
            QTest::keyClick(target, Qt::Key_Return);
            still_open = s.Window->isVisible();
        });
        QVERIFY(!still_open);
        QCOMPARE(result, TModal_Result::Cancel);
        QCOMPARE(s.Launcher.Started.size(), size_t(1));
        QCOMPARE(Shown_Texts().size(), size_t(1));
        QCOMPARE(TQt_Message_Box::Script().Shown[0].Default, TAnswer::No);
    }

    // The tool centres its own window on the screen; the wait's Cancel stays clear of it, at the top.
    void the_waits_cancel_is_not_under_the_tools_window()
    {
        TSetup s({Answered});
        Run_Modal(*s.Window, [&] {
            s.Tool_Wait.Process_Events(0);
            QDialog* indicator = s.Tool_Wait.Indicator();
            QVERIFY(indicator && indicator->isVisible());
            const QRect screen = indicator->screen()->availableGeometry();
            QCOMPARE(indicator->frameGeometry().top(), screen.top());
            QVERIFY(indicator->geometry().bottom() < screen.center().y() - 100);  // above a tool window of 200 pixels
            s.Tool_Wait.Finish();
        });
    }

    // The tool's report of each region stays under the options, every line of it, and the window grows to hold it.
    void the_final_report_shows_every_line()
    {
        TSetup s({Answered});
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        Write(Join_Path(s.Workspace.Work_Dir, "Ethernet_Update.log"),
              "Result: operation 2 (configuration) cancelled\nfirmware: new image\nconfiguration: previous image\n");
        int height_before = 0;
        Run_Modal(*s.Window, [&] {
            height_before = s.Window->height();
            s.Window->Btn_Update->click();
            QCOMPARE(s.Window->L_Result->Shown_Text(),
                     QString("Result: operation 2 (configuration) cancelled\nfirmware: new image\nconfiguration: previous image"));
            QCOMPARE(s.Window->height(), height_before + 32);
            QVERIFY(s.Window->L_Result->geometry().bottom() < s.Window->Btn_Update->geometry().top());
        });
    }

    void dot_key_selects_the_next_byte_for_typing_over()
    {
        TSetup s({Answered});
        Run_Modal(*s.Window, [&] {
            QVERIFY(QTest::qWaitForWindowActive(s.Window.get()));
            QCOMPARE(s.Window->E_IP[1]->text(), QString("0"));  // from the stored address
            QTest::keyClick(s.Window->E_IP[0], '.');
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.Window->E_IP[1]));
            QTest::keyClick(s.Window->E_IP[1], '5');
            QCOMPARE(s.Window->E_IP[0]->text(), QString("127"));
            QCOMPARE(s.Window->E_IP[1]->text(), QString("5"));
            QCOMPARE(s.Logic->E_IP2.Caption, std::string("5"));
        });
    }
};

QTEST_MAIN(Tst_Boot)
#include "tst_boot.moc"
