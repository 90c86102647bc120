// The communication settings window: its collapsible panels, its controls and the mouse wheel.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "comm/UParGen.h"
#include "comm/UParGen_Fields.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"

// What the window does with one turn of the mouse wheel.
struct TWheel_Scroll {
    bool Handled;  // false: leave the wheel to the default handling
    int Lines;     // line steps to scroll the panel group, each ended with an end-of-scroll notification
    bool Up;
};

// One collapsible panel: its header caption, its place in the group (Height as shown: the header alone while
// collapsed) and whether its fields show.
struct TParGen_Panel_State : TControl {
    bool Expanded = true;
    int Full_Height = 0;  // header, fields and bottom margin
};

// The window that edits the communication settings of the active configuration.
class TFParGen {
public:
    static constexpr int Client_Width = 460;
    static constexpr int Client_Height = 700;

    TFParGen(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, IMessage_Box& Message_Box);

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, Btn_OK, Btn_Cancel;
    // Shown while the configuration has no ParGen.xml: its image then enables no port, whatever the fields say.
    TControl L_No_File;
    std::array<TParGen_Panel_State, ParGen_Panel_Count> Panels;  // in the order of ParGen_Panels
    std::vector<TControl> Controls;                   // in the order of ParGen_Controls()
    int Focused = -1;                                 // index in Controls of the field with the focus
    bool Is_Change = false;
    TModal_Result Modal_Result = TModal_Result::None;

    // Index in Controls of the control called name, -1 when there is none.
    static int Control_Index(std::string_view name);
    TControl& Control(std::string_view name);

    void FormCreate();
    void Set_Lang();
    // Fills the fields from the file; the keyboard starts in the first field that takes input.
    void FormShow();
    void Btn_OKClick();
    void Btn_CancelClick();
    // The close box: true when the window may close (then with the result already set).
    bool FormCloseQuery();
    // A key typed into a field; false when the key is discarded.
    bool KeyPress(int control, char32_t key);
    // The user changed the text of an edit field. Limits and lower case apply to what was typed only, never to
    // a text that was loaded.
    void On_Change(int control, const TEdit_Change& change);
    // A pick list moved to item_index.
    void On_Change(int control, int item_index);
    // A check box was clicked into the state checked.
    void On_Click(int control, bool checked);
    // The chevron of a panel's header: the panel collapses or expands and the panels below follow it.
    void Panel_Toggle(int panel);
    void FormResize();
    // The top edge to use when the window becomes active with its top edge at top.
    static int FormActivate(int top);
    static TWheel_Scroll FormMouseWheel(int wheel_delta, bool over_panels, int lines_per_notch);

    // The record the fields show.
    TComm_Settings Collect() const;
    void Show_Settings(const TComm_Settings& s);

private:
    void Layout_Panels();
    void Stack_Panels();
    void Update_Enabling();
    int First_Edit() const;

    TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    IMessage_Box& Message_Box;
    // ParGen.xml as the showing read it, to tell at OK whether someone else changed it since.
    TXml_Load::Status Loaded_Status = TXml_Load::Missing;
    TComm_Settings Loaded_Settings;
    // nullopt when the file holds what the showing read, else the elements in which it differs from shown.
    std::optional<std::vector<std::string>> Changed_Since_Shown(const TComm_Settings& shown) const;
};
