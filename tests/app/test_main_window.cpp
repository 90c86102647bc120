// Tests of the main window: the start from the settings file, the configuration it opens and its steps.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "app/UNew_Project.h"
#include "app/UTesseleFirmWare.h"
#include "language/Lang_Test_Support.h"
#include "support/Main_Window_Bench.h"

namespace {

const std::string Default_Settings =
    "<Conf_Settings><lastproj><projectname></projectname></lastproj>"
    "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd><lastlang><language>English</language></lastlang>"
    "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
    "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>0</Double_Click_Auto_Size>"
    "</lastinternet></Conf_Settings>";

std::string Settings_With(const std::string& project, const std::string& internet, const std::string& update)
{
    return "<Conf_Settings><lastproj><projectname>" + project + "</projectname></lastproj><lastinternet><enable_internet>" +
           internet + "</enable_internet><enable_update>" + update + "</enable_update></lastinternet></Conf_Settings>";
}

class Main_Window : public testing::Test, protected TMain_Window_Bench {
protected:
    std::string Projects() const { return Exe / "PROJECTS"; }
    void Start(const std::string& settings = "")
    {
        if (!settings.empty()) Write_Test_File(Exe / "Tessel.xml", settings);
        Main.FormCreate(Exe.Path());
        Open_Conf.FormCreate();
    }
    void Start_With_Project(const std::string& name)
    {
        Create_Dir(Projects());
        Create_Dir(Join_Path(Projects(), name));
        Start(Settings_With(name, "0", "0"));
        ASSERT_EQ(W.Project_Name, name);
    }
};

}  // namespace

TEST_F(Main_Window, FirstStartInAnEmptyFolder)
{
    Start();
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(Dir_Exists(Exe / folder)) << folder;
    EXPECT_EQ(W.Master_Dir, Exe / "MASTER");
    EXPECT_EQ(W.Language_Dir, Exe / "LANGUAGE");
    EXPECT_EQ(W.Language, "English");
    EXPECT_TRUE(W.Read_Back);
    EXPECT_EQ(Main.Settings_Error, "");
    EXPECT_FALSE(Main.Timer_Update.Enabled);
    EXPECT_EQ(Main.Timer_Update.Interval, 60000);
    EXPECT_EQ(Main.Form.Caption, "Korvane - Configurator RO40210 - PROFINET / NMEA 0183 ");
    EXPECT_EQ(Main.L_SW_Code.Caption, "RO40210");
    EXPECT_EQ(Main.L_SW_Desc.Caption, "PROFINET / NMEA 0183 - Converter");
    EXPECT_EQ(Main.L_Name_Conf.Caption, "None Configuration Opened ");
    EXPECT_EQ(Main.L_Name_Conf_L2.Caption, "Use Step1 to open or create new configuration");
    EXPECT_EQ(Main.L_Step_6.Caption, "Step 6");
    EXPECT_EQ(Main.Btn_PROFINET_Map.Hint, "Create the csv file with the map of NMEA 0183 Sentences in PROFINET array");
    EXPECT_EQ(Main.Btn_Close.Hint, "Close Configurator");
    EXPECT_FALSE(Main.LL_Update.Visible);
    EXPECT_EQ(Main.L_Korvane.Caption, Host);

    Main.FormClose();
    EXPECT_EQ(Read_File(Exe / "Tessel.xml"), Default_Settings);
    EXPECT_TRUE(Box.Errors.empty());
}

