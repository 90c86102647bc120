// The new-configuration window and the creation of a configuration folder, with why it was refused.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/UComon_Names.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"

// Why a configuration was not created: the index of the message, what the name breaks when it is the
// name's fault, and the system's message (the folder and its reason) when the system refused the folder.
inline constexpr int Msg_Not_Recorded = -1;
struct TProject_Refusal {
    int Message;
    std::optional<TName_Fault> Reason = {};
    std::string System_Reason = {};
    bool operator==(const TProject_Refusal&) const = default;
};
// The message, with the name's fault or the system's reason on a second line.
std::string Refusal_Text(const TLang_Strings& Lang_Strings, const TProject_Refusal& refusal);

// Creates the configuration name (its folder in Projects_Dir with an empty "bin" folder) and makes it
// active; true when it was created. record, when given, runs with the workspace as it is to be once
// the folder is in place; when it returns false the new folder goes again and Msg_Not_Recorded is returned.
TResult<void, TProject_Refusal> Create_Project(TWorkspace& Workspace, const std::string& name,
                                              const std::function<bool(const TWorkspace&)>& record = {});

// The window that creates a configuration.
class TFNew_Project {
public:
    TFNew_Project(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, IMessage_Box& Message_Box);

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, Label1, E_New_Proj, Btn_OK, Btn_Cancel;
    const TControl* Active_Control = nullptr;  // the control with the keyboard focus
    TModal_Result Modal_Result = TModal_Result::None;

    void FormCreate();
    void FormShow();
    void Btn_OKClick();
    void Btn_CancelClick();
    void E_New_ProjKeyPress(char Key);
    void Set_Lang();

private:
    TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    IMessage_Box& Message_Box;
};
