// Keys, focus, sizes and places of the dialogs as the user meets them, offscreen, in a workspace of the test's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "app/UProject_Folder.h"
#include "common/UComon_Files.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"
#include "ui/Qt_Program.h"
#include "ui/widgets/Qt_Elided_Label.h"
#include "ui/widgets/Qt_Grid_View.h"
#include "ui/widgets/Qt_Picture_Button.h"
#include "Ui_Test_Support.h"

namespace fs = std::filesystem;

namespace {

// The controls a user reaches with Tab, in the order Tab reaches them.
std::vector<QWidget*> Tab_Chain(QWidget* window)
{
    std::vector<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // Parts of a control are not controls of their own; a tab widget stands for its tab bar.
        const bool inside_a_view = qobject_cast<QAbstractItemView*>(w->parentWidget()) != nullptr;
        const bool part = inside_a_view || qobject_cast<QTabWidget*>(w);
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !part)
            chain.push_back(w);
    }
    return chain;
}

// Where the eye finds w: top to bottom, left to right within a row (tops a few pixels apart are one row); inside
// a scrolling area, at the area's place first and then at its place within the scrolled content.
std::vector<std::pair<int, int>> Visual_Key(QWidget* w, QWidget* window)
{
    constexpr int Row = 10;
    std::vector<std::pair<int, int>> key;
    QWidget* from = w;
    for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            const QPoint inner = from->mapTo(area->widget(), QPoint());
            key.insert(key.begin(), {inner.y() / Row, inner.x()});
            from = area;
        }
    const QPoint outer = from->mapTo(window, QPoint());
    key.insert(key.begin(), {outer.y() / Row, outer.x()});
    return key;
}

QString Describe(QWidget* w)
{
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return QString("%1 '%2'").arg(w->metaObject()->className(), a ? a->text(QAccessible::Name) : QString());
}

void Press_Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// As the system delivers a double click: press, release, then a second press that arrives as a double click.
void Double_Click(QWidget* w, QPoint at)
{
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &twice);
    if (w->isVisible()) QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

}  // namespace

