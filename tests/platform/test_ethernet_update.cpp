#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>

#include <pugixml.hpp>

#include "common/UComon_Files.h"
#include "common/UComon_Xml.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"
#include "support/Test_Temp_Dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum TKind { Firmware, Configuration };

// A folder holding a copy of the update tool with a firmware file and a valid bank.bin beside it.
class Update_Folder {
public:
    Update_Folder()
    {
        tool_ = Join_Path(dir_.Path(), "Ethernet_Update");
        fs::copy_file(ETHERNET_UPDATE_PATH, tool_);
        fs::permissions(tool_, fs::perms::owner_all);
        Force_Dirs(Join_Path(dir_.Path(), "MASTER"));
        Force_Dirs(Join_Path(Join_Path(dir_.Path(), "P"), "bin"));
        EXPECT_EQ(Write_File_Atomic(Firmware_File(), std::string(1000, '\x5A')), std::nullopt);
        Write_Bank(Bank_Image());
    }
    const std::string& Dir() const { return dir_.Path(); }
    std::string Firmware_File() const { return Join_Path(Join_Path(dir_.Path(), "MASTER"), "Vez40210.sim"); }
    std::string Bank_File() const { return Join_Path(Join_Path(Join_Path(dir_.Path(), "P"), "bin"), "bank.bin"); }
    std::string Job_File() const { return Join_Path(dir_.Path(), "Ethernet_Update.xml"); }

