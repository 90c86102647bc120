// Tests of the GSDML file name window: the date, the name rule, refused user parts, language change.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "outputs/Outputs_Test_Support.h"
#include "outputs/UProfinetFileName.h"
#include "support/Test_Fakes.h"

namespace {

// Checks how the window builds a GSDML file name from a fixed front part, an optional user part
// and a date ending. FormCreate sets the fixed parts and the date, the test puts text into the
// edit field, and Btn_OK_Click either stores the name and sets the result to OK, or reports an
// error and leaves both the name and the result unset. The window works on the fixture's
// workspace, texts and message box, so the texts are loaded in SetUp before a window is built.
class Profinet_File_Name : public testing::Test {
protected:
    TTemp_Dir dir;
    TWorkspace ws = Project_Workspace(dir);
    TLang_Strings texts;
    TFake_Message_Box box;
    void SetUp() override { Load_Default_Strings(texts); }
};

}  // namespace

TEST_F(Profinet_File_Name, FormCreateFixesTheDateOfStart)
{
    TFProfinetFileName w(ws, texts, box);
    w.FormCreate({2024, 3, 5});
    EXPECT_EQ(w.L_XML_Fix1.Caption, "GSDML-V2.31-Korvane-RA40210");
    EXPECT_EQ(w.L_XML_Fix2.Caption, "-20240305.xml");
    EXPECT_EQ(w.L_SW_Code.Caption, "RO40210");
    EXPECT_EQ(w.Form.Client_Width, 540);
    EXPECT_EQ(w.Form.Client_Height, 205);
    EXPECT_EQ(w.Form.Caption, texts[700]);
    EXPECT_EQ(w.Btn_OK.Hint, texts[708]);
    EXPECT_EQ(w.E_XML_User.Hint, texts[710]);
    // Month and day are padded to two digits, as 3 and 5 become 0305 above; this date needs no
    // padding.
    EXPECT_EQ(GSDML_Name_Date_Part({1999, 12, 31}), "-19991231.xml");
}

// A user part that is empty or only blanks is left out. Otherwise an underscore joins it on unless
// it already begins with one: abc and _abc both give _abc. Blanks around other text are kept, so "
// _abc" begins with a blank and gets a second underscore.
TEST_F(Profinet_File_Name, NameRule)
{
    struct Case {
        const char* user;
        const char* name;
    } cases[] = {
        {"", "GSDML-V2.31-Korvane-RA40210-20240305.xml"},
        {"   ", "GSDML-V2.31-Korvane-RA40210-20240305.xml"},
        {"abc", "GSDML-V2.31-Korvane-RA40210_abc-20240305.xml"},
        {"_abc", "GSDML-V2.31-Korvane-RA40210_abc-20240305.xml"},
        {" abc ", "GSDML-V2.31-Korvane-RA40210_ abc -20240305.xml"},
        {" _abc", "GSDML-V2.31-Korvane-RA40210_ _abc-20240305.xml"},
    };
    TFProfinetFileName w(ws, texts, box);
    w.FormCreate({2024, 3, 5});
    for (const Case& c : cases) {
        w.FormShow();
        w.E_XML_User.Caption = c.user;
        w.Btn_OK_Click();
        EXPECT_EQ(w.Name_File_XML, c.name) << "'" << c.user << "'";
        EXPECT_EQ(w.Modal_Result, TModal_Result::OK);
        EXPECT_EQ(w.E_XML_User.Caption, c.user);
    }
}

// The user part ends up in a file name: what the rule for configuration names refuses is refused here too,
// and the window stays open with the text.
TEST_F(Profinet_File_Name, UserPartThatNoNameCanHoldIsRefused)
{
    TFProfinetFileName w(ws, texts, box);
    w.FormCreate({2024, 3, 5});
    // In order: a line break, a path separator, a step to the parent folder, a leading dot, a
    // control character, and a UTF-8 sequence cut off after its first byte.
    for (const char* user : {"a\nb", "a/b", "..\\x", ".hidden", "x\x7F", "caf\xC3"}) {
        w.FormShow();
        box.Errors.clear();
        // A marker value: if it is still there after the click, the refused text never reached the
        // stored name.
        w.Name_File_XML = "before";
        w.E_XML_User.Caption = user;
        w.Btn_OK_Click();
        EXPECT_EQ(box.Errors, std::vector<std::string>{texts[105]}) << testing::PrintToString(user);
        EXPECT_EQ(w.Modal_Result, TModal_Result::None);
        EXPECT_EQ(w.Name_File_XML, "before");
        EXPECT_EQ(w.E_XML_User.Caption, user);
    }
}

TEST_F(Profinet_File_Name, LanguageChangeKeepsTheNameParts)
{
    TFProfinetFileName w(ws, texts, box);
    w.FormCreate({2024, 3, 5});
    w.E_XML_User.Caption = "x";
    texts.Set(703, "Fester Teil");
    // The changed text reaches the label through this call, while the date ending and the typed
    // user part must come through it untouched.
    w.Set_Lang();
    EXPECT_EQ(w.L_FixPart_1.Caption, "Fester Teil");
    EXPECT_EQ(w.L_XML_Fix2.Caption, "-20240305.xml");
    EXPECT_EQ(w.E_XML_User.Caption, "x");
}
