// The open-configuration window: the list of configuration folders, the choice and its texts.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UOpenConf.h"

#include <algorithm>
#include <filesystem>

#include "app/UProject_Folder.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "platform/File_Attributes.h"
#include "platform/Folder_Entries.h"

namespace {

// Showing the window rereads the folder names into SL, copies them to the list box and preselects
// the active configuration. From then on the click handlers keep Name_Conf in step with the
// selected line, and the buttons only set Modal_Result.
const TText_Assign<TFOpenConf> Texts[] = {
    {&TFOpenConf::L_SW_Desc, &TControl::Caption, 201}, {&TFOpenConf::Label1, &TControl::Caption, 202},
    {&TFOpenConf::ListBox1, &TControl::Hint, 205},     {&TFOpenConf::Btn_OK, &TControl::Caption, 203},
    {&TFOpenConf::Btn_OK, &TControl::Hint, 206},       {&TFOpenConf::Btn_Cancel, &TControl::Caption, 204},
    {&TFOpenConf::Btn_Cancel, &TControl::Hint, 207},
};

}  // namespace

std::vector<std::string> List_Configurations(const std::string& Projects_Dir)
{
    std::vector<std::string> names;
    const bool whole = For_Each_Entry(To_Path(Projects_Dir), [&](const std::filesystem::directory_entry& e) {
        std::error_code kind_ec;
        // With the error code passed in, an entry whose kind cannot be read is left out instead of
        // throwing.
        if (e.is_directory(kind_ec) && !Is_Hidden_Entry(e)) names.push_back(From_Path(e.path().filename()));
    });
    // A walk that did not finish gives an empty list, never a partial one.
    if (!whole) return {};
    // Byte order puts capitals first: "Zeta" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

TFOpenConf::TFOpenConf(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings)
    : Workspace(Workspace), Lang_Strings(Lang_Strings)
{
}

void TFOpenConf::FormCreate()
{
    L_SW_Code.Caption = Workspace.SW_Code;
    Form.Client_Width = 377;
    Form.Client_Height = 351;
    Set_Lang();
}

void TFOpenConf::FormShow()
{
    // Clears the result of an earlier showing.
    Modal_Result = TModal_Result::None;
    Load_Existing_Configuration();
    ListBox1.Items = SL;
    const int found = Search_Open_Conf(Active_Folder_Name(Workspace));
    // Without a match the first line is selected; an empty list gives -1, and Name_Conf then
    // becomes empty.
    ListBox1.Item_Index = found >= 0 ? found : (SL.empty() ? -1 : 0);
    Name_Conf = ListBox1.Item_Index >= 0 ? SL[static_cast<size_t>(ListBox1.Item_Index)] : "";
}

// Name_Conf is always the line shown selected: OK never opens a configuration the user did not see chosen.
void TFOpenConf::ListBox1Click()
{
    const int i = ListBox1.Item_Index;
    // The range is checked before the cast, since -1 would turn into a huge index.
    const bool line = i >= 0 && i < static_cast<int>(ListBox1.Items.size());
    Name_Conf = line ? ListBox1.Items[static_cast<size_t>(i)] : "";
}

void TFOpenConf::ListBox1DblClick()
{
    // Name_Conf has to be refreshed before the result is set.
    ListBox1Click();
    Btn_OKClick();
}

void TFOpenConf::Btn_OKClick() { Modal_Result = TModal_Result::OK; }

void TFOpenConf::Btn_CancelClick() { Modal_Result = TModal_Result::Cancel; }

void TFOpenConf::Load_Existing_Configuration() { SL = List_Configurations(Workspace.Projects_Dir); }

// Compares without regard to ASCII case and returns the index in SL, which is also the list box
// line, or -1.
int TFOpenConf::Search_Open_Conf(const std::string& snc) const
{
    const std::string wanted = Upper_Ascii(snc);
    for (size_t i = 0; i < SL.size(); ++i)
        if (Upper_Ascii(SL[i]) == wanted) return static_cast<int>(i);
    return -1;
}

void TFOpenConf::Set_Lang()
{
    Form.Caption = Lang_Strings[200];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
}
