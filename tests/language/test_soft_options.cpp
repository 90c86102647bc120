// Tests of the software options window: the language slots and pages, the choice and the update controls.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/Lang_Test_Support.h"
#include "language/UAbout.h"
#include "language/USoftOptions.h"
#include "support/Test_Fakes.h"

using namespace lang_test;

namespace {

constexpr const char* Host = "127.0.0.1:8099";

struct Soft_Options_Test : testing::Test {
    TTemp_Dir dir;
    TWorkspace ws;
    TLang_Strings strings = Builtin();
    TFake_Message_Box box;
    TFake_Browser browser;
    TPending_Http http;
    TLanguage_Windows windows;
    std::string set_lang_order;
    TFSoftOptions form{ws, strings, box, browser, http, windows, Host};

    void SetUp() override
    {
        ws.Language_Dir = dir.Path();
        ws.Language = "English";
        ws.SW_Code = "RO40210";
        windows.Register([this] { set_lang_order += "main "; });
        windows.Register([this] { form.Set_Lang(); set_lang_order += "options "; });
        windows.Register([this] { set_lang_order += "boot"; });
        form.FormCreate();
    }
    void TearDown() override
    {
        // The options window only ever asks Yes/No and shows neither errors nor warnings (the one test that
        // makes it report an unreadable file takes its error).
        EXPECT_TRUE(box.Errors.empty());
        EXPECT_TRUE(box.Warnings.empty());
        EXPECT_EQ(std::count(box.With_Cancel.begin(), box.With_Cancel.end(), true), 0);
    }
    void Languages(std::initializer_list<const char*> names)
    {
        for (const char* n : names) Write_Test_File(dir / (std::string(n) + ".lng"), "");
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> shown;
        for (const TControl* l : {&form.L_L1, &form.L_L2, &form.L_L3, &form.L_L4, &form.L_L5, &form.L_L6})
            if (l->Visible) shown.push_back(l->Caption);
        return shown;
    }
};

}  // namespace

TEST_F(Soft_Options_Test, SetLangTakesEachTextFromItsOwnEntry)
{
    EXPECT_EQ(form.PC_Options.Item_Index, TFSoftOptions::Tab_Con_Options);  // as created, before any showing
    strings = Numbered();
    form.Set_Lang();
    struct Case { const std::string* text; int index; } cases[] = {
        {&form.Form.Caption, 300},          {&form.L_SW_Desc.Caption, 301},         {&form.TS_Language.Caption, 302},
        {&form.TS_Con_Options.Caption, 303}, {&form.L_Sel_Lang.Caption, 304},       {&form.Btn_Prev.Caption, 307},
        {&form.Btn_Next.Caption, 308},      {&form.CB_En_Con.Caption, 309},         {&form.CB_Update.Caption, 310},
        {&form.Btn_Check_Update.Caption, 311}, {&form.Btn_OK.Caption, 312},         {&form.Btn_Cancel.Caption, 313},
        {&form.TS_Soft_Settings.Caption, 319}, {&form.CB_Soft_Set_Jump_Table.Caption, 320},
        {&form.CB_DoubleClick_Auto_Size.Caption, 321},
    };
    for (const Case& c : cases) EXPECT_EQ(*c.text, "#" + std::to_string(c.index));
    EXPECT_EQ(form.L_Page_Lang.Caption, "#3051#3061");
}

