// A found device as the search prints it: the device's bytes never break a line, a terminal or JSON.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_Encoding.h"
#include "dcp/Dcp_Device_Text.h"
#include "dcp/Dcp_Test_Support.h"

TEST(Dcp_Device_Text, TheDevicesBytesArePrintableInLinesAndValidInJson)
{
    struct Case {
        // An empty json_name skips the check of the name in the JSON.
        std::string name, line_name, json_name;
    } cases[] = {
        {"conv-a", "conv-a", "\"conv-a\""},
        {std::string("a\0b\nc\x1B[2J", 9), "a\\x00b\\x0Ac\\x1B[2J", "\"a\\u0000b\\u000ac\\u001b[2J\""},
        {"bad\xFF\xC3 \"q\" \\", "bad\\xFF\\xC3 \"q\" \\", "\"bad\\ufffd\\ufffd \\\"q\\\" \\\\\""},
        {std::string(Dcp_Max_Name_Bytes, '\x01'), [] {
             // Each control byte prints as four characters, so 240 bytes fill 960, and the list
             // line has to show them uncut.
             std::string all;
             for (size_t i = 0; i < Dcp_Max_Name_Bytes; ++i) all += "\\x01";
             return all;
         }(), ""},
    };
    for (const Case& c : cases) {
        TDcp_Device d = Converter(2, c.name, {10, 0, 0, 2});
        // The literal is split after \x07 because a hex escape takes in all hex digits that
        // follow, here 40210.
        d.Vendor_Text = "RA\x07" "40210";
        EXPECT_EQ(Device_Line(d), c.line_name + "\t10.0.0.2\t02:00:00:00:00:02\tRA\\x0740210 (0x0A8C / 0x4021)") << c.line_name;
        const std::string json = Device_Json(d);
        if (!c.json_name.empty()) {
            EXPECT_NE(json.find("\"name_of_station\":" + c.json_name + ","), std::string::npos) << json;
        }
        EXPECT_NE(json.find("\"vendor\":\"RA\\u000740210\""), std::string::npos) << json;
        EXPECT_TRUE(Is_Valid_Utf8(json)) << json;
    }
}
