// The objects map: one line per stored field at its byte position, in the file's code page.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Objects_Map.h"

#include <charconv>
#include <string_view>

#include "common/UComon_Encoding.h"
#include "common/UComon_Files.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Layout.h"

namespace {

constexpr const char* Map_Header = "Byte; Sentence; Field; Serial; Mnemonic;";
constexpr const char* Line_End = "\r\n";
constexpr int Msg_Lossy_Rows = 43;

// The lines of one stored sentence, its fields counted from the entry's own start.
void Add_Entry_Lines(std::string& text, const TLayout_Entry& entry, const TAccess_Row& row)
{
    int position = entry.Byte_Position;
    for (const TFieldSentence& f : NMEA0183_Map()[entry.Sentence_Number - 1].Fields) {
        const std::string bytes = Byte_List(position, f.Dimension);
        for (std::string_view part : {std::string_view(bytes), std::string_view(row.Sentence),
                                      std::string_view(f.Field), std::string_view(row.Serial_Channel),
                                      std::string_view(row.Mnemonic)}) {
            text += part;
            text += ';';
        }
        text += Line_End;
        position += f.Dimension;
    }
}

}  // namespace

std::string Byte_List(int Start, int Count)
{
    std::string list;
    char number[12];
    for (int k = 0; k < Count; ++k) {
        if (k) list += '-';
        list.append(number, std::to_chars(number, number + sizeof number, Start + k).ptr);
    }
    return list;
}

TObjects_Map Compose_Objects_Map(const TWorkspace& ws)
{
    return Compose_Objects_Map(TProject_Files(ws));
}

TObjects_Map Compose_Objects_Map(const TProject_Files& files)
{
    const TProject_Layout project = Read_Project_Layout(files);
    TObjects_Map map;
    if (project.Error) {
        map.Error = project.Error;
        return map;
    }
    map.Text = std::string(Map_Header) + Line_End;
    for (const TLayout_Entry& e : project.Layout.Entries) {
        const TAccess_Row& row = project.Access.Rows[e.Row];
        Add_Entry_Lines(map.Text, e, row);
        const bool lossy = !Fits_Win1252(row.Sentence) || !Fits_Win1252(row.Serial_Channel) || !Fits_Win1252(row.Mnemonic);
        if (lossy) map.Lossy_Rows.push_back(e.Row + 1);
    }
    return map;
}

TResult<> Write_Objects_Map(const TObjects_Map& map, const std::string& FileName)
{
    return Write_File_Atomic(FileName, Utf8_To_Win1252(map.Text));
}

TResult<> Create_Objects_Map(const TWorkspace& ws, const std::string& FileName)
{
    const TObjects_Map map = Compose_Objects_Map(ws);
    if (map.Error) return Failure(*map.Error);
    return Write_Objects_Map(map, FileName);
}

std::string Lossy_Rows_Text(const TObjects_Map& map, const TLang_Strings& Lang_Strings)
{
    std::string text = Lang_Strings[Msg_Lossy_Rows];
    for (size_t k = 0; k < map.Lossy_Rows.size(); ++k) text += (k ? ", " : "") + std::to_string(map.Lossy_Rows[k]);
    return text;
}
