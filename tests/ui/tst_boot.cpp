// The update window driven through its widgets, offscreen, with a scripted echo client and a clock that moves
// only while the window waits: no traffic leaves the test.
#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <memory>

#include "outputs/Boot_Test_Support.h"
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
        Workspace.Exe_Dir = S(Dir.path());
        Workspace.Last_IP_Address = "127.0.0.1";
        Logic = std::make_unique<TFBoot>(Workspace, Lang, TBoot_Services{Echo, Time, Time, Time, Box, Launcher, Shower});
        Window = std::make_unique<TQt_Boot>(*Logic, Qt_Pump, Tool_Wait);
        Time.During_Wait = [this] { Qt_Pump.Process_Events(0); };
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
