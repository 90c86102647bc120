// Tests of loading a language: the file over the built-in texts, the English fallback, the user's file.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <functional>

#include <gtest/gtest.h>

#include "language/Lang_Test_Support.h"
#include "language/ULanguage.h"

using namespace lang_test;

namespace {

// Checks how Load_Language fills a string table for the language named in the workspace. The tests
// write small .lng files into temporary folders, point the workspace at them, call Load and then
// look at two results: entries of the table, and the name left in ws.Language, which tells the
// language really loaded. Workspace and table live on between the loads of one test, so a later
// load also shows whether texts of an earlier one are gone.
struct Load_Language_Test : testing::Test {
    TTemp_Dir dir;
    TWorkspace ws;
    TLang_Strings strings;
    void SetUp() override { ws.Language_Dir = dir.Path(); }
    void Load(const std::string& language)
    {
        ws.Language = language;
        (void)Load_Language(ws, strings);
    }
};

}  // namespace

TEST_F(Load_Language_Test, OverlaysTheLanguageFileOnFreshBuiltinTexts)
{
    Write_Test_File(dir / "Italiano.lng", "STR12 = Informazioni\n");
    Write_Test_File(dir / "Deutsch.lng", "STR13 = Optionen\n");
    Load("Italiano");
    EXPECT_EQ(ws.Language, "Italiano");
    EXPECT_EQ(strings[12], "Informazioni");
    EXPECT_EQ(strings.Count(), Lang_Table_Size);

    Load("Deutsch");  // nothing of Italiano survives
    EXPECT_EQ(strings[12], Builtin()[12]);
    EXPECT_EQ(strings[13], "Optionen");
}

TEST_F(Load_Language_Test, MissingFileFallsBackToEnglish)
{
    struct Case { const char* language; bool english_file; const char* entry_12; } cases[] = {
        {"Klingon", true, "From English.lng"},
        {"Klingon", false, "Information"},
        {"", true, "From English.lng"},
        {"../Outside", true, "From English.lng"},  // a name never leaves the language folder
    };
    for (const Case& c : cases) {
        TTemp_Dir lang;
        // The language folder lies one level down so that "../Outside" names a file that really
        // exists beside it. Without that file the case would pass merely because nothing was
        // found.
        ws.Language_Dir = Join_Path(lang.Path(), "LANGUAGE");
        ASSERT_TRUE(Create_Dir(ws.Language_Dir));
        Write_Test_File(Join_Path(lang.Path(), "Outside.lng"), "STR12 = outside\n");
        if (c.english_file) Write_Test_File(Join_Path(ws.Language_Dir, "English.lng"), "STR12 = From English.lng\n");
        Load(c.language);
        EXPECT_EQ(ws.Language, "English") << c.language;
        EXPECT_EQ(strings[12], c.entry_12) << c.language;
    }
}

// The files that came with the programs serve when the user has none of that name, never over the user's.
TEST_F(Load_Language_Test, UsersOwnFileWinsOverTheShippedOne)
{
    // The text of entry 12 names its source, so a case shows which folder served and not just
    // which language: Klingon ends as English both times, yet gives "shipped English.lng" or
    // "own", depending on whether the user has an English.lng.
    struct Case { const char* language; const char* own_file; const char* loaded_as; const char* entry_12; } cases[] = {
        {"Deutsch", "Deutsch.lng", "Deutsch", "own"},
        {"Deutsch", nullptr, "Deutsch", "shipped Deutsch.lng"},
        {"Klingon", nullptr, "English", "shipped English.lng"},
        {"Klingon", "English.lng", "English", "own"},
    };
    for (const Case& c : cases) {
        TTemp_Dir own, shipped;
        ws.Language_Dir = own.Path();
        ws.Shipped_Language_Dir = shipped.Path();
        if (c.own_file) own.Write(c.own_file, "STR12 = own\n");
        for (const char* name : {"Deutsch.lng", "English.lng"}) shipped.Write(name, std::string("STR12 = shipped ") + name + "\n");
        Load(c.language);
        EXPECT_EQ(ws.Language, c.loaded_as) << c.entry_12;
        EXPECT_EQ(strings[12], c.entry_12);
    }
}

// A table loaded at first use is filled when a text, its size or a comparison first needs it, and once;
// a table assigned meanwhile never runs the load.
TEST(Load_Language, AtFirstUseLoadsOnceWhenFirstAsked)
{
    int loads = 0;
    const auto load = [&loads](TLang_Strings& s) {
        ++loads;
        s.Assign({"zero", "one"});
    };
    const std::function<void(const TLang_Strings&)> first_uses[] = {
        [](const TLang_Strings& s) { EXPECT_EQ(s[1], "one"); },
        [](const TLang_Strings& s) { EXPECT_EQ(s.Count(), 2); },
        [](const TLang_Strings& s) {
            TLang_Strings other;
            other.Assign({"zero", "one"});
            EXPECT_TRUE(s == other);
        },
    };
    for (const auto& use : first_uses) {
        loads = 0;
        TLang_Strings strings;
        strings.Load_At_First_Use(load);
        EXPECT_EQ(loads, 0);
        use(strings);
        EXPECT_EQ(strings[0], "zero");
        EXPECT_EQ(loads, 1);
    }
    loads = 0;
    TLang_Strings replaced;
    replaced.Load_At_First_Use(load);
    replaced.Assign({"own"});
    EXPECT_EQ(replaced[0], "own");
    EXPECT_EQ(loads, 0);
}
