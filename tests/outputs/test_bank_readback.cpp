// An image read back: decoded field by field, turned into project files that build it again, compared.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "outputs/Outputs_Test_Support.h"
#include "outputs/UBank_Compare.h"
#include "outputs/UBank_Import.h"
#include "outputs/UBank_Inspect.h"
#include "outputs/USaveBincc.h"

namespace {

using TElements = std::vector<std::pair<std::string, std::string>>;

struct TConfiguration {
    const char* what;
    TElements pargen;          // empty: no ParGen.xml
    std::vector<std::string> rows;
    std::vector<std::string> not_stored;  // among what the import names
};

std::vector<uint8_t> Bank_Of(const TTemp_Dir& dir, const TConfiguration& c)
{
    TWorkspace ws = Project_Workspace(dir);
    if (!c.pargen.empty()) Write_Test_File(ws.File_ParGen, ParGen_Xml(c.pargen));
    Write_Test_File(ws.File_NMEA_Access, Access_File_Xml(c.rows));
    const TBank_Build b = Build_Bank_Image(ws);
    EXPECT_EQ(b.Load.status == TXml_Load::Error, false) << b.Load.error;
    return b.Bytes;
}

const TElements All_Ports = {{"RS232_ENABLE", "1"},      {"RS232_BAUDRATE", "115200"}, {"RS232_PARITY", "EVEN"},  {"RS232_STOP_BITS", "2 bits"},
                             {"RS485_1_ENABLE", "1"},    {"RS485_1_BAUDRATE", "1200"}, {"RS485_1_PARITY", "ODD"}, {"RS485_2_ENABLE", "1"},
                             {"RS485_2_BAUDRATE", "9600"}, {"RS485_2_STOP_BITS", "2 bits"}};

TElements With(TElements base, const TElements& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

}  // namespace

TEST(Bank_Readback, ImportThenBankGivesBackTheSameBytes)
{
    const TConfiguration cases[] = {
        {"no project files", {}, {}, {"Eth_Conn_*", "RS232_BAUDRATE", "RS485_2_STOP_BITS", "PROFINET_GAT1-4"}},
        {"every port, a gateway, sentences on each port",
         With(All_Ports, {{"PROFINET_IP1", "10"}, {"PROFINET_IP4", "77"}, {"PROFINET_SM3", "0"}, {"PROFINET_EN_GAT", "1"}, {"PROFINET_GAT1", "10"},
                          {"PROFINET_GAT4", "254"}, {"PROFINET_NAME_STATION", "plant-7"}, {"PROFINET_NUM_BYTES", "200"}}),
         {Row_Xml("Y", "GGA", "RS232"), Row_Xml("Y", "XDR", "RS485 / RS422", "3"), Row_Xml("Y", "$PJELA", "RS485 2", "10"), Row_Xml("Y", "RMC", "RS485 1")},
         {"Eth_Conn_*", "Mnemonic"}},
        {"rows the device never takes, a disabled port",
         {{"RS232_ENABLE", "1"}, {"RS485_1_ENABLE", "0"}, {"RS485_2_ENABLE", "0"}, {"PROFINET_NAME_STATION", "Straße-ü"}},
         {Row_Xml("N", "GGA", "RS232"), Row_Xml("Y", "BWC", "RS232"), Row_Xml("Y", "RMC", "RS485 2"), Row_Xml("Y", "VTG", "RS232"), Row_Xml("Y", "VTG", "RS232")},
         {"RS485_1_BAUDRATE", "RS485_2_PARITY", "row"}},
        {"a name that fills the field, a gateway given but off",
         With(All_Ports, {{"PROFINET_NAME_STATION", "abcdefghijklmnopq"}, {"PROFINET_EN_GAT", "0"}, {"PROFINET_GAT1", "1"}}),
         {Row_Xml("Y", "HDT", "RS485 2")},
         {"PROFINET_GAT1-4"}},
    };
    for (const TConfiguration& c : cases) {
        TTemp_Dir source, imported;
        const std::vector<uint8_t> bank = Bank_Of(source, c);
        ASSERT_TRUE(Check_Bank_Image(bank)) << c.what;
        const TBank_Import import = Import_Bank_Image(Decode_Bank_Image(bank));
        const TWorkspace ws = Project_Workspace(imported);
        ASSERT_TRUE(Write_Imported_Files(ws, import)) << c.what;
        const TBank_Build again = Build_Bank_Image(ws);
        EXPECT_EQ(again.Bytes, bank) << c.what << "\n" << Differences_Text(Compare_Bank_Images(bank, again.Bytes));
        for (const std::string& name : c.not_stored)
            EXPECT_NE(std::find(import.Not_Stored.begin(), import.Not_Stored.end(), name), import.Not_Stored.end()) << c.what << ": " << name;
        // Every name the image holds is stored as it is, a cut one too: none took a default.
        EXPECT_EQ(std::find(import.Not_Stored.begin(), import.Not_Stored.end(), "PROFINET_NAME_STATION"), import.Not_Stored.end()) << c.what;
    }
}

TEST(Bank_Readback, TheDecoderReadsTheNameAsTextAndAShortImageAsFarAsItReaches)
{
    TTemp_Dir dir;
    std::vector<uint8_t> bank = Bank_Of(dir, {"", {{"RS232_ENABLE", "1"}, {"PROFINET_NAME_STATION", "Zürich"}}, {Row_Xml("Y", "GGA", "RS232")}, {}});
    const TBank_Contents c = Decode_Bank_Image(bank);
    EXPECT_EQ(c.Station_Name, "Zürich");  // one byte 0xFC in the image
    EXPECT_EQ(bank[0x051], 0xFC);
    EXPECT_EQ(c.Entries, (std::vector<TBank_Entry_Values>{{7, 0, 0, 0}}));
    EXPECT_EQ(c.Checksum, c.Checksum_Computed);
    EXPECT_NE(Inspect_Bank_Json(bank).find("\"PROFINET_Name_Of_Station\": \"Z\\u00fcrich\""), std::string::npos) << Inspect_Bank_Json(bank);

    bank.resize(Bank_Image_Size + 6);  // the first entry cut in half
    const TBank_Contents cut = Decode_Bank_Image(bank);
    EXPECT_EQ(cut.Entry_Count, 1u);
    EXPECT_TRUE(cut.Entries.empty());
    EXPECT_EQ(Decode_Bank_Image({}).IP, (std::array<uint8_t, 4>{}));
}

// A device's image reaches the terminal as text: an ESC sequence, an OSC title change ended by BEL and the
// one-byte CSI (C1 U+009B) are printed escaped by inspect and compare alike, their JSON as \u escapes.
TEST(Bank_Readback, TextFromAnImageIsPrintedEscaped)
{
    TTemp_Dir dir;
    std::vector<uint8_t> bank = Bank_Of(dir, {"", {{"RS232_ENABLE", "1"}}, {}, {}});
    const std::vector<uint8_t> ours = bank;
    const uint8_t hostile[] = {0x1B, ']', '0', ';', 'x', 0x07, 0x9B, '2', 'J', 0x1B, '[', 'm', 0};
    for (size_t i = 0; i < sizeof hostile; ++i) bank[0x050 + i] = hostile[i];
    const std::string escaped = "\\x1B]0;x\\x07\\xC2\\x9B2J\\x1B[m";
    const auto raw_control = [](const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if ((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)) return true;
        }
        return false;
    };
    const std::string inspected = Inspect_Bank_Text(bank), compared = Differences_Text(Compare_Bank_Images(ours, bank));
    for (const std::string& text : {inspected, compared}) EXPECT_FALSE(raw_control(text)) << text;
    EXPECT_NE(inspected.find("PROFINET_Name_Of_Station: " + escaped + "\n"), std::string::npos) << inspected;
    EXPECT_NE(compared.find(" / " + escaped + "\n"), std::string::npos) << compared;
    EXPECT_FALSE(raw_control(Inspect_Bank_Json(bank)));
}

