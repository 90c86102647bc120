// The update job that the configurator writes beside the tool, read and checked before anything is sent.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

enum class TOperation_Kind { Firmware, Configuration };

struct TJob_Operation {
    TOperation_Kind Kind = TOperation_Kind::Firmware;
    std::string Target;  // Ope_IP_Address, else the job's IP_Address_Dev
    uint16_t Port = 0, Port_Sec = 0;
    std::string File;
    uint32_t Start_Address = 0;
    uint32_t Memory_Type = 0;
    bool Erase = false;
    bool Read_Back = false;
    bool Write_Css = false;
    uint32_t Css_Address = 0;
    uint32_t Css_Command = 0;
    bool GoToApp_After = false;
    std::string Read_To;  // a read (job Version 1001): the file the region goes to; empty for a write
    std::vector<uint8_t> Bytes;  // the file, once Load_Job_Files has read it
};

struct TUpdate_Job_File {
    std::string Target;
    uint16_t Application_Port = 0, Boot_Port = 0, Boot_Port_Sec = 0;
    std::string Protection;
    uint32_t Address_Protection = 0;
    std::vector<TJob_Operation> Operations;
};

const char* Kind_Name(TOperation_Kind kind);

// The reason when the text is no job of the configurator's form. Nesting of any depth is walked
// without recursion.
TResult<> Parse_Update_Job(std::string_view xml, TUpdate_Job_File& job);
// Reads the file at path, then parses it.
TResult<> Read_Update_Job(const std::string& path, TUpdate_Job_File& job);
// Reads each operation's file and checks it (a configuration image must be sound).
TResult<> Load_Job_Files(TUpdate_Job_File& job);
