// The program-wide record of folders, the active configuration and the preferences.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

// The program-wide record of folders, the active configuration and the preferences.
struct TWorkspace {
    std::string Project_Name;
    std::string Project_Dir;
    std::string Projects_Dir;
    std::string Exe_Dir;
    // The folder of Tessel.xml, MASTER, PROJECTS, LANGUAGE and the update job: Exe_Dir for a writable
    // portable copy, else the user's data folder (UComon_Workspace_Place.h).
    std::string Work_Dir;
    // Language files and pictures that came with the programs; those in Language_Dir of the same name win.
    std::string Shipped_Language_Dir;
    std::string Update_Tool;
    std::string Master_Dir;
    std::string Language_Dir;
    std::string Window_Title;
    std::string SW_Code;
    std::string SW_Desc;
    std::string Last_IP_Address;
    int Update_Option = 0;
    bool Read_Back = true;
    std::string Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;
    std::string File_ParGen;
    std::string File_NMEA_Access;
};