class Tst_Dialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(exe_dir_.emplace().isValid());
        Reset_Hooks(true);
        for (const char* name : {"Alpha", "Beta"}) fs::create_directories(To_Path(Exe_Dir()) / "PROJECTS" / name);
        program_ = std::make_unique<TQt_Program>(Exe_Dir(), "127.0.0.1:9");
        program_->Main_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->Main_Window.get()));
        program_->Workspace.Last_IP_Address = "127.0.0.1";
        Activate_Project(program_->Workspace, "Beta");
    }
    void cleanup()
    {
        program_.reset();
        exe_dir_.reset();
    }

    void buttons_have_their_size_at_the_first_showing_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QSize>("left");   // the strip's two buttons as placed; wider where the caption wants it
        QTest::addColumn<QSize>("right");
        QTest::newRow("communication settings") << int(TWindow_Id::ParGen) << QSize(100, 30) << QSize(100, 30);
        QTest::newRow("update") << int(TWindow_Id::Boot) << QSize(100, 30) << QSize(150, 30);
    }
    void buttons_have_their_size_at_the_first_showing()
    {
        QFETCH(int, window);
        QFETCH(QSize, left);
        QFETCH(QSize, right);
        TQt_Program& p = *program_;
        const bool boot = TWindow_Id(window) == TWindow_Id::Boot;
        QAbstractButton* buttons[] = {boot ? p.Boot_Window->Btn_Cancel : p.ParGen_Window->Btn_OK,
                                      boot ? p.Boot_Window->Btn_Update : p.ParGen_Window->Btn_Cancel};
        QSize shown[2];
        bool cut[2] = {};
        int wanted[2] = {};
        Inside_Next_Modal([&](QWidget*) {
            for (int i = 0; i < 2; ++i) {
                shown[i] = buttons[i]->size();
                cut[i] = dynamic_cast<TPicture_Button*>(buttons[i])->Cut_Short();
                wanted[i] = dynamic_cast<TPicture_Button*>(buttons[i])->Wanted_Width();
            }
        });
        p.Show_Modal(TWindow_Id(window));
        const QSize least[] = {left, right};
        for (int i = 0; i < 2; ++i) {
            // Narrower only where its caption leaves width to spare for another's.
            QVERIFY(shown[i].width() >= std::min(least[i].width(), wanted[i]));
            QCOMPARE(shown[i].height(), least[i].height());
            QVERIFY(!cut[i]);
        }
    }

    void enter_answers_the_default_or_the_focused_button_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("on_cancel");  // Enter on the focused Cancel button, else where the focus starts
        QTest::addColumn<int>("result");
        const std::pair<const char*, TWindow_Id> windows[] = {
            {"open configuration", TWindow_Id::Open_Conf}, {"GSDML file name", TWindow_Id::Profinet_File_Name},
            {"options", TWindow_Id::Soft_Options}, {"communication settings", TWindow_Id::ParGen},
            {"new configuration", TWindow_Id::New_Project}};
        for (const auto& [name, id] : windows) {
            QTest::newRow(name) << int(id) << false << int(TModal_Result::OK);
            QTest::newRow((name + std::string(", Cancel focused")).c_str()) << int(id) << true << int(TModal_Result::Cancel);
        }
    }
    void enter_answers_the_default_or_the_focused_button()
    {
        QFETCH(int, window);
        QFETCH(bool, on_cancel);
        QFETCH(int, result);
        TQt_Program& p = *program_;
        const TWindow_Id id = TWindow_Id(window);
        Inside_Next_Modal([&](QWidget* w) {
            if (id == TWindow_Id::New_Project) QTest::keyClicks(p.New_Project_Window->E_New_Proj, "Gamma");
            if (id == TWindow_Id::Soft_Options) p.Soft_Options_Window->CB_En_Con->setFocus();  // Enter on a check box
            if (id == TWindow_Id::ParGen) p.ParGen_Window->Field("E_PROFINET_Name_Station")->setFocus();
            if (on_cancel) Cancel_Of(id)->setFocus(Qt::TabFocusReason);
            QWidget* focused = w->focusWidget();
            QVERIFY(focused);
            Press_Enter(focused);
        });
        QCOMPARE(int(p.Show_Modal(id)), result);
        // Enter in the name field creates the configuration once: a second OK would report it as existing.
        QCOMPARE(Shown_Texts(), std::vector<std::string>{});
    }

    void enter_in_the_sentence_table_stays_in_the_table()
    {
        TQt_Program& p = *program_;
        bool open = false;
        Inside_Next_Modal([&](QWidget* w) {
            Press_Enter(p.Set_Access_Window->sga);
            open = w->isVisible();
            w->close();
        });
        p.Show_Modal(TWindow_Id::NMEA_0183_Set_Access);
        QVERIFY(open);
        QVERIFY(!File_Exists(p.Workspace.File_NMEA_Access));
    }

    void a_click_on_a_button_leaves_the_focus_where_it_was()
    {
        TQt_Program& p = *program_;
        QWidget* focused = nullptr;
        QLineEdit* edit = nullptr;
        Inside_Next_Modal([&](QWidget* w) {
            edit = qobject_cast<QLineEdit*>(p.ParGen_Window->Field("E_PROFINET_IP1"));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, "300");
            QTest::mouseClick(p.ParGen_Window->Btn_OK, Qt::LeftButton);  // refused: the address is out of range
            focused = w->focusWidget();
            w->close();
        });
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};  // the close asks before throwing the change away
        p.Show_Modal(TWindow_Id::ParGen);
        QCOMPARE(Shown_Texts().front(), std::string("Error PROFINET!! IP Address 1 must be between 0 and 255"));
        QCOMPARE(focused, static_cast<QWidget*>(edit));
    }

    void open_configuration_shows_what_ok_opens()
    {
        TQt_Program& p = *program_;
        TQt_Open_Conf& dialog = *p.Open_Conf_Window;
        Run_Modal(dialog, [] {});
        // The folder list changed since: the active configuration is still the line selected.
        fs::create_directories(To_Path(Exe_Dir()) / "PROJECTS" / "Aardvark");
        Inside_Next_Modal([&](QWidget*) {
            QCOMPARE(dialog.ListBox1->currentRow(), 2);
            QCOMPARE(dialog.ListBox1->currentItem()->text(), QString("Beta"));
            QCOMPARE(p.Open_Conf.Name_Conf, std::string("Beta"));
            // A double click opens the line clicked.
            const QRect first = dialog.ListBox1->visualItemRect(dialog.ListBox1->item(0));
            Double_Click(dialog.ListBox1->viewport(), first.center());
        });
        Click(p.Main.Btn_Open);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(p.Workspace.Project_Name, std::string("Aardvark"));
    }

    void every_showing_is_placed_the_same_way_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("open configuration") << int(TWindow_Id::Open_Conf);
        QTest::newRow("new configuration") << int(TWindow_Id::New_Project);
        QTest::newRow("sentences") << int(TWindow_Id::NMEA_0183_Set_Access);
        QTest::newRow("communication settings") << int(TWindow_Id::ParGen);
    }
    void every_showing_is_placed_the_same_way()
    {
        QFETCH(int, window);
        TQt_Program& p = *program_;
        QRect first, second;
        Inside_Next_Modal([&](QWidget* w) {
            first = w->geometry();
            w->move(w->pos() + QPoint(40, 30));  // the user drags it away
            w->close();
        });
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        p.Show_Modal(TWindow_Id(window));
        Inside_Next_Modal([&](QWidget* w) {
            second = w->geometry();
            w->close();
        });
        p.Show_Modal(TWindow_Id(window));
        QCOMPARE(second, first);
    }

    // Too long for two lines across the whole window: the button grows to the window's edge and cuts the rest
    // short.
    void a_long_caption_keeps_the_picture_and_is_cut_short()
    {
        TQt_Program& p = *program_;
        const QString caption = "Imposta la Comunicazione del Convertitore, le porte seriali RS232, RS485 1 e RS485 2, "
                                "il nome della stazione PROFINET, il suo indirizzo, la maschera e il gateway, "
                                "e poi il Wi-Fi e la connessione Ethernet del dispositivo";
        p.Lang_Strings.Set(20, S(caption));
        p.Main.Change_Language();
        auto* button = dynamic_cast<TPicture_Button*>(p.Main_Window->Widget_Of(p.Main.Btn_Prm_Gen));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(button->text(), caption);
        QVERIFY(button->Shown_Caption().endsWith(QChar(0x2026)));
        QVERIFY(caption.startsWith(button->Shown_Caption().chopped(1)));
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &hover);
        QTRY_VERIFY(QToolTip::text().startsWith(caption + "\n"));
        // A caption that fits is shown whole.
        QCOMPARE(dynamic_cast<TPicture_Button*>(p.Main_Window->Widget_Of(p.Main.Btn_New))->Shown_Caption(),
                 QString("New Configuration"));
    }

    void sentence_table_fits_and_its_drop_down_opens_at_a_letter()
    {
        TQt_Program& p = *program_;
        Inside_Next_Modal([&](QWidget* w) {
            TQt_Grid_View* grid = p.Set_Access_Window->sga;
            QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);
            grid->setCurrentIndex(grid->Cell_Index(Col_Mnemonic, 1));
            QCOMPARE(grid->horizontalScrollBar()->value(), 0);
            grid->setCurrentIndex(grid->Cell_Index(Col_Sentence, 1));
            QTest::keyClick(grid, Qt::Key_R);
            QComboBox* list = nullptr;
            QTRY_VERIFY((list = grid->findChild<QComboBox*>()) && list->view()->isVisible());
            QVERIFY(list->view()->currentIndex().data().toString().startsWith("R"));
            const int row = list->view()->sizeHintForRow(0);
            QVERIFY2(list->view()->height() <= 17 * row, qPrintable(QString::number(list->view()->height())));
            QCOMPARE(p.Set_Access.sga.Cell(Col_Sentence, 1), std::string());  // nothing picked yet
            list->hidePopup();
            w->close();
        });
        p.Show_Modal(TWindow_Id::NMEA_0183_Set_Access);
    }

    void the_status_line_says_where_the_objects_map_went()
    {
        TQt_Program& p = *program_;
        const std::string map = Join_Path(Exe_Dir(), "map.csv");
        TQt_Save_Dialog::Script().Choices = {map};
        Click(p.Main.Btn_PROFINET_Map);
        auto* status = qobject_cast<QLabel*>(p.Main_Window->Widget_Of(p.Main.L_Status));
        QVERIFY(status && status->isVisible());
        QCOMPARE(status->text(), "File written: " + Q(map));
        QVERIFY(status->geometry().top() > p.Main_Window->Widget_Of(p.Main.Btn_CreateBin)->geometry().bottom());
    }

    void a_long_written_path_is_cut_in_the_middle_and_whole_in_the_hint()
    {
        TQt_Program& p = *program_;
        const fs::path deep = To_Path(Exe_Dir()) / std::string(120, 'a') / std::string(120, 'b');
        fs::create_directories(deep);
        const std::string map = Join_Path(From_Path(deep), "map.csv");
        TQt_Save_Dialog::Script().Choices = {map};
        Click(p.Main.Btn_PROFINET_Map);
        auto* status = dynamic_cast<TElided_Label*>(p.Main_Window->Widget_Of(p.Main.L_Status));
        QVERIFY(status);
        QCOMPARE(status->toolTip(), Q(map));
        const QString shown = status->Shown_Text();
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.startsWith("File written: "));
        QVERIFY(shown.endsWith("map.csv"));
        QVERIFY(status->fontMetrics().horizontalAdvance(shown) <= status->contentsRect().width());
        // The next step clears the line and its hint.
        TQt_Save_Dialog::Script().Choices = {};
        Click(p.Main.Btn_PROFINET_Map);
        QCOMPARE(status->toolTip(), QString());
    }

    void an_objects_map_that_would_lose_characters_asks_first_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << int(TAnswer::Yes) << true;
        QTest::newRow("No") << int(TAnswer::No) << false;
    }
    void an_objects_map_that_would_lose_characters_asks_first()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        TQt_Program& p = *program_;
        TAccess_Row kept{true, "Y", "HDT", "", "RS232", "\xC3\xB6lfilter"};
        TAccess_Row lost = kept;
        lost.Mnemonic = "\xCE\x94p \xC3\xB6lfilter \xF0\x9F\x98\x80";
        QVERIFY(Save_ParGen(TComm_Settings{}, p.Workspace.File_ParGen));
        QVERIFY(Save_Access_File({kept, lost}, p.Workspace.File_NMEA_Access));
        const std::string map = Join_Path(Exe_Dir(), "map.csv");
        TQt_Save_Dialog::Script().Choices = {map};
        TQt_Message_Box::Script().Answers = {TAnswer(answer)};
        Click(p.Main.Btn_PROFINET_Map);
        QCOMPARE(Shown_Texts(), std::vector<std::string>{"These rows hold characters the objects map cannot keep: 2\n"
                                                          "Yes writes the objects map with \"?\" in place of those characters."});
        QCOMPARE(TQt_Message_Box::Script().Shown[0].Default, TAnswer::No);
        QCOMPARE(File_Exists(map), written);
        if (written) QVERIFY(Read_File(map).value_or("").find(";?p \xF6lfilter ?;") != std::string::npos);
    }

    void leaving_a_changed_window_gives_the_focus_back_to_the_main_window_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("communication settings") << int(TWindow_Id::ParGen);
        QTest::newRow("sentences") << int(TWindow_Id::NMEA_0183_Set_Access);
    }
    void leaving_a_changed_window_gives_the_focus_back_to_the_main_window()
    {
        QFETCH(int, window);
        TQt_Program& p = *program_;
        Reset_Hooks(false);  // the real question, answered Yes
        bool asked = false;
        QTimer yes;
        yes.setInterval(5);
        QObject::connect(&yes, &QTimer::timeout, [&asked] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    asked = true;
                    box->button(QMessageBox::Yes)->click();
                }
        });
        yes.start();
        Inside_Next_Modal([&](QWidget* w) {
            if (TWindow_Id(window) == TWindow_Id::ParGen)
                QTest::keyClicks(p.ParGen_Window->Field("E_PROFINET_IP1"), "9");
            else
                p.Set_Access.sga.Set_Cell(Col_Mnemonic, 1, "changed");
            QTest::keyClick(w, Qt::Key_Escape);
        });
        p.Show_Modal(TWindow_Id(window));
        QVERIFY(asked);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(p.Main_Window.get()));
    }

    void a_link_without_a_browser_says_so()
    {
        TQt_Program& p = *program_;
        TQt_Browser::Script().No_Browser = true;
        QWidget* link = p.Main_Window->Widget_Of(p.Main.L_Korvane);
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(TQt_Browser::Script().Opened.size(), size_t(1));
        QCOMPARE(Shown_Texts(), std::vector<std::string>{"No web browser could be started for " +
                                                         TQt_Browser::Script().Opened.front()});
    }

    void every_control_is_named_and_tab_follows_the_eye()
    {
        TQt_Program& p = *program_;
        std::vector<QWidget*> windows = {p.Main_Window.get(), p.About_Window.get()};
        for (TQt_Dialog* d : std::initializer_list<TQt_Dialog*>{
                 p.New_Project_Window.get(), p.Open_Conf_Window.get(), p.Soft_Options_Window.get(),
                 p.ParGen_Window.get(), p.Set_Access_Window.get(), p.Profinet_File_Name_Window.get(), p.Boot_Window.get(),
                 p.Device_Search_Window.get()}) {
            d->Prepare_Show();
            windows.push_back(d);
        }
        p.About_Window->Prepare_Show();
        for (QWidget* window : windows) {
            const std::vector<QWidget*> chain = Tab_Chain(window);
            QVERIFY(!chain.empty());
            for (QWidget* w : chain) {
                const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(),
                         qPrintable(window->windowTitle() + ": " + Describe(w)));
            }
            if (window == p.Main_Window.get() || window == p.About_Window.get()) continue;  // not dialogs with fields
            for (size_t i = 0; i + 1 < chain.size(); ++i)
                QVERIFY2(Visual_Key(chain[i], window) < Visual_Key(chain[i + 1], window),
                         qPrintable(window->windowTitle() + ": " + Describe(chain[i]) + " before " + Describe(chain[i + 1])));
        }
    }

