// ro40210 monitor, preview and ports: logs played, the JSON fields, the exit codes, and what the commands say
// of a configuration without ParGen.xml.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/test_layout_fixture.h"
#include "support/Cli_Runner.h"
#include "support/Nmea_Test_Lines.h"

namespace {

const std::string Gga = Nmea_Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");
const std::string Dbt = Nmea_Sentence("SDDBT,36.1,f,11.0,M,6.0,F");

const std::string Par_Gen = "<Par_Gen><PROFINET_NUM_BYTES>62</PROFINET_NUM_BYTES><RS232_ENABLE>1</RS232_ENABLE>"
                            "<RS232_BAUDRATE>4800</RS232_BAUDRATE><RS485_1_ENABLE>1</RS485_1_ENABLE>"
                            "<RS485_2_ENABLE>0</RS485_2_ENABLE></Par_Gen>";
const std::string Gga_Hdt_Vtg = Access_Xml({Access_Row("Y", "GGA", "", "RS232", ""), Access_Row("Y", "HDT", "", "RS232", ""),
                                            Access_Row("Y", "VTG", "", "RS232", "")});
const std::string Dbt_Gga_Hdt = Access_Xml({Access_Row("Y", "DBT", "", "RS232", ""), Access_Row("Y", "GGA", "", "RS232", ""),
                                            Access_Row("Y", "HDT", "", "RS485 1", "")});

std::string Row_Json(const char* talker, const char* sentence, int count, int checksum_errors)
{
    return "{\"port\":\"RS232\",\"talker\":\"" + std::string(talker) + "\",\"sentence\":\"" + sentence +
           "\",\"count\":" + std::to_string(count) + ",\"checksum_errors\":" + std::to_string(checksum_errors) + ",\"rate\":";
}

TEST(Cli_Monitor, ALogPlayedGivesTheExitCodeOfTheCommissioningCheck)
{
    struct TCase {
        const char* Name;
        std::string Log;
        int Exit;
    };
    const TCase cases[] = {
        {"every configured sentence, sound", Gga + "\n" + Hdt + "\n" + Nmea_Sentence("GPVTG,1,T,,M,0.1,N,0.2,K,A") + "\n", 0},
        {"one never came", Gga + "\n" + Hdt + "\n", 1},
        {"a checksum failed", Gga + "\n" + Hdt + "\n" + Nmea_Sentence("GPVTG,1") + "\n" + Bad_Checksum(Gga) + "\n", 1},
        {"only noise", "\x01\x02\n", 1},
    };
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), Par_Gen, Gga_Hdt_Vtg);
    for (const TCase& c : cases) {
        Write_Test_File(ws / "a.log", "# Port: RS232\n" + c.Log);
        const TCli_Run run = Run_Cli(ws.Path(), {"--project", "P", "monitor", "--file", ws / "a.log"});
        EXPECT_EQ(run.Exit, c.Exit) << c.Name << "\n" << run.Out << run.Err;
        EXPECT_NE(run.Out.find("\tGGA\t"), std::string::npos) << c.Name << run.Out;
    }
    Write_Test_File(ws / "paced.log", "# Port: RS232\n#t 0\n" + Gga + "\n#t 150\n" + Hdt + "\n" +
                                          Nmea_Sentence("GPVTG,1") + "\n");
    const TCli_Run paced = Run_Cli(ws.Path(), {"--project", "P", "monitor", "--file", ws / "paced.log", "--realtime", "--json"});
    EXPECT_EQ(paced.Exit, 0) << paced.Out << paced.Err;
    EXPECT_NE(paced.Out.find(Row_Json("HE", "HDT", 1, 0)), std::string::npos) << paced.Out;
}

TEST(Cli_Monitor, WrongUseIsAUsageError)
{
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), Par_Gen, Gga_Hdt_Vtg);
    Write_Test_File(ws / "a.log", Gga + "\n");
    const std::vector<std::vector<std::string>> uses = {
        {"monitor"},
        {"monitor", "--port", "/dev/null", "--file", ws / "a.log"},
        {"monitor", "--port", "/dev/null", "--parity", "mark"},
        {"monitor", "--port", "/dev/null", "--stop-bits", "3"},
        {"monitor", "--port", "/dev/null", "--baud", "fast"},
        {"monitor", "--port", "/dev/null", "--seconds", "-1"},
        {"monitor", "--file", ws / "a.log", "--as", "RS422"},
        {"monitor", "--file", ws / "a.log", "--record", ws / "b.log"},
        {"preview", "--port", "/dev/null"},
        {"ports", "extra"},
    };
    for (const auto& use : uses) {
        std::vector<std::string> args = {"--project", "P"};
        args.insert(args.end(), use.begin(), use.end());
        const TCli_Run run = Run_Cli(ws.Path(), args);
        EXPECT_EQ(run.Exit, 2) << use.size() << " " << use.back() << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(ws / "b.log"));
}

