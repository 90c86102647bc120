// Tests of the table model: the row buttons, copy and paste, the keys and change notices.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/UComon_Grid.h"
#include "language/ULanguage.h"
#include "support/Test_Fakes.h"

namespace {

TPaste_Texts Paste_Texts(const TLang_Strings& lang) { return {lang[902], lang[901], lang[900]}; }

// A 4-column table (check box, two texts) with 3 data rows "Y|a1|b1", "N|a2|b2", "Y|a3|b3".
TGrid Sample_Grid()
{
    TGrid g(4, 4);
    g.Column(1).Kind = TCell_Kind::Check_Box;
    for (int r = 1; r <= 3; ++r) {
        g.Set_Cell(0, r, std::to_string(r));
        g.Set_Cell(1, r, r == 2 ? "N" : "Y");
        g.Set_Cell(2, r, "a" + std::to_string(r));
        g.Set_Cell(3, r, "b" + std::to_string(r));
    }
    g.Set_Cell(1, 0, "head");
    return g;
}

std::string Dump(const TGrid& g)
{
    std::string s;
    for (int r = 0; r < g.Row_Count(); ++r) {
        for (int c = 0; c < g.Col_Count(); ++c) s += (c ? "|" : "") + g.Cell(c, r);
        s += "/";
    }
    return s;
}

}  // namespace

TEST(Grid_Rows, DeleteAndInsertMoveDataColumnsOnly)
{
    struct Case {
        const char* name;
        void (*op)(TGrid&);
        const char* expected;
    };
    const Case cases[] = {
        {"delete row 1", [](TGrid& g) { Grid_Delete_Row(1, g); }, "|head||/1|N|a2|b2/2|Y|a3|b3/3|||/"},
        {"delete last row", [](TGrid& g) { Grid_Delete_Row(3, g); }, "|head||/1|Y|a1|b1/2|N|a2|b2/3|||/"},
        {"insert row 1 ticked", [](TGrid& g) { Grid_Insert_Row(1, g, true); }, "|head||/1|Y||/2|Y|a1|b1/3|N|a2|b2/"},
        {"insert last row ticked", [](TGrid& g) { Grid_Insert_Row(3, g, true); }, "|head||/1|Y|a1|b1/2|N|a2|b2/3|Y||/"},
        {"insert last row unticked", [](TGrid& g) { Grid_Insert_Row(3, g, false); }, "|head||/1|Y|a1|b1/2|N|a2|b2/3|||/"},
        {"header row ignored", [](TGrid& g) { Grid_Delete_Row(0, g); Grid_Insert_Row(0, g, true); }, "|head||/1|Y|a1|b1/2|N|a2|b2/3|Y|a3|b3/"},
    };
    for (const Case& c : cases) {
        TGrid g = Sample_Grid();
        c.op(g);
        EXPECT_EQ(Dump(g), c.expected) << c.name;
    }
}

TEST(Grid_Rows, CopyThenPasteOntoCheckBoxOnlyRowAsksNothing)
{
    TGrid g = Sample_Grid();
    TRow_Clipboard clip{"stale"};
    Grid_Copy_Row(g, 2, clip);
    EXPECT_EQ(clip, (TRow_Clipboard{"N", "a2", "b2"}));

    Grid_Delete_Row(3, g);  // row 3 emptied, then ticked: only its check box holds a text
    g.Set_Cell(1, 3, "Y");
    TFake_Message_Box box;
    TLang_Strings lang;
    Load_Default_Strings(lang);
    Grid_Paste_Row(g, 3, true, clip, box, Paste_Texts(lang));
    EXPECT_TRUE(box.Errors.empty() && box.Questions.empty());
    EXPECT_EQ(Dump(g), "|head||/1|Y|a1|b1/2|N|a2|b2/3|N|a2|b2/");
    EXPECT_EQ(clip.size(), 3u);  // stays filled for another paste
}

