// Tests of the main window's output steps: the bank and the update window, the GSDML file, their notes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "device/Boot_Test_Support.h"
#include "outputs/Outputs_Test_Support.h"
#include "device/UBoot.h"
#include "outputs/UProfinetFileName.h"
#include "support/Main_Window_Bench.h"

namespace {

// The main window on configuration P, with the GSDML and update windows wired in.
class Main_Window_Steps : public testing::Test, protected TMain_Window_Bench {
protected:
    TFake_Time Time;
    TScripted_Echo Echo{Time, {Answered}};
    TFake_Launcher Launcher;
    TFProfinetFileName File_Name{W, Lang, Box};
    TFBoot Boot{W, Lang, {Echo, Time, Time, Time, Box, Launcher, Shower}};

    void SetUp() override
    {
        ASSERT_TRUE(Force_Dirs(Join_Path(Exe / "PROJECTS", "P")));
        Write_Test_File(Exe / "Tessel.xml", "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
        Main.FormCreate(Exe.Path());
        ASSERT_EQ(W.Project_Name, "P");
        File_Name.FormCreate({2024, 3, 5});
        Main.Profinet_File_Name = &File_Name;
        Main.Boot = &Boot;
        Boot.Form_Type = 0;
    }
    std::string Bin() const { return Join_Path(W.Project_Dir, "bin"); }
    std::string Bank() const { return Join_Path(Bin(), "bank.bin"); }
};

}  // namespace

TEST_F(Main_Window_Steps, UpdateDeviceWritesBankBinThenOpensTheUpdateWindow)
{
    ASSERT_FALSE(Dir_Exists(Bin()));
    Main.Btn_Click(&Main.Btn_CreateBin);
    EXPECT_TRUE(Box.Errors.empty());
    EXPECT_EQ(Read_File(Bank()).value_or("").size(), 3584u);
    EXPECT_EQ(Shower.Shown, std::vector<TWindow_Id>{TWindow_Id::Boot});
    EXPECT_EQ(Boot.Form_Type, 1);
}

TEST_F(Main_Window_Steps, UpdateDeviceStopsOnAnErrorBox)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool bank_kept;
    } cases[] = {
        {"bin cannot be made", [this] { Write_Test_File(Bin(), "a file where the folder belongs"); }, false},
        {"malformed ParGen.xml",
         [this] {
             ASSERT_TRUE(Force_Dirs(Bin()));
             Write_Test_File(Bank(), "old");
             Write_Test_File(W.File_ParGen, "<Par_Gen>");
         },
         true},
        {"access root without NMEA_Listener",
         [this] {
             ASSERT_TRUE(Force_Dirs(Bin()));
             Write_Test_File(Bank(), "old");
             Write_Test_File(W.File_NMEA_Access, "<NMEA_0183/>");
         },
         true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(To_Path(W.Project_Dir));
        ASSERT_TRUE(Force_Dirs(W.Project_Dir));
        c.arrange();
        Box.Errors.clear();
        Shower.Shown.clear();
        Main.Update_Device();
        EXPECT_EQ(Box.Errors.size(), 1u) << c.what;
        EXPECT_TRUE(Shower.Shown.empty()) << c.what;
        if (c.bank_kept) {
            EXPECT_EQ(Read_File(Bank()), "old") << c.what;
        }
    }
}

TEST_F(Main_Window_Steps, ProfinetXmlWritesTheComposedNameIntoTheChosenFolder)
{
    Shower.Script[TWindow_Id::Profinet_File_Name] = [this] {
        File_Name.E_XML_User.Caption = "abc";
        File_Name.Btn_OK_Click();
        return File_Name.Modal_Result;
    };
    Save_Dialog.Answer = Join_Path(Exe.Path(), "ignored.xml");
    Main.Btn_Click(&Main.Btn_PROFINET_XML);
    ASSERT_EQ(Save_Dialog.Requests.size(), 1u);
    EXPECT_EQ(Save_Dialog.Requests[0].File_Name, "GSDML-V2.31-Korvane-RA40210_abc-20240305.xml");
    EXPECT_TRUE(File_Exists(Join_Path(Exe.Path(), "GSDML-V2.31-Korvane-RA40210_abc-20240305.xml")));
    EXPECT_TRUE(Box.Errors.empty());

    Shower.Script[TWindow_Id::Profinet_File_Name] = [] { return TModal_Result::Cancel; };
    Main.PROFINET_XML();
    EXPECT_EQ(Save_Dialog.Requests.size(), 1u);
}

TEST_F(Main_Window_Steps, OutputsSayWhereTheyWroteUntilTheNextStep)
{
    Shower.Script[TWindow_Id::Profinet_File_Name] = [this] {
        File_Name.Btn_OK_Click();
        return File_Name.Modal_Result;
    };
    const std::string gsdml = Join_Path(Exe.Path(), "GSDML-V2.31-Korvane-RA40210-20240305.xml");
    const std::string map = Join_Path(Exe.Path(), "map.csv");
    Save_Dialog.Answer = gsdml;
    Main.Btn_Click(&Main.Btn_PROFINET_XML);
    EXPECT_EQ(Main.L_Status.Caption, "File written: " + gsdml);
    Main.Btn_Click(&Main.Btn_Info);  // not a step: the line stays
    EXPECT_EQ(Main.L_Status.Caption, "File written: " + gsdml);
    Main.Btn_Click(&Main.Btn_Prm_Gen);
    EXPECT_EQ(Main.L_Status.Caption, "");

    Save_Dialog.Answer = Join_Path(Exe.Path(), "map");
    Main.Btn_Click(&Main.Btn_PROFINET_Map);
    EXPECT_EQ(Main.L_Status.Caption, "File written: " + map);
    // Nothing written (the user declined to replace the file): nothing said.
    Box.Answers = {TAnswer::No};
    Main.Btn_Click(&Main.Btn_PROFINET_Map);
    EXPECT_EQ(Main.L_Status.Caption, "");
    Save_Dialog.Answer = std::nullopt;
    Main.Btn_Click(&Main.Btn_PROFINET_XML);
    EXPECT_EQ(Main.L_Status.Caption, "");
    EXPECT_TRUE(Box.Errors.empty());
}
