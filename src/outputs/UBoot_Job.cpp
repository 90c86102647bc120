#include "outputs/UBoot_Job.h"

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "common/UComon_Xml.h"
#include "outputs/USaveBincc.h"

namespace {

enum class TOpe_Kind { Fixed, File_Name, Read_Back, GoToApp_After };

// The children of one Operation, in order, with the texts of the firmware and the configuration operation.
struct TOpe_Element {
    const char* Name;
    TOpe_Kind Kind;
    const char* Firmware;
    const char* Configuration;
};
const TOpe_Element Operation_Elements[] = {
    {"Ope_Protection_Enabled", TOpe_Kind::Fixed, "", ""},
    {"Ope_GoToBoot_Before", TOpe_Kind::Fixed, "0", "0"},
    {"Ope_GoToApp_Before", TOpe_Kind::Fixed, "0", "0"},
    {"Ope_IP_Address", TOpe_Kind::Fixed, "", ""},
    {"Ope_Port", TOpe_Kind::Fixed, "2008", "2008"},
    {"Ope_Port_Sec", TOpe_Kind::Fixed, "2007", "2007"},
    {"Ope_Erase_Memory", TOpe_Kind::Fixed, "0", "0"},
    {"Ope_FileName", TOpe_Kind::File_Name, "", ""},
    {"Ope_Start_Address", TOpe_Kind::Fixed, "0x8000", "0x68000"},
    {"Ope_Memory_Type", TOpe_Kind::Fixed, "0", "0"},
    {"Ope_Bank_Type", TOpe_Kind::Fixed, "1", "2"},
    {"Ope_Read_Back", TOpe_Kind::Read_Back, "", ""},
    {"Ope_Write_CSS", TOpe_Kind::Fixed, "1", "0"},
    {"Ope_Address_CSS", TOpe_Kind::Fixed, "0x78100", "0x50100"},
    {"Ope_Command_CSS", TOpe_Kind::Fixed, "0x0B", "0x0B"},
    {"Ope_GoToApp_After", TOpe_Kind::GoToApp_After, "", ""},
};

struct TOperation {
    bool Firmware;
    std::string File_Name;
    bool GoToApp_After;  // the device goes back to its application after the last operation only
    std::string Read_To = {};  // a read: the file the region goes to
};

constexpr const char* Write_Job_Version = "1000";
constexpr const char* Read_Job_Version = "1001";

void Add_Text(pugi::xml_node parent, const char* name, const std::string& text)
{
    parent.append_child(name).text().set(text.c_str());
}

void Add_Operation(pugi::xml_node operations, const TOperation& op, bool read_back)
{
    pugi::xml_node node = operations.append_child("Operation");
    for (const TOpe_Element& e : Operation_Elements) {
        std::string text = op.Firmware ? e.Firmware : e.Configuration;
        if (e.Kind == TOpe_Kind::File_Name) text = op.File_Name;
        if (e.Kind == TOpe_Kind::Read_Back) text = read_back ? "1" : "0";
        if (e.Kind == TOpe_Kind::GoToApp_After) text = op.GoToApp_After ? "1" : "0";
        Add_Text(node, e.Name, text);
    }
    if (!op.Read_To.empty()) Add_Text(node, "Ope_Read_To", op.Read_To);
}

// The root and everything before the operations; returns the Operations element.
pugi::xml_node Add_Job_Header(pugi::xml_document& doc, const char* version, const std::string& address)
{
    doc.reset();
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    Add_Text(root, "Version", version);
    Add_Text(root, "Title", "Korvane - RO40210 Ethernet Update");
    Add_Text(root, "IP_Address_Dev", address);
    Add_Text(root, "Application_Port", std::to_string(Device_Application_Port));
    Add_Text(root, "Boot_Port", "2008");
    Add_Text(root, "Boot_Port_Sec", "2007");
    Add_Text(root, "Address_Protection", "0x78000");
    Add_Text(root.append_child("Protections"), "Protection", Build_Settings::Protection_Code);
    return root.append_child("Operations");
}

}  // namespace

TUpdate_Option Update_Option_From_Index(int index)
{
    if (index == static_cast<int>(TUpdate_Option::Firmware)) return TUpdate_Option::Firmware;
    if (index == static_cast<int>(TUpdate_Option::Configuration)) return TUpdate_Option::Configuration;
    return TUpdate_Option::Firmware_And_Configuration;
}

std::string Firmware_File_Path(const TWorkspace& Workspace) { return Join_Path(Workspace.Master_Dir, Firmware_File_Name); }

void Build_Update_Job(const TWorkspace& Workspace, const TUpdate_Job& job, pugi::xml_document& doc)
{
    pugi::xml_node operations = Add_Job_Header(doc, Write_Job_Version, job.IP_Address_Dev);
    const bool firmware_only = job.Option == TUpdate_Option::Firmware;
    if (job.Option != TUpdate_Option::Configuration)
        Add_Operation(operations, {true, Firmware_File_Path(Workspace), firmware_only}, job.Read_Back);
    if (!firmware_only) Add_Operation(operations, {false, Bank_File_Path(Workspace), true}, job.Read_Back);
}

TXml_Written Write_Update_Job(const TWorkspace& Workspace, const TUpdate_Job& job, const std::string& path)
{
    pugi::xml_document doc;
    Build_Update_Job(Workspace, job, doc);
    return Save_Xml(doc, path);
}

void Build_Read_Job(const std::string& address, const std::string& read_to, pugi::xml_document& doc)
{
    // The request names the configuration by its file name; nothing is read from that file.
    Add_Operation(Add_Job_Header(doc, Read_Job_Version, address), {false, Bank_File_Name, true, read_to}, false);
}

TXml_Written Write_Read_Job(const std::string& address, const std::string& read_to, const std::string& path)
{
    pugi::xml_document doc;
    Build_Read_Job(address, read_to, doc);
    return Save_Xml(doc, path);
}

std::string Device_Image_Path(const TWorkspace& Workspace)
{
    constexpr const char* Device_Image_Name = "device.bin";
    return Join_Path(Workspace.Project_Dir.empty() ? Workspace.Work_Dir : Bank_Dir(Workspace), Device_Image_Name);
}
