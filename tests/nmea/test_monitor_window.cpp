// The monitor window's logic with scripted ports, dialogs and clock: settings from ParGen.xml, rows while
// reading, faults shown, recording, playback at pace and fast, "Add to the sentence table", the preview tab.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "nmea/Nmea_Monitor_Window.h"
#include "nmea/test_layout_fixture.h"
#include "platform/File_Read.h"
#include "support/Nmea_Test_Lines.h"
#include "support/Test_Fakes.h"

namespace {

const std::string Gga = Nmea_Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");
const std::string Vtg = Nmea_Sentence("GPVTG,1,T,,M,0.1,N,0.2,K,A");

struct TAtomic_Clock final : IClock {
    std::atomic<uint64_t> Ms = 1000;
    uint64_t Now_Ms() override { return Ms; }
};

// Gives its pieces, then waits, or ends once told.
class TScripted_Port final : public ISerial_Port {
public:
    struct TScript {
        std::mutex Mutex;
        std::deque<std::string> Pieces;
        bool End = false;
        void Add(const std::string& piece)
        {
            std::lock_guard lock(Mutex);
            Pieces.push_back(piece);
        }
        uint64_t Idle_Reads = 0;  // reads that found nothing to give
        uint64_t Idle_Mark()
        {
            std::lock_guard lock(Mutex);
            return Idle_Reads;
        }
        // Every piece given, and the reader came back for more since mark: it has handed them over.
        bool Taken_Since(uint64_t mark)
        {
            std::lock_guard lock(Mutex);
            return Pieces.empty() && Idle_Reads > mark;
        }
    };
    explicit TScripted_Port(std::shared_ptr<TScript> script) : script_(std::move(script)) {}
    TSerial_Read Read(char* buffer, size_t capacity, int) override
    {
        {
            std::lock_guard lock(script_->Mutex);
            if (!script_->Pieces.empty()) {
                const std::string piece = script_->Pieces.front().substr(0, capacity);
                script_->Pieces.pop_front();
                std::copy(piece.begin(), piece.end(), buffer);
                return {piece.size(), false, {}};
            }
            if (script_->End) return {0, true, "ttyTEST: reading ended: gone"};
            ++script_->Idle_Reads;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return {};
    }

private:
    std::shared_ptr<TScript> script_;
};

struct TScripted_Opener final : ISerial_Opener {
    std::shared_ptr<TScripted_Port::TScript> Script = std::make_shared<TScripted_Port::TScript>();
    std::vector<std::pair<std::string, TSerial_Settings>> Opened;
    TResult<std::vector<TSerial_Port_Info>> List() override
    {
        return std::vector<TSerial_Port_Info>{{"/dev/ttyTEST0", "test adapter", {}, {}}, {"/dev/ttyTEST1", "", {}, {}}};
    }
    TResult<std::unique_ptr<ISerial_Port>> Open(const std::string& name, const TSerial_Settings& settings) override
    {
        if (name == "/dev/ttyTEST1") return Failure(name + ": cannot be opened: busy");
        Opened.emplace_back(name, settings);
        return std::unique_ptr<ISerial_Port>(std::make_unique<TScripted_Port>(Script));
    }
};

struct TKept_Adder final : ISentence_Table_Adder {
    std::vector<std::pair<std::string, std::string>> Added;
    void Add_Sentence(const std::string& sentence, const std::string& channel) override { Added.emplace_back(sentence, channel); }
};

const std::string Par_Gen = "<Par_Gen><PROFINET_NUM_BYTES>62</PROFINET_NUM_BYTES><RS232_ENABLE>1</RS232_ENABLE>"
                            "<RS232_BAUDRATE>38400</RS232_BAUDRATE><RS232_PARITY>EVEN</RS232_PARITY>"
                            "<RS232_STOP_BITS>2 bits</RS232_STOP_BITS><RS485_1_ENABLE>1</RS485_1_ENABLE></Par_Gen>";

struct Monitor_Window_Test : ::testing::Test {
    TTemp_Dir dir;
    TLang_Strings lang;
    TAtomic_Clock clock;
    TScripted_Opener opener;
    TFake_Message_Box box;
    TFake_Save_Dialog save;
    TFake_Open_Dialog open;
    TKept_Adder adder;
    std::unique_ptr<TMonitor_Window> window;

