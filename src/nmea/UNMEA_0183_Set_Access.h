// The sentence access window: the table of NMEA 0183 sentences the converter takes from its ports.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "common/UComon_Grid.h"
#include "common/UComon_Project_Files.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "nmea/UNMEA_0183_Set_Access_Channels.h"
#include "nmea/UNMEA_0183_Set_Access_Columns.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"
#include "nmea/UNMEA_0183_Set_Access_Usage.h"

// The window that lists the NMEA 0183 sentences the converter takes from its serial ports.
class TFNMEA_0183_Set_Access {
public:
    TFNMEA_0183_Set_Access(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, TRow_Clipboard& Row_Clipboard,
                           IMessage_Box& Message_Box);

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, L_Usage;
    TControl Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow;
    TGrid sga;  // header row, 100 data rows; column kinds, pick lists and design widths included
    int Enable_Serial = All_Serial_Ports;
    std::vector<std::string> Hint_Listener;  // hints of the header cells of columns 1 to 5
    bool Do_Copy_Listener = false;
    TModal_Result Modal_Result = TModal_Result::None;

    void FormCreate();
    // Resets the table and reads ParGen.xml and the access file. False when a file could not be read
    // (already reported in an error box); the table then stays reset and the window closes with Cancel.
    bool FormShow();
    // The same with both files already loaded.
    bool FormShow(const TProject_Files& files);
    void Set_Lang();
    void Prepare_NMEA0183_Sentence();

    static std::string Get_Serial_Channel(const std::string& Ser_Cha);
    bool Check_Serial(const std::string& Serial) const;
    void Enable_Index_Cell();

    // The binding has already stored the selection in the cell.
    void sgaComboChange(int ACol, int ARow, const std::string& ASelection);
    // The user changed a cell, which already holds its new text: a pick from a list counts as its combo
    // change; the usage figure follows every edit.
    void sgaCellEdited(int ACol, int ARow);
    std::string sgaGridHint(int ARow, int ACol) const;
    // True when the key was consumed.
    bool sgaKeyPress(int Key);
    void sgaDblClickCell(int ARow, int ACol);

    bool Controllo_dati();
    void Btn_OKClick();
    // Cancel, Escape and the close box: asks first when the table differs from what the showing loaded.
    void Btn_CancelClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // The used rows as they would be saved.
    std::vector<TAccess_Row> Used_Rows() const;
    // What the used rows take of the PROFINET data, with the ports and size read at the last showing.
    TUsage Usage() const;
    // Updates L_Usage from the table as it stands.
    void Refresh_Usage();

private:
    void Reset_Table();
    bool Read_Enabled_Ports(const TXml_Load& pargen, pugi::xml_node pargen_root);
    bool Read_Access_Rows(const TProject_Files& files);
    void After_Row_Change();
    void Refuse_Row(int row, int col, const std::string& message);
    std::vector<std::string> Data_Cells() const;

    TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    TRow_Clipboard& Row_Clipboard;
    IMessage_Box& Message_Box;
    int usage_ports_ = 0;
    int usage_size_ = Default_Profinet_Bytes;
    std::vector<std::string> Shown_Cells;  // the table as the showing loaded it
    TAccess_Snapshot Loaded;
    // nullopt when the file holds what the showing read, else the rows in which it differs from the table.
    std::optional<std::vector<std::string>> Changed_Since_Shown() const;
};
