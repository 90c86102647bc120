// The configurator's windows driven through their widgets, offscreen, in a workspace of the test's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "app/UNew_Project.h"
#include "common/UComon_Files.h"
#include "common/UComon_Workspace_Place.h"
#include "outputs/UBoot_Job.h"
#include "support/Echo_Permitted.h"
#include "ui/widgets/Qt_Grid_View.h"
#include "ui/widgets/Qt_Link_Label.h"
#include "ui/Qt_Program.h"
#include "Ui_Test_Support.h"

namespace fs = std::filesystem;

namespace {

void Write_Flag(const std::string& path, Qt::GlobalColor colour)
{
    QImage flag(24, 16, QImage::Format_RGB32);
    flag.fill(colour);
    QVERIFY(flag.save(Q(path), "BMP"));
}

// In the middle of area, up to a window frame; one taller than area starts at its top.
bool Centred(const QRect& window, const QRect& area)
{
    constexpr int Frame_Slack = 8;
    const bool across = std::abs(window.center().x() - area.center().x()) <= Frame_Slack;
    const bool down = window.height() > area.height() ? window.top() == area.top()
                                                       : std::abs(window.center().y() - area.center().y()) <= Frame_Slack;
    return across && down;
}

QRgb Centre_Colour(const QLabel* picture) { return picture->pixmap().toImage().pixel(12, 8); }

QString Text_Of(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

}  // namespace

class Tst_Windows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(exe_dir_.emplace().isValid());
        Reset_Hooks(true);
    }
    void cleanup()
    {
        program_.reset();
        Restore_User_Data_Folder();
        exe_sub_dir_.clear();
        exe_dir_.reset();
    }

    void steps_need_a_configuration_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("opens");  // caption of the window the step opens with a configuration
        QTest::newRow("Set Communication") << 0 << "Set Communication";
        QTest::newRow("NMEA 0183 Access") << 1 << "Definition of NMEA 0183 Sentences";
        QTest::newRow("PROFINET XML") << 2 << "PROFINET XML File Name";
        QTest::newRow("Objects Map") << 3 << "";
        QTest::newRow("Update Device") << 4 << "Update Device by Ethernet (UDP)";
    }
    void steps_need_a_configuration()
    {
        QFETCH(int, step);
        QFETCH(QString, opens);
        Start();
        TFTesseleFirmWare& m = program_->Main;
        const TControl* steps[] = {&m.Btn_Prm_Gen, &m.Btn_NMEA0183_Access, &m.Btn_PROFINET_XML, &m.Btn_PROFINET_Map,
                                   &m.Btn_CreateBin};
        {
            TModal_Watch watch;
            Click(*steps[step]);
            QCOMPARE(Shown_Texts(), std::vector<std::string>{"Error! Project not Valid"});
            QVERIFY(watch.Opened.empty());
        }
        TQt_Message_Box::Script().Shown.clear();
        QVERIFY(Create_Project(program_->Workspace, "Plant A"));
        TModal_Watch watch;
        Click(*steps[step]);
        QVERIFY(Shown_Texts().empty());
        if (opens.isEmpty()) {
            QVERIFY(watch.Opened.empty());
        } else {
            QCOMPARE(watch.Opened.size(), size_t(1));
            QVERIFY(Q(watch.Opened[0]).endsWith(":" + opens));
        }
    }

    void escape_and_close_box_cancel_through_the_logic_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("escape");  // else the close box
        const std::pair<const char*, TWindow_Id> windows[] = {
            {"new configuration", TWindow_Id::New_Project}, {"open configuration", TWindow_Id::Open_Conf},
            {"options", TWindow_Id::Soft_Options}, {"GSDML file name", TWindow_Id::Profinet_File_Name},
            {"update", TWindow_Id::Boot}};
        for (const auto& [name, id] : windows) {
            QTest::newRow((name + std::string(", escape")).c_str()) << int(id) << true;
            QTest::newRow((name + std::string(", close box")).c_str()) << int(id) << false;
        }
    }
    void escape_and_close_box_cancel_through_the_logic()
    {
        QFETCH(int, window);
        QFETCH(bool, escape);
        Start();
        program_->Workspace.Last_IP_Address = "127.0.0.1";
        const std::map<TWindow_Id, const TModal_Result*> results = {
            {TWindow_Id::New_Project, &program_->New_Project.Modal_Result},
            {TWindow_Id::Open_Conf, &program_->Open_Conf.Modal_Result},
            {TWindow_Id::Soft_Options, &program_->Soft_Options.Modal_Result},
            {TWindow_Id::Profinet_File_Name, &program_->Profinet_File_Name.Modal_Result},
            {TWindow_Id::Boot, &program_->Boot.Modal_Result}};
        const TWindow_Id id = TWindow_Id(window);
        bool closed = false;
        On_Next_Modal([&](QWidget* w) {
            if (escape) QTest::keyClick(w, Qt::Key_Escape);
            else w->close();
            closed = !w->isVisible();
        });
        QCOMPARE(program_->Show_Modal(id), TModal_Result::Cancel);
        QVERIFY(closed);
        QCOMPARE(*results.at(id), TModal_Result::Cancel);
    }

    void windows_centred_on_the_screen_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("communication settings") << int(TWindow_Id::ParGen);
        QTest::newRow("GSDML file name") << int(TWindow_Id::Profinet_File_Name);
        QTest::newRow("update") << int(TWindow_Id::Boot);
    }
    void windows_centred_on_the_screen()
    {
        QFETCH(int, window);
        Start();
        program_->Workspace.Last_IP_Address = "127.0.0.1";
        QWidget* main = program_->Main_Window.get();
        const QRect area = main->screen()->availableGeometry();
        QVERIFY(Centred(main->frameGeometry(), area));
        // Even with the main window moved away, these open in the middle of the screen.
        main->move(area.topLeft());
        QTRY_COMPARE(main->frameGeometry().topLeft(), area.topLeft());
        QRect shown;
        On_Next_Modal([&](QWidget* w) {
            shown = w->frameGeometry();
            w->close();
        });
        program_->Show_Modal(TWindow_Id(window));
        QVERIFY2(Centred(shown, area), qPrintable(QString("%1,%2 %3x%4").arg(shown.x()).arg(shown.y())
                                                      .arg(shown.width()).arg(shown.height())));
    }

    void dialogs_share_the_header_and_the_button_strip()
    {
        Start();
        program_->Workspace.Last_IP_Address = "127.0.0.1";
        TQt_Program& p = *program_;
        const struct {
            const char* Name;
            TQt_Dialog* Window;
            std::vector<QAbstractButton*> Strip;
        } dialogs[] = {
            {"new configuration", p.New_Project_Window.get(), {p.New_Project_Window->Btn_OK, p.New_Project_Window->Btn_Cancel}},
            {"open configuration", p.Open_Conf_Window.get(), {p.Open_Conf_Window->Btn_OK, p.Open_Conf_Window->Btn_Cancel}},
            {"options", p.Soft_Options_Window.get(), {p.Soft_Options_Window->Btn_OK, p.Soft_Options_Window->Btn_Cancel}},
            {"communication settings", p.ParGen_Window.get(), {p.ParGen_Window->Btn_OK, p.ParGen_Window->Btn_Cancel}},
            {"sentences", p.Set_Access_Window.get(),
             {p.Set_Access_Window->Btn_OK, p.Set_Access_Window->Btn_Cancel, p.Set_Access_Window->Btn_DelRow,
              p.Set_Access_Window->Btn_PasteRow}},
            {"GSDML file name", p.Profinet_File_Name_Window.get(),
             {p.Profinet_File_Name_Window->Btn_OK, p.Profinet_File_Name_Window->Btn_Cancel}},
            {"update", p.Boot_Window.get(), {p.Boot_Window->Btn_Cancel, p.Boot_Window->Btn_Update}},
        };
        for (const auto& d : dialogs) {
            d.Window->Prepare_Show();
            QCOMPARE(d.Window->L_SW_Code->pos(), QPoint(16, 8));
            QCOMPARE(d.Window->L_SW_Desc->pos(), QPoint(16, 42));
            const QRect strip(0, d.Window->height() - TDialog_Frame::Strip_Height, d.Window->width(),
                              TDialog_Frame::Strip_Height);
            // One row of buttons in every window, the closing pair ending at the same margin.
            const int top = strip.top() + (Button_Strip::Height - Button_Strip::Button_Height) / 2;
            for (QAbstractButton* b : d.Strip) {
                QVERIFY2(strip.contains(b->geometry()), d.Name);
                QCOMPARE(b->geometry().top(), top);
            }
            QCOMPARE(d.Strip[1]->geometry().right() + 1, d.Window->width() - Button_Strip::Margin);
        }
    }

    // Names, translations and devices' words reach the labels: none may render them as markup.
    void labels_show_their_text_plain()
    {
        Start();
        TQt_Program& p = *program_;
        const QWidget* windows[] = {p.Main_Window.get(), p.New_Project_Window.get(), p.Open_Conf_Window.get(),
                                    p.Soft_Options_Window.get(), p.About_Window.get(), p.ParGen_Window.get(),
                                    p.Set_Access_Window.get(), p.Profinet_File_Name_Window.get(), p.Boot_Window.get(),
                                    p.Device_Search_Window.get()};
        for (const QWidget* w : windows)
            for (const QLabel* label : w->findChildren<QLabel*>())
                if (!dynamic_cast<const TLink_Label*>(label))
                    QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(w->windowTitle() + ": " + label->text()));
    }

    void new_configuration_by_enter_then_close_saves_it()
    {
        Start();
        QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Name_Conf)), QString("None Configuration Opened "));
        bool stayed_open = false;
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_New_Project*>(w);
            QVERIFY(dialog);
            QTest::keyClick(dialog->E_New_Proj, Qt::Key_Return);  // an empty name is refused
            stayed_open = dialog->isVisible();
            QTest::keyClicks(dialog->E_New_Proj, "Plant A");
            QTest::keyClick(dialog->E_New_Proj, Qt::Key_Enter);
        });
        Click(program_->Main.Btn_New);
        QVERIFY(stayed_open);
        QCOMPARE(Shown_Texts(), std::vector<std::string>{"Error! Name Project is not valid"});
        QVERIFY(Dir_Exists(Join_Path(Join_Path(Exe_Dir(), "PROJECTS"), "Plant A") + Path_Sep + "bin"));
        QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Name_Conf)), QString("Opened Configuration of the Converter : "));
        QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Name_Conf_L2)), QString("Plant A"));

        program_->Main_Window->close();
        const auto settings = Read_File(Join_Path(Exe_Dir(), "Tessel.xml"));
        QVERIFY(settings && settings->find("<projectname>Plant A</projectname>") != std::string::npos);
    }

    void open_configuration_lists_and_picks()
    {
        for (const char* name : {"beta", "Alpha"}) fs::create_directories(To_Path(Exe_Dir()) / "PROJECTS" / name);
        Start();
        QStringList listed;
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Open_Conf*>(w);
            QVERIFY(dialog);
            for (int i = 0; i < dialog->ListBox1->count(); ++i) listed << dialog->ListBox1->item(i)->text();
            QCOMPARE(dialog->ListBox1->currentRow(), 0);  // nothing active: the first is preselected
            // The window grows; the list grows with it and the buttons keep to the right of the bottom strip.
            dialog->resize(600, 500);
            QCOMPARE(dialog->ListBox1->width(), 600 - 32);
            QVERIFY(dialog->Btn_Cancel->geometry().right() > 600 - 20);
            QVERIFY(dialog->Btn_OK->geometry().bottom() > 500 - TDialog_Frame::Strip_Height);
            const QRect second = dialog->ListBox1->visualItemRect(dialog->ListBox1->item(1));
            QTest::mouseClick(dialog->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
            dialog->Btn_OK->click();
        });
        Click(program_->Main.Btn_Open);
        QCOMPARE(listed, (QStringList{"Alpha", "beta"}));
        QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Name_Conf_L2)), QString("beta"));

        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Open_Conf*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->ListBox1->currentRow(), 1);  // the active one
            dialog->ListBox1->setCurrentRow(0);
            dialog->Btn_Cancel->click();
        });
        Click(program_->Main.Btn_Open);
        QCOMPARE(program_->Workspace.Project_Name, std::string("beta"));
    }

    void language_change_reaches_every_window()
    {
        const std::string lang = Join_Path(Exe_Dir(), "LANGUAGE");
        fs::create_directories(To_Path(lang));
        Write(Join_Path(lang, "Italiano.lng"),
              "STR1 = Passo 1\nSTR102 = Nome della nuova configurazione\nSTR202 = Configurazioni\n"
              "STR300 = Opzioni\nSTR400 = Comunicazione\nSTR600 = Frasi NMEA\nSTR615 = Abilita\n"
              "STR700 = Nome del file\nSTR802 = Aggiornamento\n");
        Write(Join_Path(lang, "Deutsch.lng"), "STR1 = Schritt 1\n");
        Write_Flag(Join_Path(lang, "Italiano.bmp"), Qt::red);
        Write_Flag(Join_Path(lang, "DefaultFlag.bmp"), Qt::blue);
        Start();
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Soft_Options*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->L_L[0]->text(), QString("Deutsch"));
            QCOMPARE(dialog->L_L[1]->text(), QString("Italiano"));
            QVERIFY(dialog->L_L[2]->isHidden() && dialog->I_L[2]->isHidden());
            QCOMPARE(Centre_Colour(dialog->I_L[0]), QColor(Qt::blue).rgb());  // no flag of its own
            QCOMPARE(Centre_Colour(dialog->I_L[1]), QColor(Qt::red).rgb());
            QTest::mouseClick(dialog->L_L[1], Qt::LeftButton);
            QCOMPARE(dialog->windowTitle(), QString("Opzioni"));
            dialog->Btn_OK->click();
        });
        Click(program_->Main.Btn_Opz);
        QCOMPARE(Shown_Texts(), std::vector<std::string>{"Do you want to change the Language from English to Italiano?"});
        QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Step_1)), QString("Passo 1"));
        QCOMPARE(program_->New_Project_Window->Label1->text(), QString("Nome della nuova configurazione"));
        QCOMPARE(program_->Open_Conf_Window->Label1->text(), QString("Configurazioni"));
        QCOMPARE(program_->ParGen_Window->windowTitle(), QString("Comunicazione"));
        QCOMPARE(program_->Set_Access_Window->windowTitle(), QString("Frasi NMEA"));
        QCOMPARE(program_->Set_Access_Window->sga->model()->headerData(Col_Enable, Qt::Horizontal).toString(),
                 QString("Abilita"));
        QCOMPARE(program_->Profinet_File_Name_Window->windowTitle(), QString("Nome del file"));
        QCOMPARE(program_->Boot_Window->windowTitle(), QString("Aggiornamento"));
        QCOMPARE(program_->Workspace.Language, std::string("Italiano"));

        // A language tried and then cancelled goes again from every window.
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Soft_Options*>(w);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->L_L[0], Qt::LeftButton);
            QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Step_1)), QString("Schritt 1"));
            dialog->Btn_Cancel->click();
        });
        Click(program_->Main.Btn_Opz);
        QCOMPARE(Text_Of(Main_Widget(program_->Main.L_Step_1)), QString("Passo 1"));
        QCOMPARE(program_->ParGen_Window->windowTitle(), QString("Comunicazione"));
        QCOMPARE(program_->Workspace.Language, std::string("Italiano"));
    }

    void every_language_flag_is_a_tab_stop_that_space_or_enter_picks_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::newRow("flags") << true;
        QTest::newRow("no pictures: the names") << false;
    }
    void every_language_flag_is_a_tab_stop_that_space_or_enter_picks()
    {
        QFETCH(bool, pictures);
        const std::string lang = Join_Path(Exe_Dir(), "LANGUAGE");
        fs::create_directories(To_Path(lang));
        for (const char* name : {"Deutsch", "Italiano"}) Write(Join_Path(lang, std::string(name) + ".lng"), "STR1 = 1\n");
        if (pictures) Write_Flag(Join_Path(lang, "DefaultFlag.bmp"), Qt::blue);
        Start();
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Soft_Options*>(w);
            QVERIFY(dialog);
            dialog->activateWindow();
            QTRY_VERIFY(dialog->isActiveWindow());
            QWidget* first = pictures ? static_cast<QWidget*>(dialog->I_L[0]) : dialog->L_L[0];
            QWidget* second = pictures ? static_cast<QWidget*>(dialog->I_L[1]) : dialog->L_L[1];
            first->setFocus(Qt::TabFocusReason);
            QVERIFY(first->hasFocus());
            QTest::keyClick(first, Qt::Key_Tab);
            QVERIFY(second->hasFocus());
            QTest::keyClick(second, Qt::Key_Space);
            QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(first->hasFocus());
            QTest::keyClick(first, Qt::Key_Return);
            QVERIFY(dialog->isVisible());  // Enter picked the language, not OK
            dialog->Btn_Cancel->click();
        });
        Click(program_->Main.Btn_Opz);
        QCOMPARE(Shown_Texts(), (std::vector<std::string>{"Do you want to change the Language from English to Italiano?",
                                                          "Do you want to change the Language from English to Deutsch?"}));
    }

    void version_check_in_the_options_window_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer") << Http_Ok("VER. 1.009") << true;
        QTest::newRow("equal") << Http_Ok("VER. 1.008") << false;
        QTest::newRow("none offered") << Http_Ok("VER. 0.000") << false;
        QTest::newRow("garbage") << Http_Ok("<html>busy</html>") << false;
        QTest::newRow("no answer: time-out") << QByteArray() << false;
    }
    void version_check_in_the_options_window()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, newer);
        TLoopback_Server server(answer);
        Start(server.Host());
        QString shown;
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Soft_Options*>(w);
            QVERIFY(dialog);
            QVERIFY(!dialog->CB_Update->isEnabled() && !dialog->Btn_Check_Update->isEnabled());
            dialog->CB_En_Con->click();
            QVERIFY(dialog->CB_Update->isEnabled() && !dialog->Btn_Check_Update->isEnabled());
            dialog->CB_Update->click();
            QVERIFY(dialog->Btn_Check_Update->isEnabled());
            dialog->Btn_Check_Update->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->LL_Check_Update->isHidden(), 20000);
            shown = dialog->LL_Check_Update->text();
            if (newer) Q_EMIT dialog->LL_Check_Update->linkActivated("http://" + Q(server.Host()) + "/Home/download/download.asp#RA40210");
            dialog->Btn_Cancel->click();
        });
        Click(program_->Main.Btn_Opz);
        QVERIFY(server.Request().startsWith("GET /home/download/GetversionSW.asp?nomesw=RO40210 "));
        if (newer) {
            QCOMPARE(shown, "<a href=\"http://" + Q(server.Host()) + "/Home/download/download.asp#RA40210\">"
                                "New Version Available. Click Here for more Details</a>");
            QCOMPARE(TQt_Browser::Script().Opened.size(), size_t(1));
        } else if (answer.isEmpty()) {
            // No answer is no word on the version: the window says the server could not be reached.
            QCOMPARE(shown, "The update server could not be reached: " + Q(server.Host()));
        } else {
            QCOMPARE(shown, QString("No Update Available"));
        }
    }

    void update_timer_follows_the_options_and_shows_the_link()
    {
        TLoopback_Server server(Http_Ok("VER. 1.009"));
        Start(server.Host());
        QTimer& timer = program_->Main_Window->Timer_Update;
        QVERIFY(!timer.isActive());
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Soft_Options*>(w);
            QVERIFY(dialog);
            dialog->CB_En_Con->click();
            dialog->CB_Update->click();
            dialog->Btn_OK->click();
        });
        Click(program_->Main.Btn_Opz);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 60000);
        const auto settings = Read_File(Join_Path(Exe_Dir(), "Tessel.xml"));
        QVERIFY(settings && settings->find("<enable_update>1</enable_update>") != std::string::npos);

        auto* link = static_cast<TLink_Label*>(Main_Widget(program_->Main.LL_Update));
        QVERIFY(link->isHidden());
        QMetaObject::invokeMethod(&timer, "timeout");
        QTRY_VERIFY_WITH_TIMEOUT(!link->isHidden(), 20000);
        QVERIFY(link->text().contains("New Version Available. Click Here for more Details"));
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 7200000);
        Q_EMIT link->linkActivated("http://" + Q(server.Host()) + "/Home/download/download.asp#RA40210");
        QCOMPARE(TQt_Browser::Script().Opened,
                 std::vector<std::string>{"http://" + server.Host() + "/Home/download/download.asp#RA40210"});
    }

    // A portable folder, plain or outside ASCII, and an installed copy whose workspace lies in the folder of
    // a user named outside ASCII.
    void update_device_against_loopback_runs_the_tool_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("user_folder");
        const QString outside_ascii = QString::fromUtf8("J\u00fcrgen \u00dcberseehafen \u20ac");
        QTest::newRow("ascii") << "Plant" << "";
        QTest::newRow("outside ascii") << outside_ascii << "";
        QTest::newRow("installed, user outside ascii") << "Program" << outside_ascii;
    }

    void update_device_against_loopback_runs_the_tool()
    {
        QFETCH(QString, folder);
        QFETCH(QString, user_folder);
        if (!Echo_Permitted()) QSKIP("ICMP echo is not permitted here");
        Move_Exe_Dir(S(folder));
        if (!user_folder.isEmpty()) {
            Write(Join_Path(Exe_Dir(), Installer_Mark), "");
            Set_User_Data_Folder(Join_Path(S(exe_dir_->path()), S(user_folder)));
        }
        Start();
        QVERIFY(program_->Workspace.Work_Dir != Exe_Dir() || user_folder.isEmpty());
        QVERIFY(Create_Project(program_->Workspace, "Plant A"));
        Write(Firmware_File_Path(program_->Workspace), "firmware");  // the default option sends it
        const std::string tool = Join_Path(Exe_Dir(), Update_Tool_Name);
#ifdef _WIN32
        // A small program that records its start beside itself stands in for the tool.
        fs::copy_file(To_Path(ARGS_RECORDER_PATH), To_Path(tool));
        const std::string tool_ran = Join_Path(Exe_Dir(), "args.txt");
#else
        Write(tool, "#!/bin/sh\necho ran > \"$(dirname \"$0\")/tool_ran\"\n");
        fs::permissions(To_Path(tool), fs::perms::owner_all);
        const std::string tool_ran = Join_Path(Exe_Dir(), "tool_ran");
#endif
        bool disabled_while_running = false;
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Boot*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->E_IP[0]->text(), QString("192"));  // from the stored address
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->E_IP[0]));
            QTest::keyClick(dialog->E_IP[1], '.');  // "." moves on to the next edit and is not entered
            QCOMPARE(dialog->E_IP[1]->text(), QString("168"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->E_IP[2]));
            const char* parts[] = {"127", "0", "0", "1"};
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(dialog->E_IP[i], Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(dialog->E_IP[i], parts[i]);
            }
            QTimer::singleShot(0, [&] { disabled_while_running = !dialog->Btn_Update->isEnabled(); });
            TQt_Message_Box::Script().Answers = {TAnswer::Yes};  // the question before the update
            dialog->Btn_Update->click();
            QVERIFY(dialog->Btn_Update->isEnabled());
            QVERIFY(program_->Tool_Wait.Indicator() == nullptr);
            dialog->Btn_Cancel->click();
        });
        Click(program_->Main.Btn_CreateBin);
        QVERIFY(disabled_while_running);
        QCOMPARE(Shown_Texts().size(), size_t(1));
        QVERIFY(Shown_Texts()[0].starts_with("Update this converter?\nConverter: 127.0.0.1\n"));
        QCOMPARE(program_->Workspace.Last_IP_Address, std::string("127.0.0.1"));
        const auto job = Read_File(Join_Path(program_->Workspace.Work_Dir, Update_Job_File_Name));
        QVERIFY(job && job->find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>") != std::string::npos);
        QVERIFY(File_Exists(tool_ran));
        QVERIFY(File_Exists(Join_Path(Join_Path(program_->Workspace.Project_Dir, "bin"), "bank.bin")));
    }