    static std::string Bank_Image()
    {
        std::string bytes(3584, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
        uint32_t sum = 0;
        for (size_t i = 0; i < 2044; ++i) sum += static_cast<uint8_t>(bytes[i]);
        for (size_t i = 0; i < 4; ++i) bytes[2044 + i] = static_cast<char>(sum >> (8 * i));
        return bytes;
    }
    void Write_Bank(const std::string& bytes) const { EXPECT_EQ(Write_File_Atomic(Bank_File(), bytes), std::nullopt); }

    // The job as the configurator writes it, operations in the order given.
    void Write_Job(pugi::xml_document& doc, const std::vector<TKind>& kinds) const
    {
        pugi::xml_node root = doc.append_child("Ethernet_Update");
        auto leaf = [](pugi::xml_node parent, const char* name, const std::string& text) { parent.append_child(name).text().set(text.c_str()); };
        leaf(root, "Version", "1000");
        leaf(root, "Title", "Korvane - RO40210 Ethernet Update");
        leaf(root, "IP_Address_Dev", "127.0.0.1");
        leaf(root, "Application_Port", "5000");
        leaf(root, "Boot_Port", "2008");
        leaf(root, "Boot_Port_Sec", "2007");
        leaf(root, "Address_Protection", "0x78000");
        leaf(root.append_child("Protections"), "Protection", "0x5A3");
        pugi::xml_node ops = root.append_child("Operations");
        for (size_t i = 0; i < kinds.size(); ++i) {
            const bool fw = kinds[i] == Firmware;
            pugi::xml_node op = ops.append_child("Operation");
            const std::pair<const char*, std::string> fields[] = {
                {"Ope_Protection_Enabled", ""}, {"Ope_GoToBoot_Before", "0"}, {"Ope_GoToApp_Before", "0"}, {"Ope_IP_Address", ""},
                {"Ope_Port", "2008"}, {"Ope_Port_Sec", "2007"}, {"Ope_Erase_Memory", "0"},
                {"Ope_FileName", fw ? Firmware_File() : Bank_File()}, {"Ope_Start_Address", fw ? "0x8000" : "0x68000"},
                {"Ope_Memory_Type", "0"}, {"Ope_Bank_Type", fw ? "1" : "2"}, {"Ope_Read_Back", "1"}, {"Ope_Write_CSS", fw ? "1" : "0"},
                {"Ope_Address_CSS", fw ? "0x78100" : "0x50100"}, {"Ope_Command_CSS", "0x0B"},
                {"Ope_GoToApp_After", i + 1 == kinds.size() ? "1" : "0"},
            };
            for (const auto& [name, text] : fields) leaf(op, name, text);
        }
    }

    struct TRun {
        int exit_code = -1;
        std::string out, log;
    };
    // Runs the copy from the test's own working folder, so it must find the job beside itself.
    TRun Run() const
    {
        const std::string out = Join_Path(dir_.Path(), "stdout.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string argv0 = tool_;
        char* argv[] = {argv0.data(), nullptr};
        pid_t pid = 0;
        TRun r;
        const int rc = posix_spawn(&pid, tool_.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
        r.out = Read_File(out).value_or("");
        r.log = Read_File(Join_Path(dir_.Path(), "Ethernet_Update.log")).value_or("");
        return r;
    }

private:
    TTemp_Dir dir_;
    std::string tool_;
};

pugi::xml_node Operation(pugi::xml_document& doc, int n)
{
    pugi::xml_node op = Xml_Root(doc).child("Operations").first_child();
    while (n-- > 0) op = op.next_sibling();
    return op;
}

}  // namespace

TEST(Ethernet_Update, ChecksTheJobAndTheFilesItNames)
{
    using TJob_Edit = std::function<void(pugi::xml_document&, const Update_Folder&)>;
    using TFile_Edit = std::function<void(const Update_Folder&)>;
    struct Case {
        const char* what;
        std::vector<TKind> kinds;
        TJob_Edit edit_job;    // before the job is saved
        TFile_Edit edit_files; // after it is saved
        int exit_code;
        const char* report;
    } cases[] = {
        {"firmware and configuration", {Firmware, Configuration}, nullptr, nullptr, 0, "Operation 2: configuration"},
        {"configuration alone", {Configuration}, nullptr, nullptr, 0, "3584 bytes, start address 0x68000, bank type 2, read back yes"},
        {"firmware alone", {Firmware}, nullptr, nullptr, 0, "1000 bytes, start address 0x8000, bank type 1"},
        {"broken checksum", {Configuration}, nullptr,
         [](const Update_Folder& f) {
             std::string bank = Update_Folder::Bank_Image();
             bank[100] = static_cast<char>(bank[100] + 1);
             f.Write_Bank(bank);
         },
         1, "is not the sum of bytes 0 to 2043"},
        {"short bank.bin", {Configuration}, nullptr,
         [](const Update_Folder& f) { f.Write_Bank(Update_Folder::Bank_Image().substr(0, 3583)); }, 1, "holds 3583 bytes"},
        {"missing firmware", {Firmware, Configuration}, nullptr, [](const Update_Folder& f) { fs::remove(f.Firmware_File()); }, 1,
         "Vez40210.sim does not exist"},
        {"wrong version", {Firmware}, [](pugi::xml_document& d, const Update_Folder&) { Xml_Root(d).child("Version").text().set("999"); },
         nullptr, 1, "Version must be \"1000\""},
        {"address with three parts", {Firmware},
         [](pugi::xml_document& d, const Update_Folder&) { Xml_Root(d).child("IP_Address_Dev").text().set("127.0.1"); }, nullptr, 1,
         "IP_Address_Dev"},
        {"lower-case protection", {Firmware},
         [](pugi::xml_document& d, const Update_Folder&) { Xml_Root(d).child("Protections").child("Protection").text().set("0x5a3"); },
         nullptr, 1, "Protection must be"},
        {"missing element", {Firmware}, [](pugi::xml_document& d, const Update_Folder&) { Xml_Root(d).remove_child("Boot_Port"); }, nullptr, 1,
         "Ethernet_Update must hold"},
        {"attribute", {Firmware}, [](pugi::xml_document& d, const Update_Folder&) { Xml_Root(d).child("Title").append_attribute("x") = "1"; },
         nullptr, 1, "has attributes"},
        {"back to the application before the last operation", {Firmware, Configuration},
         [](pugi::xml_document& d, const Update_Folder&) { Operation(d, 0).child("Ope_GoToApp_After").text().set("1"); }, nullptr, 1,
         "operation 1: Ope_GoToApp_After"},
        {"configuration before firmware", {Configuration, Firmware}, nullptr, nullptr, 1, "the firmware comes first"},
        {"three operations", {Firmware, Configuration, Configuration}, nullptr, nullptr, 1, "one or two Operation elements"},
        {"files swapped", {Firmware},
         [](pugi::xml_document& d, const Update_Folder& f) { Operation(d, 0).child("Ope_FileName").text().set(f.Bank_File().c_str()); },
         nullptr, 1, "must be called Vez40210.sim"},
        {"configuration's CSS write", {Configuration},
         [](pugi::xml_document& d, const Update_Folder&) { Operation(d, 0).child("Ope_Write_CSS").text().set("1"); }, nullptr, 1,
         "Ope_Write_CSS must be \"0\""},
        {"no job", {Firmware}, nullptr, [](const Update_Folder& f) { fs::remove(f.Job_File()); }, 1, "does not exist"},
        {"malformed job", {Firmware}, nullptr,
         [](const Update_Folder& f) { EXPECT_EQ(Write_File_Atomic(f.Job_File(), "<Ethernet_Update><Version>"), std::nullopt); }, 1,
         "Ethernet_Update.xml: "},
    };
    for (const Case& c : cases) {
        Update_Folder folder;
        pugi::xml_document doc;
        folder.Write_Job(doc, c.kinds);
        if (c.edit_job) c.edit_job(doc, folder);
        ASSERT_EQ(Save_Xml(doc, folder.Job_File()), std::nullopt);
        if (c.edit_files) c.edit_files(folder);
        const Update_Folder::TRun run = folder.Run();
        EXPECT_EQ(run.exit_code, c.exit_code) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.report), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.log, run.out) << c.what;
        if (c.exit_code == 0) {
            EXPECT_NE(run.out.find("Target: 127.0.0.1"), std::string::npos) << c.what;
        }
    }
}

