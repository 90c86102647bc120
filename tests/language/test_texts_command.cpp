#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "common/UComon_Files.h"
#include "language/Lang_Test_Support.h"
#include "language/ULanguage.h"

using namespace lang_test;

namespace {

struct TRun {
    int exit_code = -1;
    std::string out;
};

std::string Quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

TRun Run_Texts(const std::string& workspace, const std::string& args)
{
    TRun run;
    const std::string command =
        Quoted(RO40210_CLI_PATH) + " --workspace " + Quoted(workspace) + " texts " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A workspace whose LANGUAGE folder holds Italiano.lng (UTF-16, as another editor may save it).
struct Texts_Command_Test : testing::Test {
    TTemp_Dir dir;
    void SetUp() override
    {
        ASSERT_TRUE(Create_Dir(dir / "LANGUAGE"));
        std::string utf16 = "\xFF\xFE";
        for (char16_t u : std::u16string(u"STR12 = Informazioni\r\nSTR11 = \u00B6Configurazione : \u00B6\r\nSTR8 = \u00B6\u00B6\r\n")) {
            utf16 += static_cast<char>(u & 0xFF);
            utf16 += static_cast<char>(u >> 8);
        }
        Put_File(Join_Path(dir / "LANGUAGE", "Italiano.lng"), utf16);
    }
    TLang_Strings Expected(const std::string& language)
    {
        TWorkspace ws;
        ws.Language_Dir = dir / "LANGUAGE";
        ws.Language = language;
        TLang_Strings s;
        Load_Language(ws, s);
        return s;
    }
};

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
        const TRun run = Run_Texts(dir.Path(), c.args);
        ASSERT_EQ(run.exit_code, 0) << c.args;
        EXPECT_TRUE(Read_Back(run.out) == Expected(c.language)) << c.args;
        EXPECT_EQ(run.out.find('\r'), std::string::npos) << c.args;
    }
    const TRun italiano = Run_Texts(dir.Path(), "--language Italiano");
    EXPECT_NE(italiano.out.find("\nSTR11 = \u00B6Configurazione : \u00B6\n"), std::string::npos);
    EXPECT_NE(italiano.out.find("\nSTR406 = \u00B6 PROFINET \u00B6\n"), std::string::npos);
    EXPECT_NE(italiano.out.find("\nSTR8 = \u00B6\u00B6\n"), std::string::npos);
}

TEST_F(Texts_Command_Test, StoredLanguageIsTheDefault)
{
    Put_File(dir / "Tessel.xml",
             "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    const TRun run = Run_Texts(dir.Path(), "");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(Read_Back(run.out) == Expected("Italiano"));
}

TEST_F(Texts_Command_Test, WrongUsageExitsWithTwo)
{
    for (const char* args : {"--bogus", "--language", "Italiano"})
        EXPECT_EQ(Run_Texts(dir.Path(), args).exit_code, 2) << args;
}
