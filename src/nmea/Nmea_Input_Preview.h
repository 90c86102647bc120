// What the PLC will see: the PROFINET input data as the image lays it out, field by field, with the raw text
// last received for each field.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Project_Files.h"

// Why a row of the sentence table gives no bytes.
enum class TNo_Bytes_Reason { None, No_ParGen, Port_Disabled, Not_Offered, Row_Limit };
// no_pargen, port_disabled, not_offered, row_limit; empty for None.
const char* No_Bytes_Word(TNo_Bytes_Reason reason);

// One enabled row of the sentence table.
struct TPreview_Row {
    int Row = 0;                 // among the file's rows, from 0
    std::string Sentence;        // as the row names it
    std::string Channel;         // as the row names it
    int First_Byte = -1, Last_Byte = -1;  // -1 when it gives no bytes
    TNo_Bytes_Reason Reason = TNo_Bytes_Reason::None;
};

// Where the raw text of a field comes from.
enum class TRaw_Source { Received, Not_Received, Unknown_Field };

// The bytes of one field of a stored row, or the unused bytes at the end of its sentence.
struct TPreview_Field {
    int Row = 0;                 // the row's place in Rows
    int First_Byte = 0, Last_Byte = 0;
    std::string Sentence;        // the catalogue's name
    std::string Field;           // the catalogue's description, empty for the unused bytes
    std::string Kind;            // "[decimal]", "[floating point]" ... as the description ends
    bool Unused = false;
    TRaw_Source Source = TRaw_Source::Not_Received;
    std::string Raw;             // when Received: the text of the field in the last sound line
    bool Past_Data_Size = false; // some of its bytes lie at or past the data size
    bool Overlap = false;        // another field claims some of its bytes
};

struct TInput_Preview {
    std::optional<std::string> Error;  // a project file that is not well-formed
    bool Has_ParGen = false;
    int Data_Size = 0;                 // PROFINET_NUM_BYTES as the image takes it: 0 without ParGen.xml
    int Used_Bytes = 0;                // the bytes the stored rows take
    std::vector<TPreview_Row> Rows;
    std::vector<TPreview_Field> Fields;
};

// The fields of the last sound line of a sentence number on a channel (0..2), if one arrived.
using TLast_Fields = std::function<std::optional<std::string>(int number, int channel)>;

TInput_Preview Build_Input_Preview(const TProject_Files& files, const TLast_Fields& last_fields);
