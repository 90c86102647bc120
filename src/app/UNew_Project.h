#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/UComon_Names.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"

// Why a configuration was not created: the index of the message, and what the name breaks when it is the
// name's fault.
struct TProject_Refusal {
    int Message;
    std::optional<TName_Fault> Reason = {};
    bool operator==(const TProject_Refusal&) const = default;
};
// The message, with the name's fault on a second line.
std::string Refusal_Text(const TLang_Strings& Lang_Strings, const TProject_Refusal& refusal);

// Creates the configuration name (its folder in Projects_Dir with an empty "bin" folder) and makes it
// active. Returns why the name is refused, or nullopt when it was created.
// record, when given, runs with the workspace as it will be once the folder is built and before it is
// put in place; when it returns false nothing is created and Msg_Not_Recorded is returned. Should the
// folder then fail to go in place, record runs again with the workspace as it was.
inline constexpr int Msg_Not_Recorded = -1;
std::optional<TProject_Refusal> Create_Project(TWorkspace& Workspace, const std::string& name,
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