TEST(Cli_Monitor, APortOrLogThatCannotBeReadIsNamed)
{
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), Par_Gen, Gga_Hdt_Vtg);
    for (const std::vector<std::string>& source : {std::vector<std::string>{"--port", ws / "no-such-port"},
                                                   std::vector<std::string>{"--file", ws / "no-such.log"}}) {
        std::vector<std::string> args = {"--project", "P", "monitor"};
        args.insert(args.end(), source.begin(), source.end());
        const TCli_Run run = Run_Cli(ws.Path(), args);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_NE(run.Err.find(source[1]), std::string::npos) << run.Err;
    }
}

TEST(Cli_Preview, TheInputDataWithTheRawTextsOfALog)
{
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), Par_Gen, Dbt_Gga_Hdt);
    Write_Test_File(ws / "a.log", "# Port: RS232\n" + Dbt + "\n" + Gga + "\n");
    const TCli_Run run = Run_Cli(ws.Path(), {"--project", "P", "preview", "--file", ws / "a.log", "--json"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    for (const std::string& part :
         {std::string("{\"has_pargen\":true,\"data_size\":62,\"used_bytes\":65,\"fields\":[{\"first_byte\":0,\"last_byte\":3,"
                      "\"sentence\":\"DBT\",\"field\":\"Water depth, feet, Number [floating point]\",\"raw\":\"36.1\"}"),
          std::string("{\"first_byte\":15,\"last_byte\":20,\"sentence\":\"DBT\",\"field\":null,\"raw\":null}"),
          std::string("{\"first_byte\":21,\"last_byte\":21,\"sentence\":\"GGA\",\"field\":\"UTC of position, Hours [decimal]\","
                      "\"raw\":\"123519\"}"),
          std::string("{\"first_byte\":60,\"last_byte\":63,\"sentence\":\"HDT\",\"field\":\"Heading, degrees True, Number "
                      "[floating point]\",\"raw\":null}"),
          std::string("\"rows\":[{\"row\":1,\"sentence\":\"DBT\",\"no_bytes_reason\":null}")})
        EXPECT_NE(run.Out.find(part), std::string::npos) << part << "\n" << run.Out;

    const TCli_Run text = Run_Cli(ws.Path(), {"--project", "P", "preview"});
    ASSERT_EQ(text.Exit, 0) << text.Err;
    EXPECT_NE(text.Out.find("60-63\tHDT\tHeading, degrees True, Number [floating point]\t(not received)\tpast the data size"),
              std::string::npos)
        << text.Out;
}

TEST(Cli_Preview, AConfigurationWithoutParGenIsCalledOutByPreviewAndCheck)
{
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), "", Dbt_Gga_Hdt);
    const std::string note = "has no ParGen.xml: its image enables no port";
    const TCli_Run preview = Run_Cli(ws.Path(), {"--project", "P", "preview", "--json"});
    EXPECT_EQ(preview.Exit, 0);
    EXPECT_NE(preview.Err.find(note), std::string::npos) << preview.Err;
    EXPECT_NE(preview.Out.find("{\"has_pargen\":false,\"data_size\":0,\"used_bytes\":0,\"fields\":[],\"rows\":[{\"row\":1,"
                               "\"sentence\":\"DBT\",\"no_bytes_reason\":\"no_pargen\"}"),
              std::string::npos)
        << preview.Out;
    const TCli_Run check = Run_Cli(ws.Path(), {"--project", "P", "check"});
    EXPECT_EQ(check.Exit, 0);
    EXPECT_NE(check.Out.find(note), std::string::npos) << check.Out;
    Make_Cli_Project(ws.Path(), Par_Gen, Dbt_Gga_Hdt);
    EXPECT_EQ(Run_Cli(ws.Path(), {"--project", "P", "check"}).Out.find(note), std::string::npos);
}

TEST(Cli_Ports, ListsThePortsOrSaysWhyNot)
{
    TTemp_Dir ws;
    const TCli_Run run = Run_Cli(ws.Path(), {"ports"});
    EXPECT_TRUE(run.Exit == 0 || (run.Exit == 1 && !run.Err.empty())) << run.Exit << run.Err;
}

}  // namespace
