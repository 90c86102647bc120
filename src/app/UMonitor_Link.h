// Where the line monitor's "Add to the sentence table" goes: the open sentence table, or one opened for it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "common/UComon_Ui.h"
#include "nmea/Nmea_Monitor_Window.h"
#include "nmea/UNMEA_0183_Set_Access.h"

// Opened from the sentence table, the monitor adds its rows to that table's showing (saved by its OK); opened
// from the main window, each addition opens the sentence table with the row added to what it reads.
class TMonitor_Link final : public ISentence_Table_Adder {
public:
    TMonitor_Link(TFNMEA_0183_Set_Access& table, IModal_Shower& shower) : table_(table), shower_(shower) {}
    // The sentence table's Monitor button.
    void Open_From_Table();
    void Add_Sentence(const std::string& sentence, const std::string& channel) override;

private:
    TFNMEA_0183_Set_Access& table_;
    IModal_Shower& shower_;
    bool from_table_ = false;
};
