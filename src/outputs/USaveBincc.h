// bank.bin: the device's configuration record, its fields and the sentence table, and their writing.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Workspace.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "platform/Result.h"

// The device's configuration record and the sentence table behind it, as written to bank.bin.
inline constexpr size_t Bank_Image_Size = 0x800;
inline constexpr size_t Bank_Entry_Size = 12;
inline constexpr size_t Bank_Table_Entries = Stored_Sentence_Entries;
inline constexpr size_t Bank_File_Size = Bank_Image_Size + Bank_Table_Entries * Bank_Entry_Size;
// The device's application port: stored in the image and named in the update job.
inline constexpr uint32_t Device_Application_Port = 5000;

// One little-endian unsigned field (or a run of Count equal fields) at a fixed offset.
struct TBank_Field {
    uint16_t Offset;
    uint8_t Width;  // bytes per element: 1, 2 or 4
    uint8_t Count = 1;
};

// A record of fixed size whose fields are written through TBank_Field.
template <size_t N>
struct TBank_Bytes {
    std::array<uint8_t, N> Bytes{};
    void Put(const TBank_Field& f, uint32_t value, size_t element = 0)
    {
        size_t at = f.Offset + element * f.Width;
        for (size_t b = 0; b < f.Width; ++b) Bytes[at + b] = static_cast<uint8_t>(value >> (8 * b));
    }
};
using TBank_Image = TBank_Bytes<Bank_Image_Size>;
using TBank_Entry = TBank_Bytes<Bank_Entry_Size>;
// Unused entries stay all zero.
struct TBank_Sentence_Table {
    std::array<TBank_Entry, Bank_Table_Entries> Entries{};
};

// Load tells a malformed project file (status Error, with the reader's text); Bytes then stays empty.
struct TBank_Build {
    TXml_Load Load;
    std::vector<uint8_t> Bytes;  // Bank_File_Size bytes: the record, then the table
};

// Builds the image from the workspace's ParGen.xml and NMEA_0183_Set_Access.xml.
TBank_Build Build_Bank_Image(const TWorkspace& Workspace);
// The same from the project files already loaded.
TBank_Build Build_Bank_Image(const TProject_Files& files);
// The project's "bin" folder and its bank.bin.
std::string Bank_Dir(const TWorkspace& Workspace);
std::string Bank_File_Path(const TWorkspace& Workspace);
// Replaces the file atomically; the system's message on failure.
TResult<> Write_Bank_File(const std::string& path, const std::vector<uint8_t>& bytes);
// Writes the project's bank.bin, making its bin folder first when it is missing.
TResult<> Write_Project_Bank_File(const TWorkspace& Workspace, const std::vector<uint8_t>& bytes);
