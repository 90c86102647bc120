// The whole program without a toolkit: start-up, a configuration made, a step run, a language change, close.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UProgram.h"
#include "common/UComon_Files.h"
#include "device/Boot_Test_Support.h"
#include "support/Fake_Network.h"
#include "support/Test_Fakes.h"
#include "support/Test_Temp_Dir.h"

namespace {

struct Program : testing::Test {
    TTemp_Dir Exe;
    TFake_Message_Box Box;
    TFake_Save_Dialog Save_Dialog;
    TFake_Open_Dialog Open_Dialog;
    TFake_Browser Browser;
    TFake_Http Http;
    TFake_Time Time;
    TScripted_Echo Echo{Time, {Answered}};
    TFake_Launcher Launcher;
    TFake_Network Network{Time};
    std::unique_ptr<TProgram> P;

    void Start()
    {
        P = std::make_unique<TProgram>(Exe.Path(), TProgram_Services{Box, Save_Dialog, Open_Dialog, Browser, Http, Echo, Time, Time,
                                                                     Time, Launcher, Network, Time},
                                       "127.0.0.1:9");
    }
    std::string Read(const std::string& path) { return Read_File(path).value_or(""); }
};

// Each window's caption (the main window's first step label), as its Set_Lang leaves it.
std::string Caption_Of(TProgram& p, TWindow_Id id)
{
    switch (id) {
    case TWindow_Id::Main: return p.Main.L_Begin.Caption;
    case TWindow_Id::New_Project: return p.New_Project.Form.Caption;
    case TWindow_Id::Open_Conf: return p.Open_Conf.Form.Caption;
    case TWindow_Id::Soft_Options: return p.Soft_Options.Form.Caption;
    case TWindow_Id::About: return p.About.Form.Caption;
    case TWindow_Id::ParGen: return p.ParGen.Form.Caption;
    case TWindow_Id::NMEA_0183_Set_Access: return p.Set_Access.Form.Caption;
    case TWindow_Id::Profinet_File_Name: return p.Profinet_File_Name.Form.Caption;
    case TWindow_Id::Boot: return p.Boot.Form.Caption;
    case TWindow_Id::Device_Search: return p.Device_Search.Form.Caption;
    case TWindow_Id::Device_Assign: return p.Device_Assign.Form.Caption;
    case TWindow_Id::Plan: return p.Plan.Form.Caption;
    }
    return {};
}

}  // namespace

TEST_F(Program, StartsEveryWindowInOrderInAnEmptyFolder)
{
    Start();
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(Dir_Exists(Exe / folder)) << folder;
    std::vector<TWindow_Id> order;
    for (const TProgram_Window& w : P->Windows) order.push_back(w.Id);
    using enum TWindow_Id;
    EXPECT_EQ(order, (std::vector<TWindow_Id>{Main, New_Project, Open_Conf, Soft_Options, About, ParGen,
                                              NMEA_0183_Set_Access, Profinet_File_Name, Boot, Device_Search, Device_Assign, Plan}));
    // Each later window was created after the main window had filled the workspace and the text table.
    EXPECT_EQ(P->Main.L_Name_Conf.Caption, "None Configuration Opened ");
    EXPECT_EQ(P->New_Project.L_SW_Code.Caption, "RO40210");
    EXPECT_EQ(P->ParGen.Form.Caption, P->Lang_Strings[400]);
    EXPECT_EQ(P->Profinet_File_Name.Form.Caption, P->Lang_Strings[700]);
    EXPECT_EQ(P->About.Form.Caption, "About...");
    EXPECT_EQ(P->Boot.Form.Caption, "");  // the update window takes its texts when shown
    EXPECT_FALSE(P->Main.Timer_Update.Enabled);
    // A window the toolkit did not bind cannot be shown.
    EXPECT_EQ(P->Show_Modal(TWindow_Id::About), TModal_Result::None);
}

