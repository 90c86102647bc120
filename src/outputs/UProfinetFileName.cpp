// The GSDML file name window's logic: the date part, the user part and the composed name.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UProfinetFileName.h"

#include <cstdio>
#include <ctime>

#include "common/UComon_Button_Strip.h"
#include "common/UComon_Names.h"
#include "common/UComon_Text.h"
#include "platform/Local_Time.h"

// Builds a file name from a fixed part, an optional typed part and the day's date, and returns it
// through Name_File_XML. FormCreate puts the two fixed parts into captions once, and Btn_OK_Click
// checks the typed part and joins it with those captions. FormShow must run before each showing to
// clear the last Modal_Result.
TCalendar_Date Today_Local()
{
    const std::tm local = Local_Time(std::time(nullptr));
    // The C library counts years from 1900 and months from 0, so January, stored as 0, becomes 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string GSDML_Name_Date_Part(const TCalendar_Date& date)
{
    // Even three ints of 11 characters each fit: 1 + 33 + 4 and the terminator make 39 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "-%04d%02d%02d.xml", date.Year, date.Month, date.Day);
    return text;
}

std::string Compose_GSDML_Name(const std::string& Fix1, const std::string& User, const std::string& Fix2)
{
    // Blanks alone count as no user part, so no stray underscore or space gets into the name.
    if (Trim(User).empty()) return Fix1 + Fix2;
    // Keeps the underscore from doubling: "Pump" and "_Pump" both give Fix1 + "_Pump" + Fix2.
    if (Starts_With(User, "_")) return Fix1 + User + Fix2;
    return Fix1 + "_" + User + Fix2;
}

bool GSDML_User_Part_Allowed(const std::string& User) { return Trim(User).empty() || New_Name_Allowed(User); }

namespace {

constexpr int Client_Width = 540, Client_Height = 205;

}  // namespace

TFProfinetFileName::TFProfinetFileName(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, IMessage_Box& Message_Box)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Message_Box(Message_Box)
{
    Place(L_SW_Code, 16, 8, 200, 30);
    Place(L_SW_Desc, 16, 42, 500, 16);
    Place(L_Select_Name, 16, 78, 500, 16);
    Place(L_FixPart_1, 16, 102, 200, 16);
    Place(L_XML_Fix1, 16, 122, 200, 16);
    Place(L_UsedPart, 224, 102, 150, 16);
    Place(E_XML_User, 224, 119, 150, 21);
    Place(L_FixPart_2, 382, 102, 140, 16);
    Place(L_XML_Fix2, 382, 122, 140, 16);
    Place_In_Strip({&Btn_OK, &Btn_Cancel}, Client_Width, Client_Height, TStrip_End::Right);
}

void TFProfinetFileName::FormCreate(const TCalendar_Date& today)
{
    L_SW_Code.Caption = Workspace.SW_Code;
    Form.Client_Width = Client_Width;
    Form.Client_Height = Client_Height;
    L_XML_Fix1.Caption = GSDML_Name_Fixed_Part;
    L_XML_Fix2.Caption = GSDML_Name_Date_Part(today);
    Set_Lang();
}

// Resets only the result; the user part typed at an earlier showing stays in the field.
void TFProfinetFileName::FormShow() { Modal_Result = TModal_Result::None; }

void TFProfinetFileName::Btn_OK_Click()
{
    // The user part becomes part of a file name: a line break or a separator would make another name.
    if (!GSDML_User_Part_Allowed(E_XML_User.Caption)) {
        Message_Box.Show_Error(Lang_Strings[Msg_User_Part_Refused]);
        return;
    }
    // Takes the fixed parts from the captions, so the name matches what the window shows.
    Name_File_XML = Compose_GSDML_Name(L_XML_Fix1.Caption, E_XML_User.Caption, L_XML_Fix2.Caption);
    Modal_Result = TModal_Result::OK;
}

void TFProfinetFileName::Btn_CancelClick() { Modal_Result = TModal_Result::Cancel; }

void TFProfinetFileName::Set_Lang()
{
    Form.Caption = Lang_Strings[700];
    L_SW_Desc.Caption = Lang_Strings[701];
    L_Select_Name.Caption = Lang_Strings[702];
    L_FixPart_1.Caption = Lang_Strings[703];
    L_UsedPart.Caption = Lang_Strings[704];
    L_FixPart_2.Caption = Lang_Strings[705];
    Btn_OK.Caption = Lang_Strings[706];
    Btn_Cancel.Caption = Lang_Strings[707];
    Btn_OK.Hint = Lang_Strings[708];
    Btn_Cancel.Hint = Lang_Strings[709];
    E_XML_User.Hint = Lang_Strings[710];
}
