// The update window's read of the device: the comparison it shows and the configuration it can make.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "device/Boot_Test_Support.h"
#include "device/UBoot.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"
#include "device/Window_Test.h"

namespace {

class Boot_Read : public TWindow_Test {
protected:
    TTemp_Dir made;
    TFake_Launcher launcher;
    TFake_Modal_Shower shower;
    TScripted_Echo echo{time, {Answered}};
    TFBoot boot{ws, texts, TBoot_Services{echo, time, time, time, boxes, launcher, shower}};

    void SetUp() override
    {
        ws.Last_IP_Address = "127.0.0.1";
        Write_Test_File(ws.File_ParGen, ParGen_Xml({{"RS232_ENABLE", "1"}, {"PROFINET_NAME_STATION", "here"}}));
        Write_Test_File(ws.File_NMEA_Access, Access_File_Xml({Row_Xml("Y", "GGA", "RS232")}));
        boot.FormShow();
    }
    // The tool's run: it ends with exit and leaves bytes where the job told it to.
    void Device_Holds(const std::vector<uint8_t>& bytes, int exit = 0)
    {
        launcher.Run = [this, bytes, exit] {
            pugi::xml_document job;
            EXPECT_TRUE(job.load_file((dir / Update_Job_File_Name).c_str()));
            const std::string target = job.select_node("//Ope_Read_To").node().text().get();
            EXPECT_EQ(target, Device_Image_Path(ws));
            EXPECT_EQ(std::string(job.select_node("//Version").node().text().get()), "1001");
            Write_Test_File(target, std::string(bytes.begin(), bytes.end()));
            return exit;
        };
    }
    std::vector<uint8_t> Bank() const { return Build_Bank_Image(ws).Bytes; }
};

// The image with its byte sum written anew.
std::vector<uint8_t> Resummed(std::vector<uint8_t> bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += bytes[i];
    for (size_t i = 0; i < 4; ++i) bytes[0x7FC + i] = static_cast<uint8_t>(sum >> (8 * i));
    return bytes;
}

}  // namespace

// The good outcome is an information; differences are a table under the window's labels, the two sides named.
TEST_F(Boot_Read, TellsWhetherTheDeviceHoldsThisConfiguration)
{
    const std::vector<uint8_t> ours = Bank();
    ASSERT_EQ(Resummed(ours), ours);
    std::vector<uint8_t> other = ours;
    other[0x050] = 'H';  // name of station "Here"
    other[0x074] = 9;    // PROFINET data size, little-endian
    other[0x075] = 0;
    other = Resummed(other);
    const std::string our_size = std::to_string(ours[0x074] | ours[0x075] << 8);
    std::vector<uint8_t> bad_sum = ours;
    bad_sum[0x7FC] ^= 1;
    struct Case {
        const char* what;
        std::vector<uint8_t> held;
        int exit;
        std::vector<std::string> informations, warnings;
        TText_Table table;  // of the warning
        bool can_import;
        const char* error = "";  // what the error box names; empty: no box
    } cases[] = {
        {"the same", ours, 0, {"The device holds this configuration."}, {}, {}, true},
        {"another",
         other,
         0,
         {},
         {"The device holds another configuration:"},
         {{"Setting", "this configuration", "the device"},
          {"PROFINET Name of Station", "here", "Here"},
          {"PROFINET Number Bytes", our_size, "9"}},
         true},
        {"the tool failed", ours, 1, {}, {}, {}, false},
        {"a short image", std::vector<uint8_t>(100, 1), 0, {}, {}, {}, false, "the image holds 100 bytes"},
        {"a wrong sum", bad_sum, 0, {}, {}, {}, false, "is not the sum of bytes"},
    };
    for (const Case& c : cases) {
        boxes = TFake_Message_Box{};
        Device_Holds(c.held, c.exit);
        boot.Btn_ReadClick();
        EXPECT_EQ(boxes.Informations, c.informations) << c.what;
        EXPECT_EQ(boxes.Warnings, c.warnings) << c.what;
        if (!c.table.empty()) {
            ASSERT_EQ(boxes.Tables.size(), 1u) << c.what;
            // The checksum differs too; the fields the window has no label for keep their own words.
            TText_Table shown = boxes.Tables[0];
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back()[0], "Checksum") << c.what;
            shown.pop_back();
            EXPECT_EQ(shown, c.table) << c.what;
        }
        EXPECT_EQ(boot.Btn_New_From_Device.Enabled, c.can_import) << c.what;
        EXPECT_TRUE(boot.Btn_Read.Enabled) << c.what;
        if (*c.error) {
            ASSERT_EQ(boxes.Errors.size(), 1u) << c.what;
            EXPECT_NE(boxes.Errors[0].find(c.error), std::string::npos) << c.what << ": " << boxes.Errors[0];
        } else {
            EXPECT_TRUE(boxes.Errors.empty()) << c.what;
        }
    }
}

// After a read as after an update, the result line is the tool's: an update's red line does not stay.
TEST_F(Boot_Read, TheResultLineFollowsTheRead)
{
    const std::string log = dir.Write("Ethernet_Update.log", "Result: operation 1 (configuration) failed: no answer\n");
    launcher.Exit = 1;
    boot.CB_Update_Options.Item_Index = 2;
    boot.Btn_UpdateClick();
    ASSERT_FALSE(boot.Result_Ok);
    ASSERT_EQ(boot.L_Result.Caption, "Result: operation 1 (configuration) failed: no answer");
    const std::vector<uint8_t> bank = Bank();
    launcher.Run = [&] {
        EXPECT_EQ(boot.L_Result.Caption, "");  // not while the read runs
        Write_Test_File(Device_Image_Path(ws), std::string(bank.begin(), bank.end()));
        dir.Write("Ethernet_Update.log", "Read: 2048 bytes\nResult: the read succeeded\n");
        return 0;
    };
    boot.Btn_ReadClick();
    EXPECT_EQ(boot.L_Result.Caption, "Result: the read succeeded");
    EXPECT_EQ(boot.L_Result.Hint, log);
    EXPECT_TRUE(boot.Result_Ok);
}

TEST_F(Boot_Read, NewConfigurationFromDeviceBuildsTheImageItRead)
{
    std::vector<uint8_t> held = Bank();
    Device_Holds(held);
    boot.Btn_ReadClick();
    // The new-configuration window makes the folder and makes it the active one.
    TWorkspace& w = ws;
    shower.Script[TWindow_Id::New_Project] = [&] {
        w.Project_Dir = made.Path();
        w.File_ParGen = made / "ParGen.xml";
        w.File_NMEA_Access = made / "NMEA_0183_Set_Access.xml";
        return TModal_Result::OK;
    };
    boot.Btn_New_From_DeviceClick();
    EXPECT_EQ(Build_Bank_Image(ws).Bytes, held);
    EXPECT_EQ(Read_File(made / "bin/bank.bin"), std::string(held.begin(), held.end()));  // what an update from here sends
    EXPECT_EQ(boxes.Informations, std::vector<std::string>{"The device holds this configuration."});
    ASSERT_EQ(boxes.Warnings.size(), 1u);
    EXPECT_EQ(boxes.Warnings[0].rfind("Not stored in the device, set to defaults: Eth_Conn_*, ", 0), 0u) << boxes.Warnings[0];

    // Without a read in this showing, or when the window is cancelled, nothing is made.
    boot.FormShow();
    EXPECT_FALSE(boot.Btn_New_From_Device.Enabled);
    boot.Btn_New_From_DeviceClick();
    EXPECT_EQ(shower.Shown.size(), 1u);
}
