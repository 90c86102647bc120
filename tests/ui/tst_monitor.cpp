// The line monitor driven through its widgets, offscreen, reading a pty that socat made as its serial port.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "nmea/UNMEA_0183_Set_Access_File.h"
#include "platform/System_Clock.h"
#include "support/Pty_Pair.h"
#include "ui/services/Qt_Open_Dialog.h"
#include "ui/services/Qt_Serial_Ports.h"
#include "ui/windows/Qt_Monitor.h"
#include "Ui_Test_Support.h"

namespace {

const char* const Gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const char* const Hdt = "$HEHDT,274.07,T*19\r\n";
const char* const Bad_Gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00\r\n";

// The window lists the pty as its one port and opens it through Qt Serial Port, as the configurator opens a
// real adapter.
struct TPty_Opener final : ISerial_Opener {
    std::string Name;
    TQt_Serial_Ports Ports;
    TResult<std::vector<TSerial_Port_Info>> List() override { return std::vector<TSerial_Port_Info>{{Name, "pty", {}, {}}}; }
    TResult<std::unique_ptr<ISerial_Port>> Open(const std::string& name, const TSerial_Settings& settings) override
    {
        return Ports.Open(name, settings);
    }
};

struct TKept_Adder final : ISentence_Table_Adder {
    std::vector<std::pair<std::string, std::string>> Added;
    void Add_Sentence(const std::string& sentence, const std::string& channel) override { Added.emplace_back(sentence, channel); }
};

TComm_Settings With_RS232()
{
    TComm_Settings s;
    s.RS232_ENABLE = true;
    return s;
}

TAccess_Row Row(const char* sentence, const char* serial)
{
    TAccess_Row r;
    r.Has_Enable = true;
    r.Enable = "Y";
    r.Sentence = sentence;
    r.Serial_Channel = serial;
    return r;
}

// A configuration with GGA on RS232, the pty as the port, and the monitor window over them.
struct TSetup : TConf_Folder {
    TPty_Pair Pty;
    TPty_Opener Opener;
    TSystem_Clock Clock;
    TQt_Save_Dialog Save;
    TQt_Open_Dialog Open;
    TKept_Adder Adder;
    std::unique_ptr<TMonitor_Window> Logic;
    std::unique_ptr<TQt_Monitor> Window;

    TSetup() : TConf_Folder(With_RS232())
    {
        QVERIFY2(Pty.Ready(), Pty.Log().c_str());
        Workspace.Project_Dir = S(Dir.path());
        Workspace.File_NMEA_Access = In_Folder("NMEA_0183_Set_Access.xml");
        QVERIFY(Save_Access_File({Row("GGA", "RS232")}, Workspace.File_NMEA_Access));
        Opener.Name = Pty.Port();
        Logic = std::make_unique<TMonitor_Window>(Workspace, Lang, Clock, Opener, Box, Save, Open, Adder);
        Window = std::make_unique<TQt_Monitor>(*Logic);
    }
    // Picks the listed port for RS232 as a user does, and starts reading.
    void Start() const
    {
        QComboBox* device = Window->Ports[0].Device;
        const int at = device->findText(Q(Opener.Name));
        QVERIFY(at > 0);
        device->setCurrentIndex(at);
        Q_EMIT device->activated(at);
        QVERIFY(Window->Btn_Start->isEnabled());
        QTest::mouseClick(Window->Btn_Start, Qt::LeftButton);
    }
    // The row of the lines' table whose sentence column reads sentence, or nullptr.
    QTreeWidgetItem* Row_Of(const char* sentence) const
    {
        for (int r = 0; r < Window->Lines->topLevelItemCount(); ++r)
            if (Window->Lines->topLevelItem(r)->text(2) == sentence) return Window->Lines->topLevelItem(r);
        return nullptr;
    }
    QString Cell(const char* sentence, int col) const
    {
        QTreeWidgetItem* row = Row_Of(sentence);
        return row ? row->text(col) : QString();
    }
};

}  // namespace

