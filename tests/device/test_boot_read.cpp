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

}  // namespace

TEST_F(Boot_Read, TellsWhetherTheDeviceHoldsThisConfiguration)
{
    std::vector<uint8_t> other = Bank();
    other[0x050] = 'H';  // name of station "Here"
    other[0x7FC] += 'H' - 'h';
    struct Case {
        const char* what;
        std::vector<uint8_t> held;
        int exit;
        std::vector<std::string> warnings;
        bool can_import;
    } cases[] = {
        {"the same", Bank(), 0, {"The device holds this configuration."}, true},
        {"another", other, 0, {"The device holds another configuration:\nPROFINET_Name_Of_Station: here / Here\nChecksum: "}, true},
        {"the tool failed", Bank(), 1, {}, false},
        {"no sound image", std::vector<uint8_t>(100, 1), 0, {}, false},
    };
    for (const Case& c : cases) {
        boxes.Warnings.clear();
        Device_Holds(c.held, c.exit);
        boot.Btn_ReadClick();
        ASSERT_EQ(boxes.Warnings.size(), c.warnings.size()) << c.what;
        for (size_t i = 0; i < c.warnings.size(); ++i) EXPECT_EQ(boxes.Warnings[i].rfind(c.warnings[i], 0), 0u) << c.what << ": " << boxes.Warnings[i];
        EXPECT_EQ(boot.Btn_New_From_Device.Enabled, c.can_import) << c.what;
        EXPECT_TRUE(boot.Btn_Read.Enabled) << c.what;
    }
    EXPECT_TRUE(boxes.Errors.empty());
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
    ASSERT_EQ(boxes.Warnings.size(), 2u);
    EXPECT_EQ(boxes.Warnings[1].rfind("Not stored in the device, set to defaults: Eth_Conn_*, ", 0), 0u) << boxes.Warnings[1];

    // Without a read in this showing, or when the window is cancelled, nothing is made.
    boot.FormShow();
    EXPECT_FALSE(boot.Btn_New_From_Device.Enabled);
    boot.Btn_New_From_DeviceClick();
    EXPECT_EQ(shower.Shown.size(), 1u);
}
