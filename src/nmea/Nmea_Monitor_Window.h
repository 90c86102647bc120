// The monitor window's logic: the three ports read against the open configuration, recording, playback,
// and what the PLC will see; plain state for a binding to show, handlers for it to call.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Project_Files.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "nmea/Nmea_Input_Preview.h"
#include "nmea/Nmea_Line_Monitor.h"
#include "nmea/Nmea_Port_Reader.h"

// Opens a port for the window: the platform's serial ports, or a test's scripted ones.
class ISerial_Opener {
public:
    virtual ~ISerial_Opener() = default;
    virtual TResult<std::vector<TSerial_Port_Info>> List() = 0;
    virtual TResult<std::unique_ptr<ISerial_Port>> Open(const std::string& name, const TSerial_Settings& settings) = 0;
};
// The platform's ports.
class TSystem_Serial_Opener final : public ISerial_Opener {
public:
    TResult<std::vector<TSerial_Port_Info>> List() override { return List_Serial_Ports(); }
    TResult<std::unique_ptr<ISerial_Port>> Open(const std::string& name, const TSerial_Settings& settings) override
    {
        return Open_Serial_Port(name, settings);
    }
};

// The sentence table window's "add a row" for "Add to the sentence table".
class ISentence_Table_Adder {
public:
    virtual ~ISentence_Table_Adder() = default;
    virtual void Add_Sentence(const std::string& sentence, const std::string& channel) = 0;
};

// One row of the lines' table, as texts to show.
struct TMonitor_Row_View {
    std::string Port, Talker, Sentence, Count, Checksum_Errors, Malformed, Rate, Interval, State_Text, Last_Line;
    TRow_State State = TRow_State::Missing;
};

// One byte of the preview's grid: the field that holds it (-1 none), the row its colour follows.
struct TPreview_Byte {
    int Field = -1;
    int Row = -1;
    bool Past_Data_Size = false;
    bool Overlap = false;
};

// One line of the preview's field table, as texts to show.
struct TPreview_Field_View {
    std::string Bytes, Sentence, Field, Kind, Raw, Note;
    int Row = -1;
};

// The setting controls of one of the converter's ports.
struct TMonitor_Port_Controls {
    TControl Lbl_Port, Cmb_Device, Cmb_Baud, Cmb_Parity, Cmb_Stop_Bits;
};

class TMonitor_Window {
public:
    // The refresh tick the binding calls; it never waits on a line.
    static constexpr int Tick_Ms = 200;
    // Lines a tick takes from a log played as fast as it can be.
    static constexpr size_t Lines_Per_Tick = 20000;

    TMonitor_Window(const TWorkspace& ws, const TLang_Strings& lang, IClock& clock, ISerial_Opener& opener,
                    IMessage_Box& box, ISave_Dialog& save, IOpen_Dialog& open, ISentence_Table_Adder& adder);
    ~TMonitor_Window();

    TForm Form;
    std::array<TMonitor_Port_Controls, 3> Ports;
    TControl Btn_Start, Btn_Stop, Btn_Record, Btn_Play, Chk_Realtime, Btn_Add, Lbl_No_ParGen, Lbl_Status;
    TControl Tab_Lines, Tab_Preview;
    std::vector<std::string> Row_Header, Field_Header;
    std::vector<TMonitor_Row_View> Rows;
    int Selected_Row = -1;
    std::vector<std::string> Selected_Lines;  // the last raw lines of the selected row, oldest first, each after
                                              // its time in ms since Start or Play log...
    std::vector<TPreview_Byte> Byte_Grid;
    std::vector<TPreview_Field_View> Field_Table;

    void FormShow();
    void Set_Lang();
    void Btn_StartClick();
    void Btn_StopClick();
    void Btn_RecordClick();
    void Btn_PlayClick();
    void Btn_AddClick();
    void Select_Row(int row);
    void Tick();
    void FormClose();

private:
    struct TLive_Port;
    void Stop_Reading();
    void Refresh();
    void Refresh_Rows(uint64_t now);
    void Refresh_Preview();
    void Show_Buttons();
    TSerial_Settings Settings_Of(int port) const;
    const TLine_Monitor* Line_Of_Row(int row) const;

    TWorkspace ws_;
    const TLang_Strings& lang_;
    IClock& clock_;
    ISerial_Opener& opener_;
    IMessage_Box& box_;
    ISave_Dialog& save_;
    IOpen_Dialog& open_;
    ISentence_Table_Adder& adder_;
    std::unique_ptr<TProject_Files> files_;
    TMonitor_Config config_;
    std::vector<std::unique_ptr<TLive_Port>> live_;  // the ports being read
    std::unique_ptr<TLine_Monitor> played_line_;
    std::unique_ptr<TLog_Playback> playback_;
    std::vector<const TLine_Monitor*> row_lines_;    // the line of each row in Rows
    uint64_t played_now_ = 0;
    uint64_t started_ms_ = 0;  // when Start or Play log... began
};