TEST_F(Main_Window, StepsFollowTheLayoutRule)
{
    Start();
    const TControl* labels[] = {&Main.L_Step_1, &Main.L_Step_2, &Main.L_Step_3, &Main.L_Step_4, &Main.L_Step_5, &Main.L_Step_6};
    const TControl* buttons[] = {&Main.Btn_New, &Main.Btn_Prm_Gen, &Main.Btn_NMEA0183_Access, &Main.Btn_PROFINET_XML,
                                 &Main.Btn_PROFINET_Map, &Main.Btn_CreateBin};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(labels[k]->Top, 128 + 44 * k) << k;
        EXPECT_EQ(labels[k]->Left, 16);
        EXPECT_EQ(buttons[k]->Top, 112 + 44 * k) << k;
        EXPECT_EQ(buttons[k]->Left, 80);
        EXPECT_EQ(buttons[k]->Width, 170);
        EXPECT_EQ(buttons[k]->Height, 36);
    }
    EXPECT_EQ(Main.Btn_Open.Left, 258);
    EXPECT_EQ(Main.Btn_Open.Top, 112);
    EXPECT_EQ(Main.Btn_Close.Left, 632);
    EXPECT_EQ(Main.L_Korvane.Left, 565);
    EXPECT_EQ(Main.L_Korvane.Top, 348);
    EXPECT_EQ(Main.Shape1.Top, 383);
    EXPECT_EQ(Main.Form.Client_Width, 694);
    EXPECT_EQ(Main.Form.Client_Height, 484);
}

