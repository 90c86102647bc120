// Tests of the new and open configuration windows: the folders they make and the active configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "platform/System_Names.h"

#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/UProject_Folder.h"
#include "comm/UParGen.h"
#include "language/Lang_Test_Support.h"
#include "support/Hidden_Dir.h"
#include "support/Test_Fakes.h"
#include "support/Test_Temp_Dir.h"

namespace {

class Configurations : public testing::Test {
protected:
    Configurations()
    {
        Load_Default_Strings(Lang);
        W.SW_Code = "RO40210";
        W.Projects_Dir = Dir / "PROJECTS";
        Create_Dir(W.Projects_Dir);
    }
    std::string Project(const std::string& name) const { return Join_Path(W.Projects_Dir, name); }

    TTemp_Dir Dir;
    TWorkspace W;
    TLang_Strings Lang;
    TFake_Message_Box Box;
};

}  // namespace

TEST_F(Configurations, NewProjectCreatesFolderWithBinAndMakesItActive)
{
    TFNew_Project window(W, Lang, Box);
    window.FormCreate();
    EXPECT_EQ(window.Form.Caption, "Create New Configuration");
    EXPECT_EQ(window.L_SW_Code.Caption, "RO40210");
    window.FormShow();
    EXPECT_EQ(window.Active_Control, &window.E_New_Proj);
    window.E_New_Proj.Caption = "Plant A";
    window.E_New_ProjKeyPress('a');
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
    window.E_New_ProjKeyPress('\r');

    EXPECT_EQ(window.Modal_Result, TModal_Result::OK);
    EXPECT_TRUE(Box.Errors.empty());
    EXPECT_TRUE(Dir_Exists(Join_Path(Project("Plant A"), "bin")));
    EXPECT_EQ(W.Project_Name, "Plant A");
    EXPECT_EQ(W.Project_Dir, Project("Plant A"));
    EXPECT_EQ(W.File_ParGen, Join_Path(Project("Plant A"), "ParGen.xml"));
    EXPECT_EQ(W.File_NMEA_Access, Join_Path(Project("Plant A"), "NMEA_0183_Set_Access.xml"));

    window.FormShow();
    EXPECT_EQ(window.E_New_Proj.Caption, "");

    // Blanks around a name (at its end where the system keeps them) and the longest name are taken: a
    // character beyond the BMP counts two.
    const std::string blanks = Names_May_End_In_Blank_Or_Dot ? " Plant B " : " Plant B";
    for (const std::string& name : {blanks, std::string(98, 'p') + "\xF0\x9F\x98\x80"}) {
        window.FormShow();
        window.E_New_Proj.Caption = name;
        window.Btn_OKClick();
        EXPECT_EQ(window.Modal_Result, TModal_Result::OK) << name;
        EXPECT_TRUE(Dir_Exists(Join_Path(Project(name), "bin"))) << name;
    }
    // Where the system drops a last blank or dot, a name ending in one would not name its folder.
    if (!Names_May_End_In_Blank_Or_Dot) {
        window.FormShow();
        window.E_New_Proj.Caption = "Plant C.";
        window.Btn_OKClick();
        EXPECT_EQ(window.Modal_Result, TModal_Result::None);
        EXPECT_FALSE(Dir_Exists(Project("Plant C")));
    }
}

TEST_F(Configurations, SetLangTakesEachTextFromItsOwnEntry)
{
    Lang = lang_test::Numbered();
    TFNew_Project create(W, Lang, Box);
    TFOpenConf open(W, Lang);
    create.FormCreate();
    open.FormCreate();
    struct Case { const std::string* text; int index; } cases[] = {
        {&create.Form.Caption, 100},       {&create.L_SW_Desc.Caption, 101},  {&create.Label1.Caption, 102},
        {&create.Btn_OK.Caption, 103},     {&create.Btn_Cancel.Caption, 104}, {&create.E_New_Proj.Hint, 108},
        {&create.Btn_OK.Hint, 109},        {&create.Btn_Cancel.Hint, 110},
        {&open.Form.Caption, 200},         {&open.L_SW_Desc.Caption, 201},    {&open.Label1.Caption, 202},
        {&open.Btn_OK.Caption, 203},       {&open.Btn_Cancel.Caption, 204},   {&open.ListBox1.Hint, 205},
        {&open.Btn_OK.Hint, 206},          {&open.Btn_Cancel.Hint, 207},
    };
    for (const Case& c : cases) EXPECT_EQ(*c.text, "#" + std::to_string(c.index));
}

