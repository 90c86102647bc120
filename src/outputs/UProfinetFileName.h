// The window that composes the GSDML file name from its fixed parts, the user part and the date.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"

struct TCalendar_Date {
    int Year = 0;
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31
};
// Today in the local time zone.
TCalendar_Date Today_Local();

inline constexpr const char* GSDML_Name_Fixed_Part = "GSDML-V2.31-Korvane-RA40210";
// "-YYYYMMDD.xml"
std::string GSDML_Name_Date_Part(const TCalendar_Date& date);
// The file name from its fixed parts and the user part as typed.
std::string Compose_GSDML_Name(const std::string& Fix1, const std::string& User, const std::string& Fix2);
// Whether the user part can go into the file name: blanks only (then it is left out), or a text that the
// rule for new configuration names allows.
bool GSDML_User_Part_Allowed(const std::string& User);
// Refuses a user part that GSDML_User_Part_Allowed does not allow; the same message as for such a
// configuration name.
inline constexpr int Msg_User_Part_Refused = 105;

// The window that composes the GSDML file name.
class TFProfinetFileName {
public:
    TFProfinetFileName(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, IMessage_Box& Message_Box);

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, L_Select_Name;
    TControl L_FixPart_1, L_XML_Fix1, L_UsedPart, E_XML_User, L_FixPart_2, L_XML_Fix2;
    TControl Btn_OK, Btn_Cancel;

    std::string Name_File_XML;  // the composed name, without folder
    TModal_Result Modal_Result = TModal_Result::None;

    // Once at program start; the date of that moment stays in the name for the whole run.
    void FormCreate(const TCalendar_Date& today = Today_Local());
    void FormShow();
    void Btn_OK_Click();
    void Btn_CancelClick();
    void Set_Lang();

private:
    TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    IMessage_Box& Message_Box;
};
