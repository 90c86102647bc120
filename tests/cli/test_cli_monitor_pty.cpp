// ro40210 monitor on ptys: socat's fed at line rate by the test with faults and closed mid-line, and gpsd's own
// feeder replaying the log the monitor recorded. Linux only.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/test_layout_fixture.h"
#include "support/Cli_Runner.h"
#include "support/Nmea_Test_Lines.h"
#include "support/Pty_Pair.h"

namespace {

const std::string Gga = Nmea_Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");
const std::string Par_Gen = "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><RS232_BAUDRATE>4800</RS232_BAUDRATE></Par_Gen>";
const std::string Gga_Hdt_Vtg = Access_Xml({Access_Row("Y", "GGA", "", "RS232", ""), Access_Row("Y", "HDT", "", "RS232", ""),
                                            Access_Row("Y", "VTG", "", "RS232", "")});

// The one line of output that is the JSON object.
std::string Json_Line(const std::string& out)
{
    const size_t at = out.find("\n{") != std::string::npos ? out.find("\n{") + 1 : out.rfind('{', 0);
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

std::string Row_Json(const char* talker, const char* sentence, int count, int checksum_errors)
{
    return "{\"port\":\"RS232\",\"talker\":\"" + std::string(talker) + "\",\"sentence\":\"" + sentence +
           "\",\"count\":" + std::to_string(count) + ",\"checksum_errors\":" + std::to_string(checksum_errors) + ",\"rate\":";
}

// Runs ro40210 monitor on port (of the configuration in ws) while feed writes to it; the output, both streams.
struct TPort_Run {
    int Exit;
    std::string Out;
};
TPort_Run Monitor_Port(const TTemp_Dir& ws, const std::string& port, const std::vector<std::string>& extra,
                       const std::function<void(pid_t)>& feed)
{
    std::vector<std::string> argv = {RO40210_CLI_PATH, "--workspace", ws.Path(), "--project", "P", "monitor",
                                     "--port", port, "--as", "RS232", "--json"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    TChild_Process cli(argv, ws / "out.txt");
    EXPECT_TRUE(Wait_Opened_By(cli.Pid(), port, 30000)) << cli.Output();
    feed(cli.Pid());
    return {cli.Wait(60000), cli.Output()};
}

TEST(Cli_Monitor, APtyAtLineRateWithFaultsRecordedAndReplayedByGpsd)
{
    TTemp_Dir ws;
    Make_Cli_Project(ws.Path(), Par_Gen, Gga_Hdt_Vtg);
    TPty_Pair pty;
    ASSERT_TRUE(pty.Ready()) << pty.Log();
    const TPort_Run run = Monitor_Port(ws, pty.Port(), {"--record", ws / "line.nmea"}, [&](pid_t) {
        pty.Write_Paced(Gga + "\r\n" + Bad_Checksum(Hdt) + "\r\n\x01\x02\xfe" + Gga.substr(0, 33) + Hdt + "\r\n" + Gga +
                        "\r\n" + Gga.substr(0, 12));
        EXPECT_TRUE(pty.Wait_Drained(30000));
        pty.Close();
    });
    EXPECT_EQ(run.Exit, 1) << run.Out;  // VTG never came, and a checksum failed
    EXPECT_NE(run.Out.find("reading ended"), std::string::npos) << run.Out;
    const std::string json = Json_Line(run.Out);
    EXPECT_EQ(json.rfind("{\"sentences\":[", 0), 0u) << json;
    EXPECT_NE(json.find(Row_Json("GP", "GGA", 2, 0)), std::string::npos) << json;
    EXPECT_NE(json.find(Row_Json("HE", "HDT", 1, 1)), std::string::npos) << json;
    EXPECT_NE(json.find(Row_Json("", "VTG", 0, 0) + "0.00,\"state\":\"missing\"}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\":\"arriving\""), std::string::npos) << json;
    EXPECT_NE(json.find("],\"malformed\":1}"), std::string::npos) << json;

    const std::string log = Read_File(ws / "line.nmea").value_or("");
    EXPECT_EQ(log.rfind("# RO40210 line monitor log\r\n# Port: RS232 (" + pty.Port() + ")\r\n# Serial: 4800 8N1\r\n", 0), 0u) << log;
    for (const std::string& line : {Gga, Bad_Checksum(Hdt), std::string("# garbage: \\x01\\x02\\xFE"), Gga.substr(0, 33), Hdt})
        EXPECT_NE(log.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << log;

    // gpsd's own feeder replays the recorded log through a pty of its making.
    const std::string feeder = ws / "feeder.py";
    Write_Test_File(feeder, R"(import fcntl, os, struct, sys, termios, time
import gps.fake
load = gps.fake.TestLoad(sys.argv[1])
pty = gps.fake.FakePTY(load)
with open(sys.argv[2] + ".part", "w") as f:
    f.write(pty.byname)
os.rename(sys.argv[2] + ".part", sys.argv[2])
while not os.path.exists(sys.argv[3]):
    time.sleep(0.01)
for _ in load.sentences:
    pty.feed()
quiet = 0
while quiet < 3:
    unread = struct.unpack("i", fcntl.ioctl(pty.slave_fd, termios.FIONREAD, b"\0\0\0\0"))[0]
    quiet = quiet + 1 if unread == 0 else 0
    time.sleep(0.02)
)");
    TChild_Process gpsd_feeder({"/usr/bin/python3", feeder, ws / "line.nmea", ws / "pty-name", ws / "go"}, ws / "feeder.txt");
    std::string name;
    for (int i = 0; i < 3000 && (name = Read_File(ws / "pty-name").value_or("")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(name.empty()) << gpsd_feeder.Output();
    const TPort_Run replay = Monitor_Port(ws, name, {}, [&](pid_t) {
        Write_Test_File(ws / "go", "");
        EXPECT_EQ(gpsd_feeder.Wait(60000), 0) << gpsd_feeder.Output();
    });
    // gpsd's feeder passes on the lines its own reader takes for sound: the GGA lines at least.
    EXPECT_NE(Json_Line(replay.Out).find(Row_Json("GP", "GGA", 2, 0)), std::string::npos) << replay.Out;
}

}  // namespace
