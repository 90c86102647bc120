// The update job: its options, the job and read-back files for the update tool, and where they go.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

#include "common/UComon_Workspace.h"
#include "common/UComon_Workspace_Place.h"
#include "common/UComon_Xml.h"
#include "formats/Update_Job_Format.h"
#include "language/ULanguage.h"

// The items of the update-options list, by index.
enum class TUpdate_Option { Firmware_And_Configuration = 0, Firmware = 1, Configuration = 2 };

// The option of a list index; an index outside the list counts as the first item.
TUpdate_Option Update_Option_From_Index(int index);

// What the update tool is asked to do.
struct TUpdate_Job {
    std::string IP_Address_Dev;  // the four address texts joined with "."
    TUpdate_Option Option = TUpdate_Option::Firmware_And_Configuration;
    bool Read_Back = true;
};

// Text 932 with the configuration that option sends, its name and folder; empty when it sends the firmware only.
std::string Sent_Configuration_Text(const TLang_Strings& Lang_Strings, const TWorkspace& Workspace, TUpdate_Option option);

// The file the firmware operation sends.
std::string Firmware_File_Path(const TWorkspace& Workspace);

// The job file's element tree (root Ethernet_Update).
void Build_Update_Job(const TWorkspace& Workspace, const TUpdate_Job& job, pugi::xml_document& doc);
// Replaces the job file at path; why not, on failure.
TXml_Written Write_Update_Job(const TWorkspace& Workspace, const TUpdate_Job& job, const std::string& path);

// A job that reads the device's configuration into the file read_to and sends the device back to its
// application (Version 1001, its operation naming the file in Ope_Read_To).
void Build_Read_Job(const std::string& address, const std::string& read_to, pugi::xml_document& doc);
TXml_Written Write_Read_Job(const std::string& address, const std::string& read_to, const std::string& path);
// Where a read from the device goes: the configuration's bin folder, or the workspace when none is open.
std::string Device_Image_Path(const TWorkspace& Workspace);
