// The update job file: its elements in order, how the tool checks each and the texts the configurator
// writes. The configurator's writer and the update tool's reader both walk these tables.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once

// The job's file in the workspace, and the update tool's report beside it.
inline constexpr const char* Update_Job_File_Name = "Ethernet_Update.xml";
inline constexpr const char* Update_Log_File_Name = "Ethernet_Update.log";

inline constexpr const char* Job_Root_Element = "Ethernet_Update";
inline constexpr const char* Job_Protection_Element = "Protection";  // the one child of Protections
inline constexpr const char* Job_Operation_Element = "Operation";  // each child of Operations
inline constexpr const char* Job_Write_Version = "1000";
// A read job: its one operation names, in one more element at its end, the file the region goes to.
inline constexpr const char* Job_Read_Version = "1001";
inline constexpr const char* Job_Read_To_Element = "Ope_Read_To";

// The files an operation sends, by their names.
inline constexpr const char* Firmware_File_Name = "Vez40210.sim";
inline constexpr const char* Bank_File_Name = "bank.bin";

// The root's children; a text left empty is the job's own.
enum class TJob_Field { Version, Title, IP_Address_Dev, Application_Port, Boot_Port, Boot_Port_Sec, Address_Protection, Protections, Operations };
struct TJob_Element {
    const char* Name;
    TJob_Field Field;
    const char* Text = "";
};
inline constexpr TJob_Element Job_Elements[] = {
    {"Version", TJob_Field::Version},
    {"Title", TJob_Field::Title, "Korvane - RO40210 Ethernet Update"},
    {"IP_Address_Dev", TJob_Field::IP_Address_Dev},
    {"Application_Port", TJob_Field::Application_Port},
    {"Boot_Port", TJob_Field::Boot_Port, "2008"},
    {"Boot_Port_Sec", TJob_Field::Boot_Port_Sec, "2007"},
    {"Address_Protection", TJob_Field::Address_Protection, "0x78000"},
    {"Protections", TJob_Field::Protections},
    {"Operations", TJob_Field::Operations},
};

// The children of one Operation; the file name, Read_Back and GoToApp_After are the job's own.
enum class TOpe_Field {
    Protection_Enabled, GoToBoot_Before, GoToApp_Before, IP_Address, Port, Port_Sec, Erase_Memory, File_Name,
    Start_Address, Memory_Type, Bank_Type, Read_Back, Write_CSS, Address_CSS, Command_CSS, GoToApp_After,
};
// How the tool checks an element's text.
enum class TOpe_Check { Fixed, Flag, Port, Number, Byte, Address_Or_Empty, File, Bank };
// The texts written in the firmware and in the configuration operation.
struct TOpe_Element {
    const char* Name;
    TOpe_Field Field;
    TOpe_Check Check;
    const char* Firmware;
    const char* Configuration;
};
inline constexpr TOpe_Element Job_Operation_Elements[] = {
    {"Ope_Protection_Enabled", TOpe_Field::Protection_Enabled, TOpe_Check::Fixed, "", ""},
    {"Ope_GoToBoot_Before", TOpe_Field::GoToBoot_Before, TOpe_Check::Flag, "0", "0"},
    {"Ope_GoToApp_Before", TOpe_Field::GoToApp_Before, TOpe_Check::Flag, "0", "0"},
    {"Ope_IP_Address", TOpe_Field::IP_Address, TOpe_Check::Address_Or_Empty, "", ""},
    {"Ope_Port", TOpe_Field::Port, TOpe_Check::Port, "2008", "2008"},
    {"Ope_Port_Sec", TOpe_Field::Port_Sec, TOpe_Check::Port, "2007", "2007"},
    {"Ope_Erase_Memory", TOpe_Field::Erase_Memory, TOpe_Check::Flag, "0", "0"},
    {"Ope_FileName", TOpe_Field::File_Name, TOpe_Check::File, "", ""},
    {"Ope_Start_Address", TOpe_Field::Start_Address, TOpe_Check::Number, "0x8000", "0x68000"},
    {"Ope_Memory_Type", TOpe_Field::Memory_Type, TOpe_Check::Number, "0", "0"},
    {"Ope_Bank_Type", TOpe_Field::Bank_Type, TOpe_Check::Bank, "1", "2"},
    {"Ope_Read_Back", TOpe_Field::Read_Back, TOpe_Check::Flag, "", ""},
    {"Ope_Write_CSS", TOpe_Field::Write_CSS, TOpe_Check::Flag, "1", "0"},
    {"Ope_Address_CSS", TOpe_Field::Address_CSS, TOpe_Check::Number, "0x78100", "0x50100"},
    {"Ope_Command_CSS", TOpe_Field::Command_CSS, TOpe_Check::Byte, "0x0B", "0x0B"},
    {"Ope_GoToApp_After", TOpe_Field::GoToApp_After, TOpe_Check::Flag, "", ""},
};

// The element of the field.
constexpr const TOpe_Element& Job_Operation_Field(TOpe_Field field)
{
    for (const TOpe_Element& e : Job_Operation_Elements)
        if (e.Field == field) return e;
    return Job_Operation_Elements[0];
}