// What the configurator itself writes, for every option, must pass the tool's checks.
TEST(Ethernet_Update, AcceptsTheJobAndImageTheConfiguratorWrites)
{
    Update_Folder folder;
    TWorkspace ws;
    ws.Work_Dir = folder.Dir();
    ws.Master_Dir = Join_Path(folder.Dir(), "MASTER");
    ws.Project_Dir = Join_Path(folder.Dir(), "P");
    ws.File_ParGen = Join_Path(ws.Project_Dir, "ParGen.xml");
    ws.File_NMEA_Access = Join_Path(ws.Project_Dir, "NMEA_0183_Set_Access.xml");
    Write_Test_File(ws.File_ParGen, "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE></Par_Gen>");
    Write_Test_File(ws.File_NMEA_Access, "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" "
                                         "Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>");
    const TBank_Build bank = Build_Bank_Image(ws);
    ASSERT_EQ(Write_Project_Bank_File(ws, bank.Bytes), std::nullopt);
    ASSERT_EQ(Bank_File_Path(ws), folder.Bank_File());

    struct Case {
        TUpdate_Option option;
        bool read_back;
        const char* report;
    } cases[] = {
        {TUpdate_Option::Firmware_And_Configuration, true, "Operation 2: configuration"},
        {TUpdate_Option::Firmware, false, "bank type 1, read back no"},
        {TUpdate_Option::Configuration, true, "Operation 1: configuration"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Write_Update_Job(ws, {"127.0.0.1", c.option, c.read_back}, folder.Job_File()), std::nullopt);
        const Update_Folder::TRun run = folder.Run();
        EXPECT_EQ(run.exit_code, 0) << run.out;
        EXPECT_NE(run.out.find(c.report), std::string::npos) << run.out;
    }
}
