// The serial-port bits, the access table's rows and the layout of the sentences in the image.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Project_Files.h"
#include "common/UComon_Workspace.h"
#include "common/UComon_Xml.h"

// Serial-port bits, as the image stores them and as the access table allows channels.
inline constexpr int Port_RS232 = 1;
inline constexpr int Port_RS485_1 = 2;
inline constexpr int Port_RS485_2 = 4;

// The channel code (0 RS232, 1 RS485 1, 2 RS485 2) of a stored channel text as the image reads it, or -1 when
// the text is none of them or its port is not among port_bits.
int Channel_Code(const std::string& stored, int port_bits);
inline constexpr int All_Port_Bits = Port_RS232 | Port_RS485_1 | Port_RS485_2;

// One row of NMEA_0183_Set_Access.xml with its attribute texts as stored (a missing attribute is empty,
// except Enable, whose absence Has_Enable tells).
struct TAccess_Row {
    bool Has_Enable = false;
    std::string Enable;
    std::string Sentence;
    std::string Index;
    std::string Serial_Channel;
    std::string Mnemonic;

    bool operator==(const TAccess_Row&) const = default;
};

// The attributes of a row element, in the order the file writes them, and the text each holds.
struct TAccess_Row_Attribute {
    const char* Name;
    std::string TAccess_Row::* Text;
};
inline constexpr TAccess_Row_Attribute Access_Row_Attributes[] = {
    {"Enable", &TAccess_Row::Enable},
    {"Sentence", &TAccess_Row::Sentence},
    {"Index", &TAccess_Row::Index},
    {"Serial_Channel", &TAccess_Row::Serial_Channel},
    {"Mnemonic", &TAccess_Row::Mnemonic},
};

struct TAccess_File {
    TXml_Load Load;                // Missing, Ok or Error (malformed, or no NMEA_Listener under the root)
    std::vector<TAccess_Row> Rows;  // the element children of NMEA_Listener, in document order
};
// Reads no more than max_rows rows: the readers stop at the rows they use.
TAccess_File Read_Access_File(const std::string& path, size_t max_rows = SIZE_MAX);
// The same from the access file already loaded.
TAccess_File Read_Access_File(const TProject_Files& files, size_t max_rows);

// The enabled-port bits as the image reads ParGen.xml: a port counts only when its enable element is
// exactly "1"; a missing or malformed file enables none.
int Image_Port_Bits(const TProject_Files& files);
// The same bits from the root of a ParGen.xml already loaded.
int Image_Port_Bits(pugi::xml_node pargen_root);

// One sentence that the device will take, in the order it stores them.
struct TLayout_Entry {
    int Row = 0;              // position of the row among the file's rows, from 0
    int Sentence_Number = 0;  // 1..67
    int Byte_Position = 0;    // sum of the Size of the entries before it
    int Channel_Code = 0;     // 0 RS232, 1 RS485 1, 2 RS485 2
    int Index = 0;            // Index value for sentences 34 and 35, else 0
};

// The device's sentence table holds this many entries; later entries never reach it.
inline constexpr int Stored_Sentence_Entries = 128;

struct TSentence_Layout {
    std::vector<TLayout_Entry> Entries;  // at most Stored_Sentence_Entries
    int Total_Bytes = 0;                 // the byte position after the last entry
};

// What the device will take from these rows with these enabled ports: the first storable rows, up to
// the size of its sentence table.
TSentence_Layout Compute_Sentence_Layout(const std::vector<TAccess_Row>& rows, int port_bits);

// The rows of the access file up to the last one the device stores, and the layout they give: a long file is
// read only as far as the device's sentence table reaches.
struct TStored_Rows {
    TAccess_File Access;
    TSentence_Layout Layout;
};
TStored_Rows Read_Stored_Rows(const TProject_Files& files, int port_bits);

// The layout of the open configuration as the image takes it: ports from File_ParGen, rows from
// File_NMEA_Access. Error holds the reader's text when either file is malformed (ParGen.xml first).
struct TProject_Layout {
    std::optional<std::string> Error;
    TAccess_File Access;  // the rows up to the last one stored
    TSentence_Layout Layout;
};
TProject_Layout Read_Project_Layout(const TProject_Files& files);
TProject_Layout Read_Project_Layout(const TWorkspace& ws);
