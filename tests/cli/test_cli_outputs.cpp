// Tests of the ro40210 outputs: the bank, the GSDML file, the job file, their checks and refusals.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/UComon_Text.h"
#include "outputs/Outputs_Test_Support.h"
#include "outputs/UProfinetFileName.h"
#include "support/Cli_Runner.h"

namespace {

class Cli_Outputs : public testing::Test {
protected:
    TTemp_Dir w;
    std::string project = Join_Path(w / "PROJECTS", "P");
    void SetUp() override { ASSERT_TRUE(Force_Dirs(project)); }
    void ParGen(const std::string& xml) { Write_Test_File(Join_Path(project, "ParGen.xml"), xml); }
    // Runs ro40210 on configuration P of the workspace.
    TCli_Run Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--project", "P"});
        return Run_Cli(w.Path(), args);
    }
};

}  // namespace

TEST_F(Cli_Outputs, BankIntoTheProjectsBinFolderOrAFile)
{
    ParGen(ParGen_Xml({{"RS232_ENABLE", "1"}}));
    Write_Test_File(Join_Path(project, "NMEA_0183_Set_Access.xml"), Access_File_Xml({Row_Xml("Y", "GGA", "RS232")}));
    const std::string bank = Join_Path(Join_Path(project, "bin"), "bank.bin");
    TCli_Run r = Run({"bank"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, bank + "\n");
    std::string bytes = Read_File(bank).value_or("");
    ASSERT_EQ(bytes.size(), 3584u);
    EXPECT_EQ(bytes[0x25C], 1);

    r = Run({"bank", "-o", w / "copy.bin"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(Read_File(w / "copy.bin"), bytes);
}

TEST_F(Cli_Outputs, BankRefusals)
{
    EXPECT_EQ(Run({"bank", "-x"}).Exit, 2);
    EXPECT_EQ(Run({"bank", "-o"}).Exit, 2);
    ParGen("<Par_Gen><RS232_ENABLE>1</Par_Gen>");
    TCli_Run r = Run({"bank"});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Err.find("ParGen.xml"), std::string::npos) << r.Err;
    EXPECT_FALSE(File_Exists(Join_Path(Join_Path(project, "bin"), "bank.bin")));
}

// What the windows refuse to save never goes out: a name of station holding ESC, which would reach the
// device and every terminal that shows it.
TEST_F(Cli_Outputs, OutputsRunTheChecksFirst)
{
    ParGen("<Par_Gen><PROFINET_NAME_STATION>plc&#27;[2J</PROFINET_NAME_STATION></Par_Gen>");
    const std::vector<std::string> cases[] = {
        {"bank"}, {"bank", "-o", w / "copy.bin"}, {"gsdml", "-o", w.Path()}, {"map", "-o", w / "map.csv"},
        {"job", "--ip", "127.0.0.2", "-o", w / "job.xml"},
    };
    const std::vector<std::string> workspace_folders = {"LANGUAGE", "MASTER", "PROJECTS"};
    for (const std::vector<std::string>& args : cases) {
        const TCli_Run r = Run(args);
        EXPECT_EQ(r.Exit, 1) << args[0];
        EXPECT_EQ(r.Err, "This text holds a character that cannot be saved: PROFINET_NAME_STATION\n") << args[0];
        EXPECT_EQ(Names_In(w.Path()), workspace_folders) << args[0];
        EXPECT_EQ(Names_In(project), (std::vector<std::string>{"ParGen.xml"})) << args[0];
    }
}

// What killed writers left goes from the workspace's own folders at the next run, and from a folder a user
// names for an output when it is written there and the writer no longer runs; other programs' files of
// similar names stay everywhere.
TEST_F(Cli_Outputs, DebrisGoesOnlyFromTheWorkspacesOwnFoldersAndWhereADeadWriterLeftIt)
{
    const std::string bin = Join_Path(project, "bin"), out = w / "out", other = w / "other";
    for (const std::string& folder : {bin, out, other}) ASSERT_TRUE(Force_Dirs(folder));
    // A process id no system gives out: the writer is surely gone.
    const std::string ours = ".ParGen.xml.ro40210-tmp-999999999-7", theirs = ".notes.tmp2024";
    for (const std::string& folder : {w.Path(), w / "PROJECTS", project, bin, out, other})
        for (const std::string& name : {theirs, ours}) Write_Test_File(Join_Path(folder, name), "half");
    const TCli_Run r = Run({"bank", "-o", Join_Path(out, "copy.bin")});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    for (const std::string& folder : {w.Path(), w / "PROJECTS", project, bin, out}) {
        EXPECT_FALSE(File_Exists(Join_Path(folder, ours))) << folder;
        EXPECT_TRUE(File_Exists(Join_Path(folder, theirs))) << folder;
    }
    EXPECT_EQ(Names_In(out), (std::vector<std::string>{theirs, "copy.bin"}));
    EXPECT_EQ(Names_In(other), (std::vector<std::string>{ours, theirs})) << "a folder not written is not swept";
}

TEST_F(Cli_Outputs, GsdmlNamedAsTheWindowComposesIt)
{
    ParGen(ParGen_Xml({{"PROFINET_NAME_STATION", "st1"}}));
    const std::string before = GSDML_Name_Date_Part(Today_Local());
    TCli_Run r = Run({"gsdml", "--user-part", "abc"});
    TCli_Run o = Run({"gsdml", "-o", w.Path()});
    const std::string after = GSDML_Name_Date_Part(Today_Local());
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(o.Exit, 0) << o.Err;
    const std::string name = "GSDML-V2.31-Korvane-RA40210_abc";
    EXPECT_TRUE(r.Out == Join_Path(project, name + before) + "\n" || r.Out == Join_Path(project, name + after) + "\n") << r.Out;
    std::string path = r.Out.substr(0, r.Out.size() - 1);
    EXPECT_NE(Read_File(path).value_or("").find("DNS_CompatibleName=\"st1\""), std::string::npos);
    EXPECT_TRUE(Starts_With(o.Out, Join_Path(w.Path(), "GSDML-V2.31-Korvane-RA40210-"))) << o.Out;
    EXPECT_TRUE(File_Exists(o.Out.substr(0, o.Out.size() - 1)));
    EXPECT_EQ(Run({"gsdml", "-o", w / "missing"}).Exit, 1);

    // A user part that would make another file name is refused as the window refuses it.
    const TCli_Run refused = Run({"gsdml", "--user-part", "x\n/../y"});
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Err, "Error! Name project is not valid\n");
    EXPECT_EQ(refused.Out, "");
}

TEST_F(Cli_Outputs, JobFileBesideTheWorkspaceOrNamed)
{
    TCli_Run r = Run({"job", "--ip", " 127.0.0.1 ", "--option", "2", "--read-back", "0"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, w / "Ethernet_Update.xml\n");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((w / "Ethernet_Update.xml").c_str()));
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.child_value("IP_Address_Dev"), "127.0.0.1");
    pugi::xml_node op = root.child("Operations").child("Operation");
    EXPECT_STREQ(op.child_value("Ope_FileName"), Join_Path(Join_Path(project, "bin"), "bank.bin").c_str());
    EXPECT_STREQ(op.child_value("Ope_Read_Back"), "0");
    EXPECT_FALSE(op.next_sibling("Operation"));

    r = Run({"job", "--ip", "127.0.0.2", "-o", w / "j.xml"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    ASSERT_TRUE(doc.load_file((w / "j.xml").c_str()));
    EXPECT_EQ(doc.document_element().child("Operations").select_nodes("Operation").size(), 2u);
}

// The tool runs from its own folder: a workspace named relative to ours still gives it absolute file names.
TEST_F(Cli_Outputs, JobFromARelativeWorkspaceNamesAbsoluteFiles)
{
    std::error_code ec;
    const std::string relative = From_Path(std::filesystem::relative(To_Path(w.Path()), ec));
    // Under Wine the temporary folder may lie on another drive than the working folder: no relative name reaches it.
    if (relative.empty()) GTEST_SKIP() << "no relative name leads from the working folder to " << w.Path();
    ASSERT_FALSE(To_Path(relative).is_absolute());
    const TCli_Run r = Run_Cli(relative, {"--project", "P", "job", "--ip", "127.0.0.1"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((w / "Ethernet_Update.xml").c_str()));
    pugi::xml_node ops = doc.document_element().child("Operations");
    EXPECT_STREQ(ops.first_child().child_value("Ope_FileName"), Join_Path(w / "MASTER", "Vez40210.sim").c_str());
    EXPECT_STREQ(ops.last_child().child_value("Ope_FileName"), Join_Path(Join_Path(project, "bin"), "bank.bin").c_str());
}

TEST_F(Cli_Outputs, JobRefusals)
{
    const std::vector<std::vector<std::string>> refused = {
        {"job"}, {"job", "--ip", "1.2.3"}, {"job", "--ip", "1.2.3.999"}, {"job", "--ip", "127.0.0.1", "--option", "3"},
        {"job", "--ip", "127.0.0.1", "--read-back", "yes"}, {"job", "--ip", "127.0.0.1", "--port", "1"},
    };
    for (const auto& args : refused) EXPECT_EQ(Run(args).Exit, 2) << args.back();
    EXPECT_FALSE(File_Exists(w / "Ethernet_Update.xml"));
}

// The GSDML file is made of ParGen.xml alone: a sentence table that the other outputs refuse does not stop it,
// while what ParGen.xml's own checks refuse does.
TEST_F(Cli_Outputs, GsdmlTakesOnlyParGenAndItsChecks)
{
    ParGen(ParGen_Xml({{"PROFINET_NAME_STATION", "st2"}, {"RS232_ENABLE", "1"}}));
    Write_Test_File(Join_Path(project, "NMEA_0183_Set_Access.xml"), "<NMEA_0183><NMEA_Listener>");
    const TCli_Run bank = Run({"bank", "-o", w / "b.bin"});
    EXPECT_EQ(bank.Exit, 1);
    EXPECT_NE(bank.Err.find("NMEA_0183_Set_Access.xml"), std::string::npos) << bank.Err;
    const TCli_Run gsdml = Run({"gsdml", "-o", w.Path()});
    ASSERT_EQ(gsdml.Exit, 0) << gsdml.Err;
    EXPECT_EQ(gsdml.Err, "");
    EXPECT_NE(Read_File(gsdml.Out.substr(0, gsdml.Out.size() - 1)).value_or("").find("DNS_CompatibleName=\"st2\""), std::string::npos);

    ParGen(ParGen_Xml({{"PROFINET_IP1", "300"}}));
    const TCli_Run refused = Run({"gsdml", "-o", w / "none"});
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_NE(refused.Err, "");
}