TEST_F(Main_Window, SetLangTakesEachTextFromItsOwnEntry)
{
    Start();
    Lang = lang_test::Numbered();
    Main.Set_Lang();
    struct Case { const std::string* text; int index; } cases[] = {
        {&Main.L_Begin.Caption, 0},        {&Main.L_Step_1.Caption, 1},          {&Main.L_Step_2.Caption, 2},
        {&Main.L_Step_3.Caption, 3},       {&Main.L_Step_4.Caption, 4},          {&Main.L_Step_5.Caption, 5},
        {&Main.L_Step_6.Caption, 6},       {&Main.L_Name_Conf.Caption, 9},       {&Main.L_Name_Conf_L2.Caption, 10},
        {&Main.Btn_Info.Hint, 12},         {&Main.Btn_Opz.Hint, 13},             {&Main.Btn_Close.Hint, 14},
        {&Main.Btn_New.Caption, 15},       {&Main.Btn_Open.Caption, 16},         {&Main.Btn_CreateBin.Caption, 17},
        {&Main.Btn_Prm_Gen.Caption, 20},   {&Main.Btn_NMEA0183_Access.Caption, 21},
        {&Main.Btn_New.Hint, 22},          {&Main.Btn_Open.Hint, 23},            {&Main.Btn_Prm_Gen.Hint, 24},
        {&Main.Btn_NMEA0183_Access.Hint, 25}, {&Main.Btn_CreateBin.Hint, 26},
        {&Main.Btn_PROFINET_XML.Caption, 27}, {&Main.Btn_PROFINET_XML.Hint, 28},
        {&Main.Btn_PROFINET_Map.Caption, 29}, {&Main.Btn_PROFINET_Map.Hint, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(*c.text, "#" + std::to_string(c.index));
    // The header texts never come from the table.
    EXPECT_EQ(Main.Form.Caption, "Korvane - Configurator RO40210 - PROFINET / NMEA 0183 ");
    EXPECT_EQ(Main.L_SW_Code.Caption, "RO40210");
}

TEST_F(Main_Window, RestoresTheLastConfigurationOnlyWhileItsFolderExists)
{
    struct Case { const char* stored; bool make_folder; bool active; } cases[] = {
        {"Plant A", true, true},
        {"Plant A", false, false},
        {"../outside", true, false},  // a name never leads out of PROJECTS
    };
    for (const Case& c : cases) {
        TTemp_Dir exe;
        Create_Dir(exe / "PROJECTS");
        if (c.make_folder) Force_Dirs(Join_Path(exe / "PROJECTS", c.stored));
        Write_Test_File(exe / "Tessel.xml", Settings_With(c.stored, "0", "0"));
        TWorkspace w;
        TFTesseleFirmWare main(w, Lang, Open_Conf, Services(), Host);
        main.FormCreate(exe.Path());
        if (c.active) {
            EXPECT_EQ(w.Project_Dir, Join_Path(exe / "PROJECTS", c.stored));
            EXPECT_EQ(w.File_ParGen, Join_Path(w.Project_Dir, "ParGen.xml"));
            EXPECT_EQ(main.L_Name_Conf.Caption, "Opened Configuration of the Converter : ");
            EXPECT_EQ(main.L_Name_Conf_L2.Caption, c.stored);
        } else {
            EXPECT_EQ(w.Project_Name, "") << c.stored;
            EXPECT_EQ(w.Project_Dir, "") << c.stored;
            EXPECT_EQ(main.L_Name_Conf.Caption, "None Configuration Opened ");
        }
        main.FormClose();
        const std::string kept = "<projectname>" + std::string(c.active ? c.stored : "") + "</projectname>";
        EXPECT_NE(Read_File(exe / "Tessel.xml")->find(kept), std::string::npos) << c.stored;
    }
}

TEST_F(Main_Window, MalformedSettingsStartWithDefaultsAndKeepTheReason)
{
    Start("<Conf_Settings><lastlang><language>Deutsch");
    EXPECT_NE(Main.Settings_Error, "");
    EXPECT_EQ(W.Language, "English");
    EXPECT_EQ(Main.L_Step_1.Caption, "Step 1");
}

TEST_F(Main_Window, StepsTwoToSixNeedAnActiveConfiguration)
{
    Start();
    const TControl* guarded[] = {&Main.Btn_Prm_Gen, &Main.Btn_NMEA0183_Access, &Main.Btn_PROFINET_XML,
                                 &Main.Btn_PROFINET_Map, &Main.Btn_CreateBin};
    for (const TControl* button : guarded) {
        Box.Errors.clear();
        Main.Btn_Click(button);
        EXPECT_EQ(Box.Errors, std::vector<std::string>{"Error! Project not Valid"});
    }
    EXPECT_TRUE(Shower.Shown.empty());
    EXPECT_TRUE(Save_Dialog.Requests.empty());

    Box.Errors.clear();
    for (const TControl* button : {&Main.Btn_New, &Main.Btn_Open, &Main.Btn_Info, &Main.Btn_Opz}) Main.Btn_Click(button);
    EXPECT_EQ(Shower.Shown, (std::vector<TWindow_Id>{TWindow_Id::New_Project, TWindow_Id::Open_Conf, TWindow_Id::About,
                                                     TWindow_Id::Soft_Options}));
    EXPECT_FALSE(Main.Close_Requested);
    Main.Btn_Click(&Main.Btn_Close);
    EXPECT_TRUE(Main.Close_Requested);
    EXPECT_TRUE(Box.Errors.empty());
}

TEST_F(Main_Window, StepsRunWithAnActiveConfiguration)
{
    Start_With_Project("Plant A");
    struct Case { const TControl* button; std::optional<TWindow_Id> window; } cases[] = {
        {&Main.Btn_Prm_Gen, TWindow_Id::ParGen},
        {&Main.Btn_NMEA0183_Access, TWindow_Id::NMEA_0183_Set_Access},
        {&Main.Btn_PROFINET_XML, TWindow_Id::Profinet_File_Name},
        {&Main.Btn_PROFINET_Map, std::nullopt},
    };
    for (const Case& c : cases) {
        Shower.Shown.clear();
        Main.Btn_Click(c.button);
        EXPECT_EQ(Shower.Shown, c.window ? std::vector<TWindow_Id>{*c.window} : std::vector<TWindow_Id>{});
    }
    EXPECT_EQ(Save_Dialog.Requests.size(), 1u);
    EXPECT_TRUE(Box.Errors.empty());
}

TEST_F(Main_Window, OptionsClosedWithOkSaveAtOnceAndSwitchTheTimer)
{
    Start();
    Shower.Script[TWindow_Id::Soft_Options] = [] { return TModal_Result::Cancel; };
    Main.Btn_Click(&Main.Btn_Opz);
    EXPECT_FALSE(File_Exists(Exe / "Tessel.xml"));

    Shower.Script[TWindow_Id::Soft_Options] = [this] {
        W.Enable_Internet = W.Enable_Update = true;
        return TModal_Result::OK;
    };
    Main.Btn_Click(&Main.Btn_Opz);
    EXPECT_TRUE(Main.Timer_Update.Enabled);
    EXPECT_NE(Read_File(Exe / "Tessel.xml")->find("<enable_update>1</enable_update>"), std::string::npos);
}

TEST_F(Main_Window, TimerIsOnOnlyWithBothPreferences)
{
    struct Case { const char* internet; const char* update; bool enabled; } cases[] = {
        {"1", "1", true}, {"1", "0", false}, {"0", "1", false}, {"0", "0", false}};
    for (const Case& c : cases) {
        TTemp_Dir exe;
        Write_Test_File(exe / "Tessel.xml", Settings_With("", c.internet, c.update));
        TWorkspace w;
        TFTesseleFirmWare main(w, Lang, Open_Conf, Services(), Host);
        main.FormCreate(exe.Path());
        EXPECT_EQ(main.Timer_Update.Enabled, c.enabled) << c.internet << c.update;
        EXPECT_EQ(main.Timer_Update.Interval, 60000);
    }
}

TEST_F(Main_Window, TimerShowsTheDownloadLinkWhenANewerVersionIsOffered)
{
    Start(Settings_With("", "1", "1"));
    struct Case { std::optional<std::string> answer; bool shown; } cases[] = {
        {"VER. 1.009", true}, {"VER. 1.008", false}, {"VER. 0.000", false}, {std::nullopt, false}, {"VER. 2.000", true},
    };
    for (const Case& c : cases) {
        Http.Body = c.answer;
        Main.Timer_UpdateTimer();
        EXPECT_EQ(Main.LL_Update.Visible, c.shown) << c.answer.value_or("failed");
        EXPECT_TRUE(Main.Timer_Update.Enabled);
        EXPECT_EQ(Main.Timer_Update.Interval, 7200000);
    }
    EXPECT_EQ(Http.Urls.back(), "http://127.0.0.1:9/home/download/GetversionSW.asp?nomesw=RO40210");
    EXPECT_EQ(Main.LL_Update.Caption, "<a href=\"http://127.0.0.1:9/Home/download/download.asp#RA40210\">"
                                      "New Version Available. Click Here for more Details</a>");

    Main.LL_UpdateLinkClick("http://127.0.0.1:9/Home/download/download.asp#RA40210");
    Main.L_KorvaneClick();
    EXPECT_EQ(Browser.Opened, (std::vector<std::string>{"http://127.0.0.1:9/Home/download/download.asp#RA40210",
                                                        "http://127.0.0.1:9/HOME/default.asp?frompg=RO40210"}));

    // Preferences switched off while an answer was awaited: the timer stays off.
    W.Enable_Update = false;
    Main.Timer_UpdateTimer();
    EXPECT_FALSE(Main.Timer_Update.Enabled);
}

TEST_F(Main_Window, NewAndOpenConfigurationUpdateTheHeader)
{
    Start();
    TFNew_Project New_Project(W, Lang, Box);
    New_Project.FormCreate();
    Shower.Script[TWindow_Id::New_Project] = [&] {
        New_Project.FormShow();
        New_Project.E_New_Proj.Caption = "Plant A";
        New_Project.Btn_OKClick();
        return New_Project.Modal_Result;
    };
    Main.Btn_Click(&Main.Btn_New);
    EXPECT_EQ(Main.L_Name_Conf.Caption, "Opened Configuration of the Converter : ");
    EXPECT_EQ(Main.L_Name_Conf_L2.Caption, "Plant A");

    Create_Dir(Join_Path(Projects(), "Other"));
    Shower.Script[TWindow_Id::Open_Conf] = [&] {
        Open_Conf.FormShow();
        EXPECT_EQ(Open_Conf.Name_Conf, "Plant A");  // the active one is preselected
        Open_Conf.ListBox1.Item_Index = 0;
        Open_Conf.ListBox1Click();
        Open_Conf.Btn_OKClick();
        return Open_Conf.Modal_Result;
    };
    Main.Btn_Click(&Main.Btn_Open);
    EXPECT_EQ(W.Project_Dir, Join_Path(Projects(), "Other"));
    EXPECT_EQ(W.File_NMEA_Access, Join_Path(W.Project_Dir, "NMEA_0183_Set_Access.xml"));
    EXPECT_EQ(Main.L_Name_Conf_L2.Caption, "Other");

    Shower.Script[TWindow_Id::Open_Conf] = [] { return TModal_Result::Cancel; };
    Main.Btn_Click(&Main.Btn_Open);
    EXPECT_EQ(W.Project_Name, "Other");

    std::filesystem::remove_all(To_Path(Projects()));
    Create_Dir(Projects());
    Shower.Script[TWindow_Id::Open_Conf] = [&] {
        Open_Conf.FormShow();
        return TModal_Result::OK;
    };
    Main.Btn_Click(&Main.Btn_Open);
    EXPECT_EQ(W.Project_Name, "");
    EXPECT_EQ(W.Project_Dir, "");
    EXPECT_EQ(Main.L_Name_Conf.Caption, "None Configuration Opened ");
    EXPECT_EQ(Main.L_Name_Conf_L2.Caption, "Use Step1 to open or create new configuration");
}

TEST_F(Main_Window, ObjectsMapNameRuleAndOverwriteQuestion)
{
    Start_With_Project("Plant A");
    struct Case { const char* chosen; const char* written; } names[] = {
        // Names apart in more than case, so a file system that ignores case asks no question either.
        {"map", "map.csv"}, {"UPPER.CSV", "UPPER.CSV"}, {"mixed.Csv", "mixed.Csv"}, {"map.csv.txt", "map.csv.txt.csv"}, {"csv", "csv.csv"},
    };
    for (const Case& c : names) {
        Save_Dialog.Answer = Exe / c.chosen;
        Main.PROFINET_Map();
        EXPECT_TRUE(File_Exists(Exe / c.written)) << c.chosen;
    }
    EXPECT_FALSE(File_Exists(Exe / "map.csv.txt"));
    const TSave_Request& asked = Save_Dialog.Requests.front();
    EXPECT_EQ(asked.Filter_Description, "CSV (MS-DOS) (*.csv)");
    EXPECT_EQ(asked.Filter_Pattern, "*.csv");
    EXPECT_EQ(asked.Initial_Dir, W.Project_Dir);
    EXPECT_EQ(asked.Title, "Save the objects map");
    EXPECT_TRUE(Box.Questions.empty());

    struct Answer { TAnswer answer; bool replaced; } answers[] = {
        {TAnswer::No, false}, {TAnswer::Cancel, false}, {TAnswer::Yes, true}};
    for (const Answer& a : answers) {
        Write_Test_File(Exe / "old.csv", "old");
        Save_Dialog.Answer = Exe / "old.csv";
        Box.Answers = {a.answer};
        Box.Questions.clear();
        Main.PROFINET_Map();
        EXPECT_EQ(Box.Questions, std::vector<std::string>{"The File already exists! Do you want to overwrite the file?"});
        EXPECT_EQ(Box.Defaults.back(), TAnswer::No);
        EXPECT_EQ(*Read_File(Exe / "old.csv") != "old", a.replaced);
    }

    Save_Dialog.Answer = std::nullopt;
    Main.PROFINET_Map();
    Save_Dialog.Answer = Exe / "no-such-folder/map.csv";
    Main.PROFINET_Map();
    EXPECT_EQ(Box.Errors.size(), 1u);
}

TEST_F(Main_Window, LanguageChangeRunsTheMainWindowFirst)
{
    Start();
    std::vector<std::string> order;
    Main.Register([&] { order.push_back("second:" + Main.L_Begin.Caption); });
    Lang.Set(0, "Inizio");
    Main.Change_Language();
    EXPECT_EQ(Main.L_Begin.Caption, "Inizio");
    EXPECT_EQ(order, std::vector<std::string>{"second:Inizio"});
}