private:
    std::optional<QTemporaryDir> exe_dir_;
    std::unique_ptr<TQt_Program> program_;

    std::string exe_sub_dir_;
    std::optional<QString> user_data_folder_;  // the variable's value before the test set it
#ifdef _WIN32
    static constexpr const char* User_Data_Variable = "LOCALAPPDATA";
#else
    static constexpr const char* User_Data_Variable = "XDG_DATA_HOME";
#endif
    // Wide on Windows: the ANSI environment would not carry a name outside its code page.
    static void Set_Variable(const QString& value)
    {
#ifdef _WIN32
        _wputenv_s(QString(User_Data_Variable).toStdWString().c_str(), value.toStdWString().c_str());
#else
        qputenv(User_Data_Variable, value.toUtf8());
#endif
    }
    void Set_User_Data_Folder(const std::string& dir)
    {
        QVERIFY(Force_Dirs(dir));
        user_data_folder_ = qEnvironmentVariable(User_Data_Variable);
        Set_Variable(Q(dir));
    }
    void Restore_User_Data_Folder()
    {
        if (!user_data_folder_) return;
        if (user_data_folder_->isEmpty()) qunsetenv(User_Data_Variable);
        else Set_Variable(*user_data_folder_);
        user_data_folder_.reset();
    }
    std::string Exe_Dir() const { return exe_sub_dir_.empty() ? S(exe_dir_->path()) : Join_Path(S(exe_dir_->path()), exe_sub_dir_); }
    // The program's folder becomes a folder of that name in the test's own.
    void Move_Exe_Dir(const std::string& name)
    {
        exe_sub_dir_ = name;
        QVERIFY(Force_Dirs(Exe_Dir()));
    }
    // Never the maker's host: a loopback port that answers nothing unless a test server listens there.
    // A short HTTP time-out, so a server that never answers ends the check quickly.
    void Start(const std::string& host = "127.0.0.1:9")
    {
        program_ = std::make_unique<TQt_Program>(Exe_Dir(), host, 1000);
        program_->Main_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->Main_Window.get()));
    }
    QWidget* Main_Widget(const TControl& c) const { return program_->Main_Window->Widget_Of(c); }
    void Click(const TControl& button) const
    {
        auto* b = qobject_cast<QAbstractButton*>(Main_Widget(button));
        QVERIFY(b);
        b->click();
    }
};

QTEST_MAIN(Tst_Windows)
#include "tst_windows.moc"