TEST(Grid_Rows, PasteRefusesOrAsks)
{
    TLang_Strings lang;
    Load_Default_Strings(lang);
    const std::string ask = "Row Already used. Do you want to overwrite the values?";
    struct Case {
        const char* name;
        bool copied;
        TRow_Clipboard clip;
        std::vector<TAnswer> answers;
        std::string error, question;
        const char* row1;
    };
    const Case cases[] = {
        {"nothing copied", false, {"N", "x", "y"}, {}, "Error!!! Copy a valid row before Paste it", "", "1|Y|a1|b1"},
        {"other column count", true, {"N", "x"}, {}, "Error in the Copy values!!! Copy a valid row before Paste it", "", "1|Y|a1|b1"},
        {"used row, No", true, {"N", "x", "y"}, {TAnswer::No}, "", ask, "1|Y|a1|b1"},
        {"used row, Yes", true, {"N", "x", "y"}, {TAnswer::Yes}, "", ask, "1|N|x|y"},
    };
    for (const Case& c : cases) {
        TGrid g = Sample_Grid();
        TFake_Message_Box box;
        box.Answers = c.answers;
        Grid_Paste_Row(g, 1, c.copied, c.clip, box, Paste_Texts(lang));
        EXPECT_EQ(box.Errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.name;
        EXPECT_EQ(box.Questions, c.question.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.question}) << c.name;
        EXPECT_EQ(box.Defaults, c.question.empty() ? std::vector<TAnswer>{} : std::vector<TAnswer>{TAnswer::No}) << c.name;
        EXPECT_EQ(g.Cell(0, 1) + "|" + g.Cell(1, 1) + "|" + g.Cell(2, 1) + "|" + g.Cell(3, 1), c.row1) << c.name;
    }
}

TEST(Grid_Keys, EnterWalksCellsOnlyWithThePreference)
{
    struct Case {
        const char* name;
        bool jump;
        int key, col, row;
        bool consumed;
        int to_col, to_row;
    };
    const Case cases[] = {
        {"next column", true, Key_Enter, 1, 2, true, 2, 2},
        {"last column -> next row", true, Key_Enter, 3, 2, true, 1, 3},
        {"last cell -> row 1", true, Key_Enter, 3, 3, true, 1, 1},
        {"row-number column swallowed", true, Key_Enter, 0, 2, true, 0, 2},
        {"header row swallowed", true, Key_Enter, 2, 0, true, 2, 0},
        {"other key passes", true, 'a', 1, 2, false, 1, 2},
        {"preference off passes", false, Key_Enter, 3, 3, false, 3, 3},
    };
    for (const Case& c : cases) {
        TGrid g = Sample_Grid();
        TWorkspace ws;
        ws.Enable_Jump_Field_Tables = c.jump;
        g.Set_Current(c.col, c.row);
        EXPECT_EQ(Grid_Enter_Key(g, c.key, ws), c.consumed) << c.name;
        EXPECT_EQ(g.Col(), c.to_col) << c.name;
        EXPECT_EQ(g.Row(), c.to_row) << c.name;
    }
}

TEST(Grid_Keys, HeaderDoubleClickRequestsAutoSizeWithThePreference)
{
    TGrid g = Sample_Grid();
    std::vector<int> fitted;
    g.On_Auto_Size = [&](int col) { fitted.push_back(col); };
    TWorkspace ws;
    Grid_Header_Double_Click(g, 0, 2, ws);
    ws.Double_Click_Auto_Size = true;
    Grid_Header_Double_Click(g, 1, 3, ws);  // data row: nothing
    Grid_Header_Double_Click(g, 0, 3, ws);
    EXPECT_EQ(fitted, (std::vector<int>{3}));
}

TEST(Grid_Model, NotifiesRealChangesOnly)
{
    TGrid g(3, 3);
    std::vector<std::string> seen;
    g.On_Cell_Changed = [&](int c, int r) { seen.push_back(std::to_string(c) + "," + std::to_string(r)); };
    g.Set_Cell(1, 1, "x");
    g.Set_Cell(1, 1, "x");
    g.Set_Read_Only(2, 1, true);
    g.Set_Read_Only(2, 1, true);
    g.Set_Cell(5, 1, "outside");
    EXPECT_EQ(seen, (std::vector<std::string>{"1,1", "2,1"}));
    EXPECT_EQ(g.Cell(5, 1), "");
}
