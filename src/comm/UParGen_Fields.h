// The panels and controls of the communication settings window, top to bottom.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <string>
#include <vector>

#include "comm/UParGen.h"

// The collapsible panels of the communication settings window, top to bottom.
struct TParGen_Panel_Def {
    const char* Name;
    int Caption_Index;  // header: the panel's number, ". ", then this text
};
inline constexpr int ParGen_Panel_Count = 5;
inline constexpr std::array<TParGen_Panel_Def, ParGen_Panel_Count> ParGen_Panels = {{
    {"CP_Ethernet_Connection", 1121},
    {"CP_PROFINET", 406},
    {"CP_RS232", 427},
    {"CP_RS485_1", 436},
    {"CP_RS485_2", 445},
}};
inline constexpr int ParGen_Panel_Header_Height = 24;
inline constexpr int ParGen_Panel_Bottom_Margin = 12;

enum class TParGen_Control_Kind { Label, Text_Edit, Byte_Edit, Check_Box, Pick_List };

// One control inside a panel. Positions are relative to the panel's body (below its header).
struct TParGen_Control_Def {
    std::string Name;
    TParGen_Control_Kind Kind{};
    int Panel = 0;                    // position in ParGen_Panels
    int Text_Index = -1;              // caption of a label or check box
    int Hint_Index = -1;
    std::string Fixed_Caption;        // a label's caption that is not a text of the table (the "." separators)
    const TParGen_Element* Element = nullptr;  // the value the control shows; nullptr for labels
    int Chain = -1;                   // byte fields: the dot-key chain they belong to
    bool Off_With_DHCP = false;       // disabled while the address comes from DHCP over the cable
    int Max_Length = 0;               // UTF-16 code units that can be typed; 0: no limit
    bool Lower_Case = false;          // typed letters become lower case
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Every control of every panel, panel by panel, top to bottom; byte fields of a chain in chain order.
const std::vector<TParGen_Control_Def>& ParGen_Controls();