TEST_F(Program, MakesAConfigurationRunsAStepChangesLanguageAndSavesOnClose)
{
    Start();
    P->Window(TWindow_Id::New_Project).Show_Modal = [this] {
        P->New_Project.FormShow();
        P->New_Project.E_New_Proj.Caption = "Plant A";
        P->New_Project.Btn_OKClick();
        return P->New_Project.Modal_Result;
    };
    P->Window(TWindow_Id::ParGen).Show_Modal = [this] {
        P->ParGen.FormShow();
        P->ParGen.Btn_OKClick();
        return P->ParGen.Modal_Result;
    };
    P->Main.Btn_Click(&P->Main.Btn_New);
    EXPECT_EQ(P->Workspace.Project_Name, "Plant A");
    EXPECT_EQ(P->Main.L_Name_Conf_L2.Caption, "Plant A");
    // Kept at once, so that ro40210 works on the configuration the window shows while it is open.
    EXPECT_NE(Read(Exe / "Tessel.xml").find("<projectname>Plant A</projectname>"), std::string::npos);

    P->Main.Btn_Click(&P->Main.Btn_Prm_Gen);
    EXPECT_TRUE(File_Exists(P->Workspace.File_ParGen));
    Save_Dialog.Answer = Exe / "map.csv";
    P->Main.Btn_Click(&P->Main.Btn_PROFINET_Map);
    EXPECT_TRUE(File_Exists(Exe / "map.csv"));
    EXPECT_TRUE(Box.Errors.empty()) << Box.Errors.front();

    // The language is picked in the options window: every window's texts follow, in the fixed order.
    std::vector<std::pair<TWindow_Id, std::string>> changed;
    for (TProgram_Window& w : P->Windows)
        w.Texts_Changed = [this, &changed, id = w.Id] { changed.emplace_back(id, Caption_Of(*P, id)); };
    P->Window(TWindow_Id::Soft_Options).Show_Modal = [this] {
        P->Soft_Options.FormShow();
        P->Soft_Options.LangClick(2);  // the slots list the language files by name: English first
        P->Soft_Options.Btn_OKClick();
        return P->Soft_Options.Modal_Result;
    };
    Exe.Write("LANGUAGE/English.lng", "");
    Exe.Write("LANGUAGE/Italiano.lng", "STR0 = Inizio\nSTR100 = Nuova\nSTR200 = Apri\nSTR300 = Opzioni\n"
                                       "STR400 = Comunicazione\nSTR600 = Frasi\nSTR700 = Nome\nSTR802 = Aggiorna\n"
                                       "STR850 = Convertitori\nSTR869 = Assegna\nSTR991 = Piano\n");
    P->Main.Btn_Click(&P->Main.Btn_Opz);
    using enum TWindow_Id;
    EXPECT_EQ(changed, (std::vector<std::pair<TWindow_Id, std::string>>{
                           {Main, "Inizio"}, {New_Project, "Nuova"}, {Open_Conf, "Apri"}, {Soft_Options, "Opzioni"},
                           {ParGen, "Comunicazione"}, {NMEA_0183_Set_Access, "Frasi"}, {Profinet_File_Name, "Nome"},
                           {Boot, "Aggiorna"}, {Device_Search, "Convertitori"}, {Device_Assign, "Assegna"}, {Plan, "Piano"}}));
    EXPECT_NE(Read(Exe / "Tessel.xml").find("<language>Italiano</language>"), std::string::npos);  // saved on OK

    // What ro40210 writes meanwhile stays: the close changes only what the window changed since.
    Exe.Write("Tessel.xml", "<Conf_Settings><lastproj><projectname>Other</projectname></lastproj>"
                            "<lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    P->Workspace.Double_Click_Auto_Size = true;
    P->Close();
    const std::string settings = Read(Exe / "Tessel.xml");
    EXPECT_NE(settings.find("<projectname>Other</projectname>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<language>Italiano</language>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<Double_Click_Auto_Size>1</Double_Click_Auto_Size>"), std::string::npos) << settings;
}

// The active configuration and each remembered value reach Tessel.xml when they change, not only at the end:
// an opened configuration, the update window's address.
TEST_F(Program, OpenedConfigurationAndTheUpdateAddressAreKeptAtOnce)
{
    ASSERT_TRUE(Force_Dirs(Exe / "PROJECTS/B/bin"));
    Start();
    P->Window(TWindow_Id::Open_Conf).Show_Modal = [this] {
        P->Open_Conf.Name_Conf = "B";
        return TModal_Result::OK;
    };
    P->Main.Btn_Click(&P->Main.Btn_Open);
    EXPECT_NE(Read(Exe / "Tessel.xml").find("<projectname>B</projectname>"), std::string::npos) << Read(Exe / "Tessel.xml");
    P->Window(TWindow_Id::Boot).Show_Modal = [this] {
        P->Workspace.Last_IP_Address = "127.0.0.9";
        return TModal_Result::Cancel;
    };
    P->Main.Btn_Click(&P->Main.Btn_CreateBin);
    EXPECT_NE(Read(Exe / "Tessel.xml").find("<ipaddress>127.0.0.9</ipaddress>"), std::string::npos) << Read(Exe / "Tessel.xml");
    EXPECT_TRUE(Box.Errors.empty());
}
