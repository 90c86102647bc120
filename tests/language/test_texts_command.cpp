// Tests of ro40210 texts: the output read back, the stored language, usage and unreadable files.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/UComon_Files.h"
#include "language/Lang_Test_Support.h"
#include "language/ULanguage.h"
#include "support/Cli_Runner.h"

using namespace lang_test;

namespace {

// Runs "ro40210 texts" with the given arguments, separated by blanks.
TCli_Run Run_Texts(const std::string& workspace, const std::string& args)
{
    // The command's name comes first. Blanks separate the rest, so an empty string adds no
    // argument, and a single argument cannot contain a blank.
    std::vector<std::string> words = {"texts"};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    return Run_Cli(workspace, words);
}

// A workspace whose LANGUAGE folder holds Italiano.lng (UTF-16, as another editor may save it).
struct Texts_Command_Test : testing::Test {
    TTemp_Dir dir;
    void SetUp() override
    {
        ASSERT_TRUE(Create_Dir(dir / "LANGUAGE"));
        // FF FE is the byte-order mark of little-endian UTF-16. The two pilcrows of STR8 enclose
        // nothing: an empty text, which has to survive printing and reading back.
        Write_Test_File(Join_Path(dir / "LANGUAGE", "Italiano.lng"),
                        "\xFF\xFE" + Wide(u"STR12 = Informazioni\r\nSTR11 = \u00B6Configurazione : \u00B6\r\nSTR8 = \u00B6\u00B6\r\n", 2, false));
    }
    // The table Load_Language makes from the same folder, as the measure for the printed one. A
    // workspace of its own for each call keeps the name changed by a fallback out of the next
    // case.
    TLang_Strings Expected(const std::string& language)
    {
        TWorkspace ws;
        ws.Language_Dir = dir / "LANGUAGE";
        ws.Language = language;
        TLang_Strings s;
        (void)Load_Language(ws, s);
        return s;
    }
};

// The output is laid over the built-in texts, so a line missing from it shows only where the entry
// differs from the built-in one.
TLang_Strings Read_Back(const std::string& text)
{
    TLang_Strings s = Builtin();
    Apply_Language_Text(text, s);
    return s;
}

}  // namespace

TEST_F(Texts_Command_Test, OutputReadsBackIntoTheSameTable)
{
    struct Case { const char* args; const char* language; } cases[] = {
        {"", "English"},
        {"--language Italiano", "Italiano"},
        {"--language Missing", "English"},
    };
    for (const Case& c : cases) {
        const TCli_Run run = Run_Texts(dir.Path(), c.args);
        ASSERT_EQ(run.Exit, 0) << c.args;
        EXPECT_TRUE(Read_Back(run.Out) == Expected(c.language)) << c.args;
        // Italiano.lng has CR LF line ends; the output has to use LF alone.
        EXPECT_EQ(run.Out.find('\r'), std::string::npos) << c.args;
    }
    const TCli_Run italiano = Run_Texts(dir.Path(), "--language Italiano");
    // The leading line feed ties each match to the start of a line. Entry 406 is not in
    // Italiano.lng, so the output also holds the built-in entries, and pilcrows guard the blanks
    // at both ends.
    EXPECT_NE(italiano.Out.find("\nSTR11 = \u00B6Configurazione : \u00B6\n"), std::string::npos);
    EXPECT_NE(italiano.Out.find("\nSTR406 = \u00B6 PROFINET \u00B6\n"), std::string::npos);
    EXPECT_NE(italiano.Out.find("\nSTR8 = \u00B6\u00B6\n"), std::string::npos);
}

TEST_F(Texts_Command_Test, StoredLanguageIsTheDefault)
{
    Write_Test_File(dir / "Tessel.xml", "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    const TCli_Run run = Run_Texts(dir.Path(), "");
    ASSERT_EQ(run.Exit, 0);
    EXPECT_TRUE(Read_Back(run.Out) == Expected("Italiano"));
}

TEST_F(Texts_Command_Test, WrongUsageExitsWithTwo)
{
    // An unknown option, an option without its value, and a word that belongs to no option.
    for (const char* args : {"--bogus", "--language", "Italiano"})
        EXPECT_EQ(Run_Texts(dir.Path(), args).Exit, 2) << args;
}

// UTF-16 without a byte-order mark is not recognised: the listing and the texts say the file cannot be read.
TEST_F(Texts_Command_Test, LanguagesAndTextsSayWhichFileCannotBeRead)
{
    const std::string polski = Join_Path(dir / "LANGUAGE", "Polski.lng");
    Write_Test_File(polski, Wide(u"STR12 = Informacje\r\n", 2, false));
    // One unreadable file does not end the listing: both names are printed with exit code 1, and
    // the error output holds a single line.
    const TCli_Run listed = Run_Cli(dir.Path(), {"languages"});
    EXPECT_EQ(listed.Exit, 1);
    EXPECT_NE(listed.Out.find("Italiano\t"), std::string::npos) << listed.Out;
    EXPECT_NE(listed.Out.find("Polski\t" + polski + "\n"), std::string::npos) << listed.Out;
    EXPECT_EQ(listed.Err.rfind("languages: " + polski + ": holds NUL characters", 0), 0u) << listed.Err;
    EXPECT_EQ(std::count(listed.Err.begin(), listed.Err.end(), '\n'), 1) << listed.Err;

    const TCli_Run texts = Run_Texts(dir.Path(), "--language Polski");
    EXPECT_EQ(texts.Exit, 1);
    EXPECT_EQ(texts.Err.rfind("texts: " + polski + ": holds NUL characters", 0), 0u) << texts.Err;
}