private:
    std::optional<QTemporaryDir> exe_dir_;
    std::unique_ptr<TQt_Program> program_;

    std::string Exe_Dir() const { return S(exe_dir_->path()); }
    // Runs act on the next modal window, then closes that window if act left it open (a failed check included).
    static void Inside_Next_Modal(std::function<void(QWidget*)> act)
    {
        On_Next_Modal([act = std::move(act)](QWidget* w) {
            act(w);
            if (w->isVisible()) w->close();
        });
    }
    void Click(const TControl& button) const
    {
        auto* b = qobject_cast<QAbstractButton*>(program_->Main_Window->Widget_Of(button));
        QVERIFY(b);
        b->click();
    }
    QAbstractButton* Cancel_Of(TWindow_Id id) const
    {
        TQt_Program& p = *program_;
        switch (id) {
        case TWindow_Id::Open_Conf: return p.Open_Conf_Window->Btn_Cancel;
        case TWindow_Id::Profinet_File_Name: return p.Profinet_File_Name_Window->Btn_Cancel;
        case TWindow_Id::Soft_Options: return p.Soft_Options_Window->Btn_Cancel;
        case TWindow_Id::ParGen: return p.ParGen_Window->Btn_Cancel;
        case TWindow_Id::New_Project: return p.New_Project_Window->Btn_Cancel;
        default: return nullptr;
        }
    }
};

QTEST_MAIN(Tst_Dialogs)
#include "tst_dialogs.moc"
