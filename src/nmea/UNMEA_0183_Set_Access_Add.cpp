// The sentence access window's rows that come from the line monitor, and the monitor's opening.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access.h"

namespace {
constexpr int Msg_No_Free_Row = 1234;
}

void TFNMEA_0183_Set_Access::Btn_MonitorClick()
{
    if (Open_Monitor) Open_Monitor();
}

bool TFNMEA_0183_Set_Access::Add_Sentence(const std::string& sentence, const std::string& port)
{
    for (int row = 1; row <= Access_Row_Count; ++row) {
        if (!sga.Cell(Col_Sentence, row).empty()) continue;
        sga.Set_Cell(Col_Enable, row, Check_Yes);
        sga.Set_Cell(Col_Sentence, row, sentence);
        sga.Set_Cell(Col_Serial_Channel, row, Shown_Serial_Channel(port));
        sgaComboChange(Col_Sentence, row, sentence);
        sga.Set_Current(Col_Sentence, row);
        Refresh_Usage();
        return true;
    }
    Message_Box.Show_Error(Lang_Strings[Msg_No_Free_Row] + sentence);
    return false;
}