TEST(Bank_Readback, CompareNamesEachDifferingFieldWithBothValues)
{
    TTemp_Dir a, b;
    const std::vector<uint8_t> ours = Bank_Of(a, {"", {{"RS232_ENABLE", "1"}, {"PROFINET_NAME_STATION", "one"}}, {Row_Xml("Y", "GGA", "RS232")}, {}});
    const std::vector<uint8_t> theirs =
        Bank_Of(b, {"", {{"RS232_ENABLE", "1"}, {"PROFINET_NAME_STATION", "two"}}, {Row_Xml("Y", "GGA", "RS232"), Row_Xml("Y", "RMC", "RS232")}, {}});
    EXPECT_TRUE(Compare_Bank_Images(ours, ours).empty());
    EXPECT_EQ(Differences_Json({}), "{\"equal\": true, \"differences\": []}\n");
    const std::string text = Differences_Text(Compare_Bank_Images(ours, theirs));
    for (const char* line : {"PROFINET_Name_Of_Station: one / two\n", "Sentence_Count: 1 / 2\n", "Sentence_2: none / 20 RMC, port RS232, byte offset 39, index 0\n",
                             "Checksum: "})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("Sentence_1"), std::string::npos) << text;
    // A device image of the wrong size says so first.
    const std::vector<uint8_t> cut(theirs.begin(), theirs.begin() + 100);
    EXPECT_EQ(Compare_Bank_Images(ours, cut).front().Field, "Size");
}

TEST(Bank_Readback, WhatTheSettingsCannotHoldIsNamedAndTakesItsDefault)
{
    TTemp_Dir dir;
    std::vector<uint8_t> bank = Bank_Of(dir, {"", {{"RS232_ENABLE", "1"}, {"RS232_BAUDRATE", "300"}, {"PROFINET_NUM_BYTES", "-5"}}, {}, {}});
    bank[0x050] = 'a';
    bank[0x051] = 0x01;  // no XML document holds it
    bank[0x052] = 'b';
    bank[0x053] = 0;
    const TBank_Import import = Import_Bank_Image(Decode_Bank_Image(bank));
    // Not filtered into "ab": the name takes the default, and that is what the list says.
    EXPECT_EQ(import.Settings.PROFINET_NAME_STATION, TComm_Settings().PROFINET_NAME_STATION);
    EXPECT_EQ(import.Settings.RS232_BAUDRATE, 2);  // 4800
    EXPECT_EQ(import.Settings.PROFINET_NUM_BYTES, "-5");
    for (const char* name : {"PROFINET_NAME_STATION", "RS232_BAUDRATE"})
        EXPECT_NE(std::find(import.Not_Stored.begin(), import.Not_Stored.end(), name), import.Not_Stored.end()) << name;
}
