// Where the line monitor's "Add to the sentence table" goes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UMonitor_Link.h"

void TMonitor_Link::Open_From_Table()
{
    from_table_ = true;
    shower_.Show_Modal(TWindow_Id::Monitor);
    from_table_ = false;
}

void TMonitor_Link::Add_Sentence(const std::string& sentence, const std::string& channel)
{
    if (from_table_) {
        table_.Add_Sentence(sentence, channel);
        return;
    }
    table_.Rows_To_Add.emplace_back(sentence, channel);
    shower_.Show_Modal(TWindow_Id::NMEA_0183_Set_Access);
}
