// A plan row's image through the one image builder, from the configuration's files with the row's values.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Plan_Image.h"

#include "common/UComon_Project_Files.h"

namespace {

// The elements a plan row sets; the rest of ParGen.xml stays as the configuration has it.
constexpr const char* Row_Elements[] = {
    "PROFINET_IP1", "PROFINET_IP2", "PROFINET_IP3", "PROFINET_IP4", "PROFINET_SM1", "PROFINET_SM2", "PROFINET_SM3",
    "PROFINET_SM4", "PROFINET_GAT1", "PROFINET_GAT2", "PROFINET_GAT3", "PROFINET_GAT4", "PROFINET_EN_GAT", "PROFINET_NAME_STATION",
};

void Set_Child_Text(pugi::xml_node root, const char* name, const std::string& text)
{
    pugi::xml_node child = root.child(name);
    if (!child) child = root.append_child(name);
    child.remove_children();
    child.text().set(text.c_str());
}

}  // namespace

TBank_Build Build_Plan_Image(const TWorkspace& config, const TPlan_Target& target)
{
    TProject_Files files(config);
    if (files.ParGen_Load.status != TXml_Load::Ok) return Build_Bank_Image(files);
    pugi::xml_node root = Xml_Root(files.ParGen);
    TComm_Settings settings = Read_ParGen(root);
    Put_Target(settings, target);
    for (const char* name : Row_Elements) Set_Child_Text(root, name, Element_Text(settings, *Find_ParGen_Element(name)));
    return Build_Bank_Image(files);
}