TEST_F(Soft_Options_Test, SevenLanguagesMakeTwoPages)
{
    Languages({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    form.FormShow();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6"}));
    EXPECT_EQ(form.L_Page_Lang.Caption, "Page 1 / 2");
    EXPECT_FALSE(form.Btn_Prev.Visible);
    EXPECT_TRUE(form.Btn_Next.Visible);

    for (int k = 0; k < 2; ++k) form.Btn_NextClick(form.Btn_Next);  // the second click stays on the last page
    EXPECT_EQ(form.Show_Page, 2);
    EXPECT_EQ(Labels(), std::vector<std::string>{"A7"});
    EXPECT_FALSE(form.I_L2.Visible);
    EXPECT_EQ(form.L_Page_Lang.Caption, "Page 2 / 2");
    EXPECT_TRUE(form.Btn_Prev.Visible);
    EXPECT_FALSE(form.Btn_Next.Visible);

    form.Btn_NextClick(form.Btn_Prev);
    EXPECT_EQ(form.Show_Page, 1);
    EXPECT_EQ(Labels().size(), 6u);
}

TEST_F(Soft_Options_Test, ListsWritableLanguageFilesSortedWithoutRegardToCase)
{
    Languages({"english", "Italiano", "Deutsch", "Locked"});
    namespace fs = std::filesystem;
    // Read-only: the owner-write bit on POSIX systems, the read-only attribute on Windows.
    fs::permissions(To_Path(dir / "Locked.lng"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_TRUE(Create_Dir(dir / "Folder.lng"));
    Write_Test_File(dir / "notes.txt", "");
    Write_Test_File(dir / "Old.lng.bak", "");
    Write_Test_File(dir / "Shout.LNG", "");
    std::error_code ec;  // where links cannot be made, there is none to leave out
    fs::create_symlink(To_Path(dir / "Deutsch.lng"), To_Path(dir / "Link.lng"), ec);
    form.FormShow();
#ifdef _WIN32
    // Windows matches "*.lng" without regard to case.
    EXPECT_EQ(form.SL_Languages, (std::vector<std::string>{"Deutsch.lng", "english.lng", "Italiano.lng", "Shout.LNG"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Deutsch", "english", "Italiano", "Shout"}));
#else
    EXPECT_EQ(form.SL_Languages, (std::vector<std::string>{"Deutsch.lng", "english.lng", "Italiano.lng"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Deutsch", "english", "Italiano"}));
#endif
}

TEST_F(Soft_Options_Test, LettersBeyondAsciiSortWithoutRegardToCaseToo)
{
    Languages({"Zulu", "\xC3\x89" "cole", "\xC4\x8C" "e\xC5\xA1tina", "\xC3\xA9" "bauche"});
    form.FormShow();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"\xC4\x8C" "e\xC5\xA1tina", "\xC3\xA9" "bauche", "\xC3\x89" "cole", "Zulu"}));
}

TEST_F(Soft_Options_Test, NoLanguageFilesLeaveAnEmptyPage)
{
    form.FormShow();
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(form.L_Page_Lang.Caption, "Page 1 / 0");
    EXPECT_FALSE(form.Btn_Prev.Visible);
    EXPECT_TRUE(form.Btn_Next.Visible);
    form.Btn_NextClick(form.Btn_Next);
    form.LangClick(1);
    EXPECT_EQ(form.Show_Page, 1);
    EXPECT_TRUE(box.Questions.empty());
}

TEST_F(Soft_Options_Test, SlotShowsItsFlagElseTheDefaultElseNoPicture)
{
    Languages({"Deutsch", "English"});
    Write_Test_File(dir / "Deutsch.bmp", "BM");
    Write_Test_File(dir / "DefaultFlag.bmp", "BM");
    form.FormShow();
    EXPECT_EQ(form.Slot_Picture[0], dir / "Deutsch.bmp");
    EXPECT_EQ(form.Slot_Picture[1], dir / "DefaultFlag.bmp");
    EXPECT_TRUE(form.I_L2.Visible);

    std::filesystem::remove(To_Path(dir / "DefaultFlag.bmp"));
    form.FormShow();
    EXPECT_EQ(form.Slot_Picture[1], "");
    EXPECT_FALSE(form.I_L2.Visible);
    EXPECT_TRUE(form.L_L2.Visible);
}

TEST_F(Soft_Options_Test, PickingTheLanguageInUseAsksNothingAndChangesNothing)
{
    Languages({"Deutsch", "English"});
    form.FormShow();
    box.Answer = TAnswer::Yes;
    form.LangClick(2);
    EXPECT_TRUE(box.Questions.empty());
    EXPECT_EQ(set_lang_order, "");
    EXPECT_EQ(form.Language_In_Use, "English");
    form.LangClick(1);  // another language is still asked about
    EXPECT_EQ(box.Questions.size(), 1u);
}

TEST_F(Soft_Options_Test, ChosenLanguageShowsAtOnceAndIsStoredOnlyOnOk)
{
    Languages({"Deutsch"});
    Write_Test_File(dir / "Italiano.lng", "STR304 = Lingua : \u00B6\nSTR305 = Pagina \u00B6\nSTR12 = Informazioni\n");
    form.FormShow();
    form.Btn_NextClick(form.Btn_Next);

    box.Answer = TAnswer::No;
    form.LangClick(2);
    EXPECT_EQ(box.Questions.back(), "Do you want to change the Language from English to Italiano?");
    EXPECT_EQ(form.Language_In_Use, "English");
    EXPECT_EQ(strings[12], "Information");
    EXPECT_EQ(set_lang_order, "");

    box.Answer = TAnswer::Yes;
    form.LangClick(2);
    EXPECT_EQ(strings[12], "Informazioni");
    EXPECT_EQ(set_lang_order, "main options boot");
    EXPECT_EQ(form.L_Sel_Lang.Caption, "Lingua : Italiano");
    EXPECT_EQ(form.L_Page_Lang.Caption, "Pagina 1 / 1");
    EXPECT_EQ(ws.Language, "English");

    // Cancel returns every window to the language the window opened with, which the next start takes too.
    set_lang_order.clear();
    form.Btn_CancelClick();
    EXPECT_EQ(form.Modal_Result, TModal_Result::Cancel);
    EXPECT_EQ(ws.Language, "English");
    EXPECT_EQ(strings[12], "Information");
    EXPECT_EQ(set_lang_order, "main options boot");
    // Nothing was tried: nothing to undo.
    set_lang_order.clear();
    form.FormShow();
    form.Btn_CancelClick();
    EXPECT_EQ(set_lang_order, "");

    form.FormShow();  // each showing starts again from the stored language
    EXPECT_EQ(form.Language_In_Use, "English");
    form.LangClick(2);
    form.Btn_OKClick();
    EXPECT_EQ(form.Modal_Result, TModal_Result::OK);
    EXPECT_EQ(ws.Language, "Italiano");
}

TEST_F(Soft_Options_Test, LanguageGoneBeforeTheClickFallsBackButKeepsTheStoredName)
{
    Languages({"Deutsch"});
    ws.Language = "Italiano";
    form.FormShow();
    std::filesystem::remove(To_Path(dir / "Deutsch.lng"));
    form.LangClick(1);
    EXPECT_EQ(ws.Language, "Italiano");
    EXPECT_EQ(form.Language_In_Use, "Deutsch");
    EXPECT_TRUE(strings == Builtin());
}

TEST_F(Soft_Options_Test, UnreadableLanguageFileIsReportedAndChangesNothing)
{
    Write_Test_File(dir / "Deutsch.lng", "STR12 = Info\n");
    Write_Test_File(dir / "Italiano.lng", Wide(u"STR12 = Informazioni\n", 2, false));
    ws.Language = "Deutsch";
    (void)Load_Language(ws, strings);
    form.FormShow();
    box.Answer = TAnswer::Yes;
    form.LangClick(2);
    ASSERT_EQ(box.Errors.size(), 1u);
    EXPECT_EQ(box.Errors[0].rfind(dir / "Italiano.lng" + ": holds NUL characters", 0), 0u) << box.Errors[0];
    EXPECT_EQ(form.Language_In_Use, "Deutsch");
    EXPECT_EQ(strings[12], "Info");
    EXPECT_EQ(set_lang_order, "");
    EXPECT_EQ(ws.Language, "Deutsch");
    box.Errors.clear();
}

TEST_F(Soft_Options_Test, UpdateControlsFollowTheInternetSwitch)
{
    struct Case { bool internet, update, update_enabled, button_enabled; } cases[] = {
        {false, false, false, false}, {false, true, false, false}, {true, false, true, false}, {true, true, true, true},
    };
    for (const Case& c : cases) {
        form.CB_En_Con.Checked = c.internet;
        form.CB_Update.Checked = c.update;
        form.CB_En_ConClick();
        EXPECT_EQ(form.CB_Update.Enabled, c.update_enabled) << c.internet << c.update;
        EXPECT_EQ(form.Btn_Check_Update.Enabled, c.button_enabled) << c.internet << c.update;
    }
}

TEST_F(Soft_Options_Test, OkStoresThePreferencesAndSwitchesTheTimer)
{
    struct Case { bool internet, update, jump, auto_size, timer; } cases[] = {
        {true, true, true, false, true}, {false, true, false, true, false}, {true, false, true, true, false},
    };
    for (const Case& c : cases) {
        std::optional<bool> timer;
        form.Set_Update_Timer = [&timer](bool on) { timer = on; };
        form.FormShow();
        form.CB_En_Con.Checked = c.internet;
        form.CB_Update.Checked = c.update;
        form.CB_Soft_Set_Jump_Table.Checked = c.jump;
        form.CB_DoubleClick_Auto_Size.Checked = c.auto_size;
        form.CB_En_ConClick();
        form.Btn_OKClick();
        EXPECT_EQ(ws.Enable_Internet, c.internet);
        EXPECT_EQ(ws.Enable_Update, c.update);  // counts even while the box is disabled
        EXPECT_EQ(ws.Enable_Jump_Field_Tables, c.jump);
        EXPECT_EQ(ws.Double_Click_Auto_Size, c.auto_size);
        EXPECT_EQ(timer, c.timer);
    }
    ws.Enable_Internet = true;
    ws.Double_Click_Auto_Size = true;
    form.FormShow();
    EXPECT_TRUE(form.CB_En_Con.Checked);
    EXPECT_TRUE(form.CB_DoubleClick_Auto_Size.Checked);
    EXPECT_EQ(form.PC_Options.Item_Index, TFSoftOptions::Tab_Language);
}

TEST_F(Soft_Options_Test, CheckButtonShowsTheAnswerWhenItArrives)
{
    form.FormShow();
    int refreshed = 0;
    form.On_Async_Change = [&refreshed] { ++refreshed; };
    form.Btn_Check_UpdateClick();
    ASSERT_EQ(http.Requests.size(), 1u);
    EXPECT_EQ(http.Requests[0].Url, "http://127.0.0.1:8099/home/download/GetversionSW.asp?nomesw=RO40210");
    EXPECT_FALSE(form.LL_Check_Update.Visible);

    http.Answer(0, "VER. 1.009");
    EXPECT_TRUE(form.LL_Check_Update.Visible);
    EXPECT_EQ(form.LL_Check_Update.Caption, "<a href=\"http://127.0.0.1:8099/Home/download/download.asp#RA40210\">"
                                            "New Version Available. Click Here for more Details</a>");
    EXPECT_EQ(refreshed, 1);
    form.LL_Check_UpdateLinkClick("http://127.0.0.1:8099/Home/download/download.asp#RA40210");
    EXPECT_EQ(browser.Opened, std::vector<std::string>{"http://127.0.0.1:8099/Home/download/download.asp#RA40210"});

    // Only a server's answer may say that there is no newer version; a request that found no server says so.
    form.Btn_Check_UpdateClick();
    http.Answer(1, "VER. 1.008");
    EXPECT_EQ(form.LL_Check_Update.Caption, "No Update Available");
    form.Btn_Check_UpdateClick();
    http.Answer(2, std::nullopt);
    EXPECT_EQ(form.LL_Check_Update.Caption, "The update server could not be reached: 127.0.0.1:8099");

    form.Btn_Check_UpdateClick();
    form.FormShow();  // an answer for an earlier showing is dropped
    http.Answer(3, "VER. 2.000");
    EXPECT_FALSE(form.LL_Check_Update.Visible);

    // A client that cannot ask at all (its module is missing) is a failed check, with the loader's reason.
    const std::string reason = "/usr/libexec/ro40210/libro40210_http.so: cannot open shared object file";
    http.Unavailable_Reason = reason;
    form.Btn_Check_UpdateClick();
    EXPECT_EQ(http.Requests.size(), 4u);
    EXPECT_TRUE(form.LL_Check_Update.Visible);
    EXPECT_EQ(form.LL_Check_Update.Caption, reason);
}

TEST(Version_Check, ConvVersionReadsDigitPointThreeDigits)
{
    struct Case { const char* text; int expected; } cases[] = {
        {"1.008", 1008}, {"VER. 1.010", 1010}, {"VER. 2.000", 2000}, {"ver.   1.100  ", 1100},
        {"ABC", -1}, {"", -1}, {"VER. 1.00", -1}, {"VER. 1.0a8", -1}, {"VER. -.123", -1}, {"VER.1.009", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Conv_Version(c.text), c.expected) << c.text;
}

TEST(Version_Check, OnlyAHigherVersionIsNewer)
{
    struct Case { const char* answer; bool newer; } cases[] = {
        {"VER. 1.009", true}, {"VER. 1.008", false}, {"VER. 1.007", false}, {"VER. 0.000", false},
        {"ver. 0.000", false}, {"", false}, {"  \r\n", false}, {"ver. 1.100", true}, {" VER. 2.000\r\n", true},
        {"<html>error</html>", false}, {"garbage", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Is_Newer_Version(c.answer), c.newer) << c.answer;
}

TEST(About, ShowsTheIdentityAndOpensTheHomePage)
{
    TFake_Browser browser;
    TFAbout about(browser, Host);
    about.FormCreate();
    about.FormShow();
    EXPECT_EQ(about.Form.Caption, "About...");
    EXPECT_EQ(about.Label2.Caption, "PROFINET / NMEA 0183 - Converter");
    EXPECT_EQ(about.Label9.Caption, "RO40210");
    EXPECT_EQ(about.Label10.Caption, "1.008");
    EXPECT_EQ(about.Label12.Caption, "VO40210");
    EXPECT_EQ(about.Form.Client_Width, 425);
    EXPECT_EQ(about.Form.Client_Height, 148);
    about.Label4Click();
    EXPECT_EQ(browser.Opened, std::vector<std::string>{"http://127.0.0.1:8099/HOME/default.asp?frompg=RO40210"});
}

// An installed copy lists the shipped languages beside the user's own; the user's file of the same name
// and its picture take the shipped one's place.
TEST_F(Soft_Options_Test, ListsShippedLanguagesBesideTheUsersOwn)
{
    TTemp_Dir shipped;
    ws.Shipped_Language_Dir = shipped.Path();
    for (const char* name : {"English.lng", "Deutsch.lng", "English.bmp", "DefaultFlag.bmp"}) shipped.Write(name, "");
    Languages({"Deutsch", "Italiano"});
    Write_Test_File(dir / "Deutsch.bmp", "BM");
    form.FormShow();
    EXPECT_EQ(form.SL_Languages, (std::vector<std::string>{"Deutsch.lng", "English.lng", "Italiano.lng"}));
    EXPECT_EQ(form.Slot_Picture[0], dir / "Deutsch.bmp");
    EXPECT_EQ(form.Slot_Picture[1], shipped / "English.bmp");
    EXPECT_EQ(form.Slot_Picture[2], shipped / "DefaultFlag.bmp");
}
