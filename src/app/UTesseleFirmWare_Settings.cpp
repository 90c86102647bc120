// The settings file Tessel.xml: its stored values, their defaults, its reading and its writing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UTesseleFirmWare_Settings.h"

#include "common/UComon_Files.h"

namespace {

// One stored value: its group and element, and the Workspace field it belongs to (text or flag).
struct TSetting {
    const char* Group;
    const char* Element;
    std::string TWorkspace::* Text;
    bool TWorkspace::* Flag;
    const char* Default;  // text values only; flags default to false
};

// In the order they are written.
const TSetting Settings[] = {
    {"lastproj", "projectname", &TWorkspace::Project_Name, nullptr, ""},
    {"lastipadd", "ipaddress", &TWorkspace::Last_IP_Address, nullptr, "192.168.2.205"},
    {"lastlang", "language", &TWorkspace::Language, nullptr, "English"},
    {"lastinternet", "enable_internet", nullptr, &TWorkspace::Enable_Internet, nullptr},
    {"lastinternet", "enable_update", nullptr, &TWorkspace::Enable_Update, nullptr},
    {"lastinternet", "enable_jump_field_tables", nullptr, &TWorkspace::Enable_Jump_Field_Tables, nullptr},
    {"lastinternet", "Double_Click_Auto_Size", nullptr, &TWorkspace::Double_Click_Auto_Size, nullptr},
};

void Set_Default(const TSetting& s, TWorkspace& w)
{
    if (s.Text) w.*s.Text = s.Default;
    else w.*s.Flag = false;
}

void Set_Value(const TSetting& s, const std::string& text, TWorkspace& w)
{
    if (s.Text) w.*s.Text = text;
    else w.*s.Flag = text == "1";
}

std::string Value_Text(const TSetting& s, const TWorkspace& w)
{
    if (s.Text) return w.*s.Text;
    return w.*s.Flag ? "1" : "0";
}

}  // namespace

std::string Settings_File_Path(const TWorkspace& Workspace) { return Join_Path(Workspace.Work_Dir, Settings_File_Name); }

TXml_Load Read_Setting_File(const std::string& path, TWorkspace& Workspace)
{
    for (const TSetting& s : Settings) Set_Default(s, Workspace);
    Workspace.Project_Dir.clear();
    pugi::xml_document doc;
    TXml_Load load = Load_Xml(path, doc);
    if (load.status != TXml_Load::Ok) return load;
    const pugi::xml_node root = Xml_Root(doc);
    for (const TSetting& s : Settings)
        if (std::optional<std::string> text = Xml_Child_Text(root.child(s.Group), s.Element))
            Set_Value(s, *text, Workspace);
    return load;
}

bool Same_Settings(const TWorkspace& a, const TWorkspace& b)
{
    for (const TSetting& s : Settings)
        if (Value_Text(s, a) != Value_Text(s, b)) return false;
    return true;
}

TXml_Written Write_Setting_Changes(const std::string& path, const TWorkspace& before, const TWorkspace& now)
{
    TWorkspace stored = now;
    Read_Setting_File(path, stored);
    for (const TSetting& s : Settings)
        if (Value_Text(s, now) != Value_Text(s, before)) Set_Value(s, Value_Text(s, now), stored);
    return Write_Setting_File(path, stored);
}

TXml_Written Write_Setting_File(const std::string& path, const TWorkspace& Workspace)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    pugi::xml_node group;
    for (const TSetting& s : Settings) {
        if (!group || std::string(group.name()) != s.Group) group = root.append_child(s.Group);
        group.append_child(s.Element).text().set(Value_Text(s, Workspace).c_str());
    }
    return Save_Xml(doc, path);
}
