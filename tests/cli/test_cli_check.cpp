// Tests of ro40210 check: the files of a configuration that fail, the messages and the exit code.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "nmea/test_layout_fixture.h"
#include "support/Cli_Runner.h"

namespace {

// Runs "ro40210 check" on configuration P of a workspace holding the given project files ("" = no file).
TCli_Run Run_Check(const std::string& pargen, const std::string& access)
{
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), pargen, access);
    return Run_Cli(ws.Path(), {"--project", "P", "check"});
}

const std::string Bad_Bytes = "<Par_Gen><PROFINET_NUM_BYTES>0</PROFINET_NUM_BYTES></Par_Gen>";
const std::string Bytes_Message = "Error PROFINET!! Number Bytes must be between 1 and 1439\n";
const std::string Bad_Row_2 = Access_Xml({Access_Row("Y", "GGA", "", "RS232", ""), Access_Row("Y", "FOO", "", "RS232", ""),
                                          Access_Row("Y", "BAR", "", "RS232", "")});
const std::string Row_2_Message = "Error row 2!! Sentence must be valid. Select from List\n";

}  // namespace

TEST(Cli_Check, ReportsEachFailingFileAndExitsOneOnFailure)
{
    const std::string good_access = Access_Xml({Access_Row("Y", "GGA", "", "RS232", ""), Access_Row("N", "FOO", "", "", "")});
    struct Case {
        const char* name;
        std::string pargen, access;
        int exit;
        std::string err;
    };
    const Case cases[] = {
        {"both files valid", Ports_Xml("1", "1", "0"), good_access, 0, ""},
        {"no project files", "", "", 0, ""},
        {"first failing row", "", Bad_Row_2, 1, Row_2_Message},
        {"communication settings", Bad_Bytes, good_access, 1, Bytes_Message},
        {"both", Bad_Bytes, Bad_Row_2, 1, Bytes_Message + Row_2_Message},
        {"port disabled in ParGen.xml", Ports_Xml("0", "1", "1"), good_access, 1,
         "Error row 1!! Serial Channel must be valid. Select from List\n"},
        {"station name no file can hold", "<Par_Gen><PROFINET_NAME_STATION>a&#1;</PROFINET_NAME_STATION></Par_Gen>",
         good_access, 1, "This text holds a character that cannot be saved: PROFINET_NAME_STATION\n"},
        {"station name longer than the image keeps", "<Par_Gen><PROFINET_NAME_STATION>station-of-22-letters</PROFINET_NAME_STATION></Par_Gen>",
         good_access, 1, "PROFINET Name of Station: The name is too long.\n"},
        {"station name the PROFINET rules refuse", "<Par_Gen><PROFINET_NAME_STATION>plant_a.line 7</PROFINET_NAME_STATION></Par_Gen>",
         good_access, 1, "Not a valid name of station: only a-z, 0-9, \"-\" and \".\" may be used\n"},
    };
    for (const Case& c : cases) {
        const TCli_Run run = Run_Check(c.pargen, c.access);
        EXPECT_EQ(run.Exit, c.exit) << c.name;
        EXPECT_EQ(run.Err, c.err) << c.name;
    }
}

TEST(Cli_Check, MalformedFilesFailWithTheReadersMessage)
{
    for (auto [pargen, access, file] : {std::tuple{"<Par_Gen>", "", "ParGen.xml"},
                                        std::tuple{"", "<NMEA_0183>", "NMEA_0183_Set_Access.xml"}}) {
        const TCli_Run run = Run_Check(pargen, access);
        EXPECT_EQ(run.Exit, 1) << file;
        EXPECT_NE(run.Err.find(file), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one message: " << run.Err;
    }
}