class Tst_Monitor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Reset_Hooks(true);
        TQt_Open_Dialog::Script() = {};
        TQt_Open_Dialog::Script().On = true;
    }
    void cleanup()
    {
        Reset_Hooks(false);
        TQt_Open_Dialog::Script() = {};
    }

    // Lines at 4800 baud arrive in the table while the window stays responsive, each row in the colour of its
    // state; the selected row shows its last lines, and an arriving sentence the table lacks can be added.
    void lines_arrive_in_their_states_and_one_is_added()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QVERIFY(s.Window->Tick_Timer.isActive());
            QVERIFY(s.Window->Tick_Timer.interval() <= 250);
            s.Start();
            QVERIFY(s.Window->Btn_Stop->isEnabled());
            QVERIFY(!s.Window->Ports[0].Device->isEnabled());
            s.Pty.Write_Paced(std::string(Gga) + Bad_Gga + Gga + Hdt);
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell("GGA", 3), QString("2"), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell("HDT", 3), QString("1"), 20000);
            QCOMPARE(s.Cell("GGA", 0), QString("RS232"));
            QCOMPARE(s.Cell("GGA", 4), QString("1"));  // the bad checksum
            QCOMPARE(s.Cell("GGA", 8), Q(s.Lang[1200]));
            QCOMPARE(s.Cell("HDT", 8), Q(s.Lang[1202]));
            QCOMPARE(s.Cell("HDT", 9), QString("$HEHDT,274.07,T*19"));
            QVERIFY(s.Row_Of("GGA")->background(0).color() != s.Row_Of("HDT")->background(0).color());

            QVERIFY(!s.Window->Btn_Add->isEnabled());  // nothing selected
            s.Window->Lines->setCurrentItem(s.Row_Of("GGA"));
            QVERIFY(!s.Window->Btn_Add->isEnabled());  // configured already
            QTRY_COMPARE(s.Window->Last_Lines->count(), 3);
            QVERIFY(s.Window->Last_Lines->item(2)->text().endsWith(Q(std::string(Gga, std::strlen(Gga) - 2))));
            s.Window->Lines->setCurrentItem(s.Row_Of("HDT"));
            QVERIFY(s.Window->Btn_Add->isEnabled());
            QTest::mouseClick(s.Window->Btn_Add, Qt::LeftButton);
            QCOMPARE(s.Adder.Added, (std::vector<std::pair<std::string, std::string>>{{"HDT", "RS232"}}));

            QTest::mouseClick(s.Window->Btn_Stop, Qt::LeftButton);
            QVERIFY(s.Window->Btn_Start->isEnabled());
            QVERIFY(s.Window->Ports[0].Device->isEnabled());
        });
        QVERIFY(!s.Window->Tick_Timer.isActive());  // closing stops the refresh
    }

    // What the PLC will see: the byte grid coloured by sentence and the field table with the raw text of the
    // last GGA received.
    void the_preview_shows_the_fields_of_the_last_line()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QCOMPARE(s.Window->Tabs->tabText(1), Q(s.Lang[887]));
            QVERIFY(s.Window->Byte_Grid->rowCount() > 0);
            QTableWidgetItem* first = s.Window->Byte_Grid->item(0, 0);
            QVERIFY(first);
            QCOMPARE(first->text(), QString("0"));
            QVERIFY(first->background().color() != QColor(Qt::white));
            const auto raw_texts = [&] {
                QStringList raw;
                for (int r = 0; r < s.Window->Field_Table->topLevelItemCount(); ++r)
                    raw << s.Window->Field_Table->topLevelItem(r)->text(4);
                return raw;
            };
            QVERIFY(raw_texts().contains(Q(s.Lang[1216])));  // not received yet
            s.Start();
            s.Pty.Write_Paced(Gga);
            QTRY_VERIFY_WITH_TIMEOUT(raw_texts().contains("4807.038"), 20000);
            QVERIFY(raw_texts().contains("545.4"));
        });
    }

    // Record... writes what arrives into the log the dialog named; the pty going mid-line ends the reading
    // with a message, and the window can start again.
    void a_recording_and_a_port_that_goes_mid_line()
    {
        TSetup s;
        const std::string log = s.In_Folder("line.nmea");
        TQt_Save_Dialog::Script().Choices = {log};
        Run_Modal(*s.Window, [&] {
            s.Start();
            QVERIFY(s.Window->Btn_Record->isEnabled());
            QTest::mouseClick(s.Window->Btn_Record, Qt::LeftButton);
            QVERIFY(s.Window->Btn_Record->isChecked());
            s.Pty.Write_Paced(std::string(Gga) + "$GPGGA,1235");
            QTRY_COMPARE_WITH_TIMEOUT(s.Cell("GGA", 3), QString("1"), 20000);
            QVERIFY(s.Pty.Wait_Drained(20000));
            s.Pty.Close();
            QTRY_VERIFY_WITH_TIMEOUT(s.Window->Lbl_Status->text().startsWith(Q(s.Lang[1218])), 20000);
            QVERIFY(s.Window->Btn_Start->isEnabled());
            QVERIFY(!s.Window->Btn_Record->isChecked());
        });
        const std::string written = Read_File(log).value_or("");
        QVERIFY2(written.find(Gga) != std::string::npos, written.c_str());
        QVERIFY2(written.find("# ") != std::string::npos, written.c_str());
    }

    // A port that is not there says so when Start opens it, and the window stays ready to start again.
    void a_missing_port_is_named_with_the_reason()
    {
        TSetup s;
        s.Opener.Name = s.In_Folder("no-such-tty");
        Run_Modal(*s.Window, [&] {
            s.Start();
            QCOMPARE(Shown_Texts(), std::vector<std::string>{s.Lang[1227] + s.Opener.Name +
                                                             ": cannot be opened: no such serial port"});
            QVERIFY(s.Window->Btn_Start->isEnabled());
        });
    }

    // Play log... feeds a log into the table as fast as it can, with no port open.
    void a_log_played()
    {
        TSetup s;
        const std::string log = s.In_Folder("played.nmea");
        Write(log, std::string(Gga) + Gga + Gga + Hdt);
        TQt_Open_Dialog::Script().Choices = {log};
        Run_Modal(*s.Window, [&] {
            QVERIFY(!s.Window->Chk_Realtime->isChecked());
            QTest::mouseClick(s.Window->Btn_Play, Qt::LeftButton);
            QCOMPARE(TQt_Open_Dialog::Script().Requests.size(), size_t{1});
            QTRY_COMPARE(s.Cell("GGA", 3), QString("3"));
            QCOMPARE(s.Cell("GGA", 0), QString("played.nmea"));
            QCOMPARE(s.Cell("HDT", 3), QString("1"));
        });
    }
};

QTEST_MAIN(Tst_Monitor)
#include "tst_monitor.moc"
