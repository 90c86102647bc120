#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "common/UComon_Files.h"
#include "nmea/test_layout_fixture.h"

namespace {

struct TCheck_Run {
    int Exit = -1;
    std::string Err;
};

// Runs "ro40210 check" on configuration P of a workspace holding the given project files ("" = no file).
TCheck_Run Run_Check(const std::string& pargen, const std::string& access)
{
    TTemp_Dir ws;
    const std::string project = Join_Path(Join_Path(ws.Path(), "PROJECTS"), "P");
    EXPECT_TRUE(Force_Dirs(Join_Path(project, "bin")));
    for (auto [name, bytes] : {std::pair{"ParGen.xml", pargen}, {"NMEA_0183_Set_Access.xml", access}})
        if (!bytes.empty()) {
            EXPECT_EQ(Write_File_Atomic(Join_Path(project, name), bytes), std::nullopt) << name;
        }
    const std::string command = std::string("'") + RO40210_CLI_PATH + "' --workspace '" + ws.Path() +
                                "' --project P check >'" + ws.File("out") + "' 2>'" + ws.File("err") + "'";
    const int status = std::system(command.c_str());
    TCheck_Run run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = Read_File(ws.File("err")).value_or("");
    return run;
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
    };
    for (const Case& c : cases) {
        const TCheck_Run run = Run_Check(c.pargen, c.access);
        EXPECT_EQ(run.Exit, c.exit) << c.name;
        EXPECT_EQ(run.Err, c.err) << c.name;
    }
}

TEST(Cli_Check, MalformedFilesFailWithTheReadersMessage)
{
    for (auto [pargen, access, file] : {std::tuple{"<Par_Gen>", "", "ParGen.xml"},
                                        std::tuple{"", "<NMEA_0183>", "NMEA_0183_Set_Access.xml"}}) {
        const TCheck_Run run = Run_Check(pargen, access);
        EXPECT_EQ(run.Exit, 1) << file;
        EXPECT_NE(run.Err.find(file), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one message: " << run.Err;
    }
}
