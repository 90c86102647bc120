// Serial ports through libserialport, fed by socat's ptys at line rate: lines and faults read through the
// monitor, the end of a port mid-line, and the failures of ports that cannot be opened.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/Nmea_Line_Monitor.h"
#include "platform/Serial_Port.h"
#include "support/Nmea_Test_Lines.h"
#include "support/Pty_Pair.h"

namespace {

const std::string Gga = Nmea_Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");

// Reads port into line until it ends or until lines framed lines arrived; the time is the count of reads.
TSerial_Read Read_Until(ISerial_Port& port, TLine_Monitor& line, const std::function<bool()>& done)
{
    char buffer[256];
    for (uint64_t reads = 0; reads < 600 && !done(); ++reads) {
        const TSerial_Read got = port.Read(buffer, sizeof buffer, 100);
        if (got.Ended) return got;
        line.Feed(std::string_view(buffer, got.Bytes), reads);
    }
    return {};
}

uint64_t Framed(const TLine_Monitor& line)
{
    uint64_t n = line.Statistics().Malformed();
    for (const TSentence_Stats& s : line.Statistics().Sentences()) n += s.Recent.Lines().size();
    return n;
}

TEST(Serial_Port_Pty, LinesAndFaultsAtLineRate)
{
    TPty_Pair pty;
    ASSERT_TRUE(pty.Ready()) << pty.Log();
    auto port = Open_Serial_Port(pty.Port(), TSerial_Settings{4800, TSerial_Parity::None, 1});
    ASSERT_TRUE(port) << port.error();
    TLine_Monitor line("RS232", 0);
    std::thread feeder([&] {
        pty.Write_Paced(Gga + "\r\n" + Bad_Checksum(Hdt) + "\r\n" + "\x7f\x01\x02" + Gga.substr(0, 30) + Hdt + "\r\n" + Gga + "\r\n");
    });
    Read_Until(*port.value(), line, [&] { return Framed(line) >= 6; });
    feeder.join();
    const TSentence_Stats* gga = line.Statistics().Find("GP", "GGA");
    const TSentence_Stats* hdt = line.Statistics().Find("HE", "HDT");
    ASSERT_TRUE(gga && hdt);
    EXPECT_EQ(gga->Count, 2u);
    EXPECT_EQ(gga->Malformed, 1u);  // the line cut by the restart
    EXPECT_EQ(hdt->Count, 1u);
    EXPECT_EQ(hdt->Checksum_Errors, 1u);
    EXPECT_EQ(line.Statistics().Malformed(), 1u);  // the garbage
}

TEST(Serial_Port_Pty, APortThatGoesMidLineEndsTheReadingWithAMessage)
{
    TPty_Pair pty;
    ASSERT_TRUE(pty.Ready()) << pty.Log();
    auto port = Open_Serial_Port(pty.Port(), TSerial_Settings{38400, TSerial_Parity::Even, 2});
    ASSERT_TRUE(port) << port.error();
    TLine_Monitor line("RS485 1", 1);
    TSerial_Read end;
    std::thread reader([&] { end = Read_Until(*port.value(), line, [] { return false; }); });
    pty.Write_Paced(Hdt + "\r\n" + Gga.substr(0, 20), 38400);
    EXPECT_TRUE(pty.Wait_Drained(30000)) << "unread bytes stay in the pty";
    pty.Close();
    reader.join();
    ASSERT_TRUE(end.Ended);
    EXPECT_NE(end.Message.find(pty.Port()), std::string::npos) << end.Message;
    line.Finish(1000);
    const TSentence_Stats* gga = line.Statistics().Find("GP", "GGA");
    ASSERT_NE(gga, nullptr);
    EXPECT_EQ(gga->Recent.Last().Kind, TLine_Kind::Cut);
    EXPECT_EQ(gga->Recent.Last().Text, Gga.substr(0, 20));
}

TEST(Serial_Port_Pty, PortsThatCannotBeOpenedSayWhichAndWhy)
{
    TTemp_Dir dir;
    Write_Test_File(dir / "not-a-port", "x");
    for (const std::string& name : {dir / "missing", dir / "not-a-port"}) {
        auto port = Open_Serial_Port(name, {});
        ASSERT_FALSE(port) << name;
        EXPECT_NE(port.error().find(name), std::string::npos) << port.error();
    }
}

TEST(Serial_Port_Pty, ThePortListNamesEachPortOnce)
{
    auto ports = List_Serial_Ports();
    ASSERT_TRUE(ports) << ports.error();
    for (size_t i = 1; i < ports.value().size(); ++i) EXPECT_LT(ports.value()[i - 1].Name, ports.value()[i].Name);
}

}  // namespace
