// Tests of a box's table as plain lines: columns line up by characters, not bytes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_Text_Table.h"

TEST(Text_Table, ColumnsLineUpByCharacters)
{
    struct Case {
        const char* what;
        TText_Table table;
        std::string expected;
    } cases[] = {
        {"no table", {}, "Title\n"},
        {"two columns",
         {{"Setting", "this configuration", "the device"}, {"Größe", "1", "22"}, {"PROFINET Number Bytes", "100", "9"}},
         "Title\n"
         "Setting                this configuration  the device\n"
         "Größe                  1                   22\n"
         "PROFINET Number Bytes  100                 9\n"},
        {"a short row", {{"a", "b"}, {"long"}}, "Title\na     b\nlong\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text_With_Table("Title", c.table), c.expected) << c.what;
}
