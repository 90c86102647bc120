// The window that lists the configurations and lets the user pick one, and the listing of their folders.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"

// Names of the folders directly inside Projects_Dir, hidden ones left out, in byte order of the names.
// A folder that cannot be listed gives an empty list.
std::vector<std::string> List_Configurations(const std::string& Projects_Dir);

// The window that lists the configurations and lets the user pick one.
class TFOpenConf {
public:
    TFOpenConf(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings);

    std::vector<std::string> SL;  // the configurations found at this showing
    std::string Name_Conf;        // the one chosen, read by the main window after OK

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, Label1, ListBox1, Btn_OK, Btn_Cancel;
    TModal_Result Modal_Result = TModal_Result::None;

    void FormCreate();
    void FormShow();
    // After the user selected ListBox1.Item_Index (-1: no line).
    void ListBox1Click();
    // A double click on the line ListBox1.Item_Index: that line, and OK.
    void ListBox1DblClick();
    // No check is made: OK and Cancel only close the window.
    void Btn_OKClick();
    void Btn_CancelClick();
    void Load_Existing_Configuration();
    // Position in SL of the first name equal to snc ignoring the case of a-z, or -1.
    int Search_Open_Conf(const std::string& snc) const;
    void Set_Lang();

private:
    const TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
};