TEST_F(Configurations, NewProjectRefusesNamesAndCreatesNothing)
{
    Create_Dir(Project("Old"));
    struct Case { std::string name; const char* message; } cases[] = {
        {"", "Error! Name Project is not valid"},
        {"Old", "Error! Name project is not valid because directory already exists"},
        // The reason follows on a second line.
        {"   ", "Error! Name project is not valid\nThe name is empty."},
        {" \t ", "Error! Name project is not valid\nThe name is empty."},
        {"a/b", "Error! Name project is not valid\nThe name may not contain: /"},
        {"a\\b/c\\d", "Error! Name project is not valid\nThe name may not contain: \\ /"},
        {"..", "Error! Name project is not valid\nThe name may not contain: ."},
        {".", "Error! Name project is not valid\nThe name may not contain: ."},
        {"../escape", "Error! Name project is not valid\nThe name may not contain: . /"},
        {"x\ty", "Error! Name project is not valid\nThe name may not contain: U+0009"},
        {"x\x7Fy", "Error! Name project is not valid\nThe name may not contain: U+007F"},
        {".plant", "Error! Name project is not valid\nThe name may not contain: ."},  // the open window would never list it
        {"caf\xC3", "Error! Name project is not valid\nThe name may not contain: \xEF\xBF\xBD"},  // the settings file could not hold it
        {"a\xEF\xBF\xBE", "Error! Name project is not valid\nThe name may not contain: U+FFFE"},
        {std::string(300, 'p'), "Error! Name project is not valid\nThe name is too long."},
        {std::string(101, 'p'), "Error! Name project is not valid\nThe name is too long."},
        {std::string(34, 'p') + "\xF0\x9F\x98\x80" + std::string(65, 'p'), "Error! Name project is not valid\nThe name is too long."},
    };
    TFNew_Project window(W, Lang, Box);
    window.FormCreate();
    for (const Case& c : cases) {
        W.Project_Name = "Old";
        W.Project_Dir = Project("Old");
        window.FormShow();
        window.E_New_Proj.Caption = c.name;
        Box.Errors.clear();
        window.Btn_OKClick();
        EXPECT_EQ(window.Modal_Result, TModal_Result::None) << c.name;
        EXPECT_EQ(Box.Errors, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(window.E_New_Proj.Caption, c.name);
        EXPECT_EQ(W.Project_Name, "Old") << c.name;
    }
    EXPECT_EQ(List_Configurations(W.Projects_Dir), std::vector<std::string>{"Old"});
    EXPECT_FALSE(Dir_Exists(Dir / "escape"));
}

TEST_F(Configurations, NewProjectReportsAFolderThatCannotBeCreated)
{
    Write_Test_File(Project("taken"), "a file, not a folder");
    struct Case { std::string projects_dir, name; } cases[] = {
        {W.Projects_Dir, "taken"},         // a file holds the name
        {Dir / "no-such-folder", "fresh"}, // only one folder is created, not its parents
    };
    for (const Case& c : cases) {
        W.Projects_Dir = c.projects_dir;
        const TResult<void, TProject_Refusal> created = Create_Project(W, c.name);
        ASSERT_FALSE(created) << c.name;
        EXPECT_EQ(created.error().Message, 105) << c.name;
        // The folder and the system's reason, so that a folder that may not be written is not taken for a bad name.
        EXPECT_EQ(created.error().System_Reason.rfind(Join_Path(c.projects_dir, c.name) + ": ", 0), 0u)
            << created.error().System_Reason;
        EXPECT_EQ(W.Project_Dir, "") << c.name;
    }
    EXPECT_FALSE(Dir_Exists(Dir / "no-such-folder"));

    // The window shows the system's reason under its text.
    TFNew_Project window(W, Lang, Box);
    window.FormCreate();
    window.FormShow();
    window.E_New_Proj.Caption = "fresh";
    window.Btn_OKClick();
    ASSERT_EQ(Box.Errors.size(), 1u);
    EXPECT_EQ(Box.Errors[0].rfind("Error! Name project is not valid\n" + Join_Path(W.Projects_Dir, "fresh") + ": ", 0), 0u) << Box.Errors[0];
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
}

// A folder that a killed new or import put in place, marked as unfinished, is taken over by the next one of its
// name; one that was finished never is. Files written while the folder is built go in place with it; when
// writing them fails nothing stays.
TEST_F(Configurations, NewTakesOverOnlyWhatAnInterruptedOneLeft)
{
    ASSERT_TRUE(Force_Dirs(Join_Path(Project("N"), Unfinished_Mark)));
    Write_Test_File(Join_Path(Project("N"), "ParGen.xml"), "<Par_Gen/>");
    const auto fill = [](const TWorkspace& built) {
        return Write_File_Atomic(built.File_NMEA_Access, "<NMEA_0183_Set_Access/>").ok();
    };
    ASSERT_TRUE(Create_Project(W, "N", {}, fill));
    EXPECT_EQ(W.Project_Dir, Project("N"));
    EXPECT_EQ(Names_In(Project("N")), (std::vector<std::string>{"NMEA_0183_Set_Access.xml", "bin"}));
    const TResult<void, TProject_Refusal> again = Create_Project(W, "N");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().Message, 106);

    const TResult<void, TProject_Refusal> unfilled = Create_Project(W, "F", {}, [](const TWorkspace&) { return false; });
    ASSERT_FALSE(unfilled);
    EXPECT_EQ(unfilled.error().Message, Msg_Not_Recorded);
    const TResult<void, TProject_Refusal> unrecorded = Create_Project(W, "R", [](const TWorkspace&) { return false; }, fill);
    ASSERT_FALSE(unrecorded);
    EXPECT_EQ(unrecorded.error().Message, Msg_Not_Recorded);
    EXPECT_EQ(Names_In(W.Projects_Dir), std::vector<std::string>{"N"});
    EXPECT_EQ(W.Project_Name, "N");
}

