// The update and read job files for the update tool, and the firmware and device image paths.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UBoot_Job.h"

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "common/UComon_Xml.h"
#include "outputs/USaveBincc.h"

namespace {

struct TOperation {
    bool Firmware;
    std::string File_Name;
    bool GoToApp_After;  // the device goes back to its application after the last operation only
    std::string Read_To = {};  // a read: the file the region goes to
};

void Add_Text(pugi::xml_node parent, const char* name, const std::string& text)
{
    parent.append_child(name).text().set(text.c_str());
}

void Add_Operation(pugi::xml_node operations, const TOperation& op, bool read_back)
{
    pugi::xml_node node = operations.append_child(Job_Operation_Element);
    for (const TOpe_Element& e : Job_Operation_Elements) {
        std::string text = op.Firmware ? e.Firmware : e.Configuration;
        if (e.Field == TOpe_Field::File_Name) text = op.File_Name;
        if (e.Field == TOpe_Field::Read_Back) text = read_back ? "1" : "0";
        if (e.Field == TOpe_Field::GoToApp_After) text = op.GoToApp_After ? "1" : "0";
        Add_Text(node, e.Name, text);
    }
    if (!op.Read_To.empty()) Add_Text(node, Job_Read_To_Element, op.Read_To);
}

// The text of a root element that holds a text.
std::string Header_Text(const TJob_Element& e, const char* version, const std::string& address)
{
    if (e.Field == TJob_Field::Version) return version;
    if (e.Field == TJob_Field::IP_Address_Dev) return address;
    if (e.Field == TJob_Field::Application_Port) return std::to_string(Device_Application_Port);
    return e.Text;
}

// The root and everything before the operations; returns the Operations element, the last.
pugi::xml_node Add_Job_Header(pugi::xml_document& doc, const char* version, const std::string& address)
{
    doc.reset();
    pugi::xml_node root = doc.append_child(Job_Root_Element);
    for (const TJob_Element& e : Job_Elements) {
        if (e.Field == TJob_Field::Operations) return root.append_child(e.Name);
        if (e.Field == TJob_Field::Protections)
            Add_Text(root.append_child(e.Name), Job_Protection_Element, Build_Settings::Protection_Code);
        else
            Add_Text(root, e.Name, Header_Text(e, version, address));
    }
    return {};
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
    pugi::xml_node operations = Add_Job_Header(doc, Job_Write_Version, job.IP_Address_Dev);
    const bool firmware_only = job.Option == TUpdate_Option::Firmware;
    if (job.Option != TUpdate_Option::Configuration)
        Add_Operation(operations, {true, Firmware_File_Path(Workspace), firmware_only}, job.Read_Back);
    if (!firmware_only) Add_Operation(operations, {false, Bank_File_Path(Workspace), true}, job.Read_Back);
}

std::string Sent_Configuration_Text(const TLang_Strings& Lang_Strings, const TWorkspace& Workspace, TUpdate_Option option)
{
    if (option == TUpdate_Option::Firmware) return "";
    return Lang_Strings[932] + Workspace.Project_Name + " (" + Workspace.Project_Dir + ")";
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
    Add_Operation(Add_Job_Header(doc, Job_Read_Version, address), {false, Bank_File_Name, true, read_to}, false);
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