    void Open(const std::string& pargen, const std::vector<std::string>& rows)
    {
        Load_Default_Strings(lang);
        if (!pargen.empty()) Write_Test_File(dir / "ParGen.xml", pargen);
        Write_Test_File(dir / "NMEA_0183_Set_Access.xml", Access_Xml(rows));
        window = std::make_unique<TMonitor_Window>(Project_In(dir), lang, clock, opener, box, save, open, adder);
        window->FormShow();
    }
    void SetUp() override
    {
        box.Answer = TAnswer::No;
        Open(Par_Gen, {Access_Row("Y", "DBT", "", "RS232", ""), Access_Row("Y", "GGA", "", "RS232", ""),
                       Access_Row("Y", "HDT", "", "RS485 1", "")});
    }
    // Adds pieces to the port and ticks once the reader has handed them over.
    void Feed(const std::vector<std::string>& pieces)
    {
        const uint64_t mark = opener.Script->Idle_Mark();
        for (const std::string& p : pieces) opener.Script->Add(p);
        for (int i = 0; i < 60000 && !opener.Script->Taken_Since(mark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(opener.Script->Taken_Since(mark));
        window->Tick();
    }
    const TMonitor_Row_View* Row(const std::string& port, const std::string& talker, const std::string& sentence) const
    {
        for (const TMonitor_Row_View& r : window->Rows)
            if (r.Port == port && r.Talker == talker && r.Sentence == sentence) return &r;
        return nullptr;
    }
    int Row_Index(const std::string& talker, const std::string& sentence) const
    {
        for (size_t i = 0; i < window->Rows.size(); ++i)
            if (window->Rows[i].Talker == talker && window->Rows[i].Sentence == sentence) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Monitor_Window_Test, PortsTakeTheirSettingsFromParGen)
{
    const TMonitor_Port_Controls& rs232 = window->Ports[0];
    EXPECT_EQ(rs232.Lbl_Port.Caption, "RS232");
    EXPECT_EQ(rs232.Cmb_Device.Items, (std::vector<std::string>{"", "/dev/ttyTEST0", "/dev/ttyTEST1"}));
    EXPECT_EQ(rs232.Cmb_Baud.Items.at(static_cast<size_t>(rs232.Cmb_Baud.Item_Index)), "38400");
    EXPECT_EQ(rs232.Cmb_Parity.Item_Index, 2);
    EXPECT_EQ(rs232.Cmb_Stop_Bits.Item_Index, 1);
    EXPECT_FALSE(window->Lbl_No_ParGen.Visible);
    EXPECT_EQ(window->Form.Caption, lang[881]);
    EXPECT_EQ(window->Tab_Preview.Caption, "What the PLC will see");
    EXPECT_TRUE(window->Btn_Start.Enabled);
    EXPECT_FALSE(window->Btn_Stop.Enabled);
}

TEST_F(Monitor_Window_Test, RowsWhileReadingAndAnUnconfiguredSentenceAdded)
{
    window->Ports[0].Cmb_Device.Item_Index = 1;
    window->Btn_StartClick();
    ASSERT_EQ(opener.Opened.size(), 1u);
    EXPECT_EQ(opener.Opened[0].second.Baud, 38400);
    EXPECT_EQ(opener.Opened[0].second.Parity, TSerial_Parity::Even);
    EXPECT_EQ(opener.Opened[0].second.Stop_Bits, 2);
    EXPECT_FALSE(window->Btn_Start.Enabled);
    EXPECT_TRUE(window->Btn_Stop.Enabled);
    EXPECT_FALSE(window->Ports[0].Cmb_Baud.Enabled);

    clock.Ms += 250;
    Feed({Gga.substr(0, 10), Gga.substr(10) + "\r\n" + Bad_Checksum(Gga) + "\r\n" + Vtg + "\r\n" + Hdt + "\r\n\x01\r\n"});
    const TMonitor_Row_View* gga = Row("RS232", "GP", "GGA");
    ASSERT_NE(gga, nullptr);
    EXPECT_EQ(gga->Count, "1");
    EXPECT_EQ(gga->Checksum_Errors, "1");
    EXPECT_EQ(gga->State_Text, "configured, arriving");
    EXPECT_EQ(gga->Last_Line, Bad_Checksum(Gga));
    EXPECT_EQ(Row("RS232", "HE", "HDT")->State, TRow_State::Other_Port);
    EXPECT_EQ(Row("RS232", "", "DBT")->State_Text, "configured, not seen for 10 s");

    window->Select_Row(Row_Index("GP", "GGA"));
    EXPECT_EQ(window->Selected_Lines, (std::vector<std::string>{"250 ms  " + Gga, "250 ms  " + Bad_Checksum(Gga)}));
    EXPECT_FALSE(window->Btn_Add.Enabled);
    window->Select_Row(Row_Index("GP", "VTG"));
    EXPECT_TRUE(window->Btn_Add.Enabled);
    window->Btn_AddClick();
    EXPECT_EQ(adder.Added, (std::vector<std::pair<std::string, std::string>>{{"VTG", "RS232"}}));

    clock.Ms += Missing_After_Ms;
    window->Tick();
    EXPECT_EQ(Row("RS232", "GP", "GGA")->State, TRow_State::Missing);
    window->Btn_StopClick();
    EXPECT_TRUE(window->Btn_Start.Enabled);
}

TEST_F(Monitor_Window_Test, APortThatCannotOpenOrEndsIsShown)
{
    window->Ports[0].Cmb_Device.Item_Index = 1;
    window->Ports[1].Cmb_Device.Item_Index = 2;
    window->Btn_StartClick();
    ASSERT_EQ(box.Errors.size(), 1u);
    EXPECT_EQ(box.Errors[0], lang[1227] + "/dev/ttyTEST1: cannot be opened: busy");
    EXPECT_TRUE(box.Warnings.empty());
    opener.Script->Add(Gga.substr(0, 20));
    {
        std::lock_guard lock(opener.Script->Mutex);
        opener.Script->End = true;
    }
    for (int i = 0; i < 60000 && window->Btn_Stop.Enabled; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        window->Tick();
    }
    EXPECT_EQ(window->Lbl_Status.Caption, lang[1218] + "ttyTEST: reading ended: gone");
    EXPECT_TRUE(window->Btn_Start.Enabled);
    window->Select_Row(Row_Index("GP", "GGA"));
    ASSERT_EQ(window->Selected_Lines.size(), 1u);  // the line cut by the end of the port
    EXPECT_EQ(window->Selected_Lines[0], "0 ms  " + Gga.substr(0, 20));
}

TEST_F(Monitor_Window_Test, RecordingThenPlayingTheLogAtItsPaceAndFast)
{
    window->Ports[0].Cmb_Device.Item_Index = 1;
    window->Btn_StartClick();
    save.Answer = open.Answer = dir / "line.nmea";
    window->Btn_RecordClick();
    EXPECT_TRUE(window->Btn_Record.Checked);
    Feed({Gga + "\r\n"});
    clock.Ms += 1000;
    Feed({Vtg + "\r\n"});
    window->Btn_StopClick();
    EXPECT_FALSE(window->Btn_Record.Checked);
    const std::string log = Read_Regular_File(dir / "line.nmea", 1 << 20).Bytes;
    EXPECT_NE(log.find("# Port: RS232 (/dev/ttyTEST0)\r\n# Serial: 38400 8E2\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("#t 1000\r\n" + Vtg + "\r\n"), std::string::npos) << log;

    window->Chk_Realtime.Checked = true;
    window->Btn_PlayClick();
    EXPECT_EQ(Row("RS232", "GP", "GGA")->Count, "1");
    EXPECT_EQ(Row("RS232", "GP", "VTG"), nullptr);
    clock.Ms += 999;
    window->Tick();
    EXPECT_EQ(Row("RS232", "GP", "VTG"), nullptr);
    clock.Ms += 1;
    window->Tick();
    EXPECT_EQ(Row("RS232", "GP", "VTG")->State, TRow_State::Not_Configured);

    window->Chk_Realtime.Checked = false;
    window->Btn_PlayClick();
    EXPECT_EQ(Row("RS232", "GP", "VTG")->Count, "1");
    EXPECT_TRUE(box.Errors.empty());
    EXPECT_TRUE(box.Warnings.empty());
    EXPECT_TRUE(box.Informations.empty());
}

TEST_F(Monitor_Window_Test, ThePreviewTabShowsTheBytesOfTheLastSentences)
{
    open.Answer = dir / "a.log";
    Write_Test_File(dir / "a.log", "# Port: RS232\n" + Gga + "\n");
    window->Btn_PlayClick();
    ASSERT_EQ(window->Byte_Grid.size(), 65u);
    EXPECT_EQ(window->Byte_Grid[0].Row, 0);
    EXPECT_EQ(window->Byte_Grid[15].Field, -1);  // DBT's unused bytes
    EXPECT_EQ(window->Byte_Grid[15].Row, 0);
    EXPECT_EQ(window->Byte_Grid[21].Row, 1);
    EXPECT_FALSE(window->Byte_Grid[61].Past_Data_Size);
    EXPECT_TRUE(window->Byte_Grid[62].Past_Data_Size);
    const auto field = [&](const std::string& bytes) {
        for (const TPreview_Field_View& f : window->Field_Table)
            if (f.Bytes == bytes) return f;
        return TPreview_Field_View{};
    };
    EXPECT_EQ(field("0-3").Raw, "not received yet");
    EXPECT_EQ(field("15-20").Field, "(unused)");
    EXPECT_EQ(field("26").Raw, "4807.038");
    EXPECT_EQ(field("26").Kind, "[decimal]");
    EXPECT_EQ(field("60-63").Note, "past the PROFINET data size");
    EXPECT_EQ(window->Field_Header.size(), 6u);
}

struct Monitor_Window_Without_ParGen : Monitor_Window_Test {
    void SetUp() override { Open("", {Access_Row("Y", "GGA", "", "RS232", "")}); }
};

TEST_F(Monitor_Window_Without_ParGen, TheWindowSaysSo)
{
    EXPECT_TRUE(window->Lbl_No_ParGen.Visible);
    EXPECT_EQ(window->Lbl_No_ParGen.Caption, lang[897]);
    ASSERT_EQ(window->Field_Table.size(), 1u);
    EXPECT_EQ(window->Field_Table[0].Note, "no bytes: no ParGen.xml");
    EXPECT_TRUE(window->Byte_Grid.empty());
}

}  // namespace
