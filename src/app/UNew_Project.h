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
// Msg_Not_Recorded: fill or record returned false; the caller knows why.
inline constexpr int Msg_Not_Recorded = -1;
struct TProject_Refusal {
    int Message;
    std::optional<TName_Fault> Reason = {};
    std::string System_Reason = {};
    bool operator==(const TProject_Refusal&) const = default;
};
// The message, with the name's fault or the system's reason on a second line.
std::string Refusal_Text(const TLang_Strings& Lang_Strings, const TProject_Refusal& refusal);

// The empty folder a configuration's folder holds from when it is put in place until Tessel.xml names it: a
// folder that holds it was left by a new or an import that was killed, and the next one of its name takes it
// over.
inline constexpr const char* Unfinished_Mark = ".ro40210-unfinished";

// Creates the configuration name (its folder in Projects_Dir with a "bin" folder) and makes it active; true
// when it was created. fill, when given, writes the configuration's files into the folder while it is still
// being built (a workspace whose project paths lead there); record, when given, runs with the workspace as it
// is to be once the folder is in place. When either returns false nothing stays and Msg_Not_Recorded is
// returned.
TResult<void, TProject_Refusal> Create_Project(TWorkspace& Workspace, const std::string& name,
                                              const std::function<bool(const TWorkspace&)>& record = {},
                                              const std::function<bool(const TWorkspace& built)>& fill = {});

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