TEST_F(Configurations, OpenListsFoldersInNameOrderAndPreselects)
{
    for (const char* name : {"beta", "Alpha", "alpha2", "\xC3\xA9t\xC3\xA9"}) Create_Dir(Project(name));
    Make_Hidden_Dir(W.Projects_Dir, "hidden");
    Write_Test_File(Project("file.txt"), "x");
    const std::vector<std::string> listed{"Alpha", "alpha2", "beta", "\xC3\xA9t\xC3\xA9"};

    struct Case { const char* active_dir_name; int selected; const char* name; } cases[] = {
        {"", 0, "Alpha"},          // none active: the first line
        {"BETA", 2, "beta"},       // the folder's line, whatever the case of the stored name
        {"ALPHA", 0, "Alpha"},     // the first match
        {"gone", 0, "Alpha"},      // not listed: the first line
    };
    TFOpenConf window(W, Lang);
    window.FormCreate();
    EXPECT_EQ(window.Form.Caption, "Open Configuration");
    for (const Case& c : cases) {
        W.Project_Dir = *c.active_dir_name ? Project(c.active_dir_name) : "";
        window.FormShow();
        EXPECT_EQ(window.SL, listed);
        EXPECT_EQ(window.ListBox1.Items, listed);
        EXPECT_EQ(window.ListBox1.Item_Index, c.selected) << c.active_dir_name;
        EXPECT_EQ(window.Name_Conf, c.name) << c.active_dir_name;
    }
    window.ListBox1.Item_Index = 3;
    window.ListBox1Click();
    EXPECT_EQ(window.Name_Conf, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
    // No line selected: nothing to open, whatever was chosen before.
    window.ListBox1.Item_Index = -1;
    window.ListBox1Click();
    EXPECT_EQ(window.Name_Conf, "");
    // A double click chooses its line and closes with OK.
    window.ListBox1.Item_Index = 2;
    window.ListBox1DblClick();
    EXPECT_EQ(window.Name_Conf, "beta");
    EXPECT_EQ(window.Modal_Result, TModal_Result::OK);
}

TEST_F(Configurations, OpenWithNothingToListChoosesNothing)
{
    for (const std::string& projects : {W.Projects_Dir, Dir / "missing"}) {
        W.Projects_Dir = projects;
        TFOpenConf window(W, Lang);
        window.FormCreate();
        window.Name_Conf = "left over";
        window.FormShow();
        EXPECT_TRUE(window.ListBox1.Items.empty());
        EXPECT_EQ(window.ListBox1.Item_Index, -1);
        EXPECT_EQ(window.Name_Conf, "");
    }
}

// Created, listed under the same name and its files written and read back on every system: UTF-8 in the
// program, the system's own encoding only at its interface.
TEST_F(Configurations, NameOutsideAsciiWorksThroughout)
{
    const std::string name = "\xC3\x9C" "berseehafen \xC3\x85lesund \xE6\x9D\xB1\xE4\xBA\xAC";  // Überseehafen Ålesund 東京
    TFNew_Project create(W, Lang, Box);
    create.FormCreate();
    create.FormShow();
    create.E_New_Proj.Caption = name;
    create.Btn_OKClick();
    ASSERT_EQ(create.Modal_Result, TModal_Result::OK) << (Box.Errors.empty() ? "" : Box.Errors.front());
    EXPECT_TRUE(Dir_Exists(Join_Path(Project(name), "bin")));
    EXPECT_EQ(List_Configurations(W.Projects_Dir), std::vector<std::string>{name});

    TComm_Settings settings;
    settings.PROFINET_NAME_STATION = "plant-\xC3\xA5";
    ASSERT_TRUE(Save_ParGen(settings, W.File_ParGen));
    TComm_Settings loaded;
    Load_ParGen(W.File_ParGen, loaded);
    EXPECT_EQ(loaded.PROFINET_NAME_STATION, settings.PROFINET_NAME_STATION);
}
