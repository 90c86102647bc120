// The new-configuration window: its texts, the refusal messages and the creation of the folder.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UNew_Project.h"

#include "app/UProject_Folder.h"
#include "common/UComon_Files.h"
#include "common/UComon_Locked_Write.h"
#include "platform/File_Replace.h"

namespace {

constexpr int Msg_Not_Created = 105;
constexpr int Msg_Exists = 106;
constexpr int Msg_Empty = 107;
// The second line of message 105, by the kind of the name's fault: blank, forbidden characters, too long.
constexpr int Reason_Text[] = {40, 41, 42};

TFailure<TProject_Refusal> Refuse(TProject_Refusal refusal) { return {std::move(refusal)}; }

const TText_Assign<TFNew_Project> Texts[] = {
    {&TFNew_Project::L_SW_Desc, &TControl::Caption, 101}, {&TFNew_Project::Label1, &TControl::Caption, 102},
    {&TFNew_Project::E_New_Proj, &TControl::Hint, 108},   {&TFNew_Project::Btn_OK, &TControl::Caption, 103},
    {&TFNew_Project::Btn_OK, &TControl::Hint, 109},       {&TFNew_Project::Btn_Cancel, &TControl::Caption, 104},
    {&TFNew_Project::Btn_Cancel, &TControl::Hint, 110},
};

}  // namespace

std::string Refusal_Text(const TLang_Strings& Lang_Strings, const TProject_Refusal& refusal)
{
    std::string text = Lang_Strings[refusal.Message];
    if (refusal.Reason) text += "\n" + Lang_Strings[Reason_Text[refusal.Reason->Kind]] + refusal.Reason->Characters;
    // The system's reason goes under the text, so that a folder that may not be written is not taken for a bad name.
    if (!refusal.System_Reason.empty()) text += "\n" + refusal.System_Reason;
    return text;
}

TResult<void, TProject_Refusal> Create_Project(TWorkspace& Workspace, const std::string& name,
                                              const std::function<bool(const TWorkspace&)>& record,
                                              const std::function<bool(const TWorkspace& built)>& fill)
{
    if (name.empty()) return Refuse({Msg_Empty});
    // Checked before the folder test so that "." or ".." never name an existing folder outside the list.
    if (TResult<void, TName_Fault> passed = Folder_Name_Fault(name); !passed)
        return Refuse({Msg_Not_Created, passed.error()});
    const std::string dir = Join_Path(Workspace.Projects_Dir, name);
    // What a killed new or import left is ours and was never named: made again from the start.
    if (Dir_Exists(Join_Path(dir, Unfinished_Mark))) Remove_Tree(dir);
    if (Dir_Exists(dir)) return Refuse({Msg_Exists});
    TWorkspace next = Workspace;
    Activate_Project(next, name);
    // Built whole under a temporary name and put in place before anything names it: a kill or a full disk
    // at any point leaves no folder that blocks the name, or a complete configuration that is not active
    // and is marked as unfinished until Tessel.xml names it.
    const auto ready = [&](const std::string& built) {
        TWorkspace in_built = next;
        in_built.Project_Dir = built;
        Set_Files(in_built);
        return !fill || fill(in_built);
    };
    const TResult<TFolder_Creation> made = Create_Folder_With(dir, {"bin", Unfinished_Mark}, ready);
    if (!made) return Refuse({Msg_Not_Created, {}, made.error()});
    if (*made == TFolder_Creation::Cancelled) return Refuse({Msg_Not_Recorded});
    if (record && !record(next)) {
        // Nothing names it: it goes again, so that the name is free for the next try.
        Remove_Tree(dir);
        return Refuse({Msg_Not_Recorded});
    }
    Remove_Empty_Dir(Join_Path(dir, Unfinished_Mark));
    Workspace = next;
    return {};
}

TFNew_Project::TFNew_Project(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, IMessage_Box& Message_Box)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Message_Box(Message_Box)
{
}

void TFNew_Project::FormCreate()
{
    L_SW_Code.Caption = Workspace.SW_Code;
    Form.Client_Width = 331;
    Form.Client_Height = 162;
    Set_Lang();
}

void TFNew_Project::FormShow()
{
    E_New_Proj.Caption.clear();
    Active_Control = &E_New_Proj;
    Modal_Result = TModal_Result::None;
}

void TFNew_Project::Btn_OKClick()
{
    // Under the workspace's lock, as ro40210 new and import take theirs: neither takes over what the other builds.
    TResult<void, TProject_Refusal> created;
    const TXml_Written locked = Write_Locked(Workspace.Work_Dir, [&] {
        created = Create_Project(Workspace, E_New_Proj.Caption);
        return TXml_Written{};
    });
    if (!locked) {
        Message_Box.Show_Error(Write_Failure_Text(Lang_Strings, locked.error()));
        return;
    }
    if (!created) {
        Message_Box.Show_Error(Refusal_Text(Lang_Strings, created.error()));
        return;
    }
    Modal_Result = TModal_Result::OK;
}

void TFNew_Project::Btn_CancelClick() { Modal_Result = TModal_Result::Cancel; }

void TFNew_Project::E_New_ProjKeyPress(char Key)
{
    if (Key == '\r') Btn_OKClick();
}

void TFNew_Project::Set_Lang()
{
    Form.Caption = Lang_Strings[100];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
}
