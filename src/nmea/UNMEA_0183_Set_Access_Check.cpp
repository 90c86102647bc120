// The checks of the sentence access table before it is saved.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access_Check.h"

#include <string>

#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Set_Access_Channels.h"
#include "nmea/UNMEA_0183_Set_Access_Columns.h"

namespace {

constexpr int Msg_Error_Row = 623;
constexpr int Msg_Bad_Sentence = 624;
constexpr int Msg_Bad_Serial = 625;
constexpr int Msg_Duplicate = 626;
constexpr int Msg_Bad_Index = 630;
constexpr int Index_Min = 1;
constexpr int Index_Max = 10;

// What a validated row is compared by in the duplicate check.
std::string Key_Text(const std::string& cell) { return Upper_Ascii(Trim_View(cell)); }

// A row below the end of the used rows that holds anything would vanish on save: refuse.
std::optional<TAccess_Refusal> Check_Rows_Below(const TGrid& sga, int first_empty)
{
    for (int r = first_empty; r <= Access_Row_Count; ++r)
        for (int c = Col_Sentence; c < Access_Col_Count; ++c)
            if (!Trim_View(sga.Cell(c, r)).empty()) return TAccess_Refusal{first_empty, Col_Sentence, Msg_Bad_Sentence, {}};
    return std::nullopt;
}

std::optional<TAccess_Refusal> Check_Row(const TGrid& sga, int r, int enabled_ports)
{
    const int number = Find_Sentence(Key_Text(sga.Cell(Col_Sentence, r)));
    const int index = Int_Or_Default(sga.Cell(Col_Index, r), -1);
    if (number == -1) return TAccess_Refusal{r, Col_Sentence, Msg_Bad_Sentence, {}};
    if (Carries_Index(number) && (index < Index_Min || index > Index_Max)) return TAccess_Refusal{r, Col_Index, Msg_Bad_Index, {}};
    if (!Serial_Channel_Enabled(Key_Text(sga.Cell(Col_Serial_Channel, r)), enabled_ports))
        return TAccess_Refusal{r, Col_Serial_Channel, Msg_Bad_Serial, {}};
    return std::nullopt;
}

std::optional<TAccess_Refusal> Check_Duplicates(const TGrid& sga, const std::vector<TAccess_Row>& used_rows)
{
    // Rows are compared by their Index cells. Where the Index is not saved (a stale Index left in a GGA
    // row, a lower-case xdr) the device would receive the two rows as one, so the saved Index counts too.
    // The keys are made once per row, not once per pair.
    struct TKey {
        bool Enabled;
        std::string Sentence, Index_Cell, Index_Saved, Channel;
    };
    std::vector<TKey> keys;
    for (const TAccess_Row& a : used_rows) {
        const int r = static_cast<int>(keys.size()) + 1;
        keys.push_back({Trim(a.Enable) == Check_Yes, Key_Text(a.Sentence), Key_Text(sga.Cell(Col_Index, r)),
                        Key_Text(a.Index), Key_Text(a.Serial_Channel)});
    }
    auto same = [](const TKey& a, const TKey& b) {
        return a.Sentence == b.Sentence && (a.Index_Cell == b.Index_Cell || a.Index_Saved == b.Index_Saved) &&
               a.Channel == b.Channel;
    };
    for (size_t c = 0; c < keys.size(); ++c)
        for (size_t d = c + 1; d < keys.size(); ++d)
            if (keys[c].Enabled && keys[d].Enabled && same(keys[c], keys[d]))
                return TAccess_Refusal{static_cast<int>(c + 1), Col_Sentence, Msg_Duplicate, static_cast<int>(d + 1)};
    return std::nullopt;
}

}  // namespace

std::optional<TAccess_Refusal> Check_Access_Table(const TGrid& sga, const std::vector<TAccess_Row>& used_rows,
                                                  int enabled_ports)
{
    for (int r = 1; r <= Access_Row_Count; ++r) {
        if (Trim_View(sga.Cell(Col_Sentence, r)).empty()) {
            if (std::optional<TAccess_Refusal> below = Check_Rows_Below(sga, r)) return below;
            break;
        }
        if (Trim_View(sga.Cell(Col_Enable, r)) != Check_Yes) continue;
        if (std::optional<TAccess_Refusal> refusal = Check_Row(sga, r, enabled_ports)) return refusal;
    }
    return Check_Duplicates(sga, used_rows);
}

std::string Access_Refusal_Text(const TLang_Strings& Lang_Strings, const TAccess_Refusal& refusal)
{
    std::string message = Lang_Strings[Msg_Error_Row] + std::to_string(refusal.Row) + Lang_Strings[refusal.Text_Index];
    if (refusal.Other_Row) message += std::to_string(*refusal.Other_Row);
    return message;
}
