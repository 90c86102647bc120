// The toolkit-free state of controls and forms, and the interfaces for message boxes and dialogs.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

// Toolkit-free state of one control, under the control's own name in its window's logic class.
struct TControl {
    std::string Caption;  // label, button, check-box or tab text; edit text
    std::string Hint;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    std::vector<std::string> Items;
    int Item_Index = -1;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A user's change of an edit: the new text, and the bytes [Typed_Begin, Typed_End) of it that were typed or
// pasted (empty where the change only removed text).
struct TEdit_Change {
    std::string Text;
    size_t Typed_Begin = 0, Typed_End = 0;
};

inline void Place(TControl& c, int left, int top, int width, int height)
{
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}

// One text that a window's Set_Lang takes from the text table: the control, which of its texts, the entry.
template <class TWindow>
struct TText_Assign {
    TControl TWindow::* Control;
    std::string TControl::* Property;
    int Index;
};

// Client area and caption of a window.
struct TForm {
    std::string Caption;
    int Client_Width = 0;
    int Client_Height = 0;
};

enum class TModal_Result { None, OK, Cancel };
enum class TAnswer { Yes, No, Cancel };

// Rows of cells under a box's text, the first row the columns' headings.
using TText_Table = std::vector<std::vector<std::string>>;

// Modal message boxes of the three kinds, and the information box for a good outcome.
class IMessage_Box {
public:
    virtual ~IMessage_Box() = default;
    virtual void Show_Error(const std::string& text) = 0;
    virtual void Show_Warning(const std::string& text) = 0;
    virtual void Show_Information(const std::string& text) = 0;
    // A warning whose details are a table.
    virtual void Show_Warning_Table(const std::string& text, const TText_Table& table) = 0;
    // Yes/No when with_cancel is false, Yes/No/Cancel otherwise; Enter answers default_answer.
    virtual TAnswer Ask(const std::string& text, bool with_cancel, TAnswer default_answer) = 0;
    // Yes the default.
    TAnswer Confirm(const std::string& text, bool with_cancel) { return Ask(text, with_cancel, TAnswer::Yes); }
    // A question whose Yes destroys something (the text says what): Yes/No, No the default, so a hasty Enter
    // keeps what there is.
    TAnswer Confirm_Destructive(const std::string& text) { return Ask(text, false, TAnswer::No); }
};

// The save-file dialog: a filter, a starting folder and a preset name; nullopt when cancelled.
struct TSave_Request {
    std::string Filter_Description;
    std::string Filter_Pattern;
    std::string Initial_Dir;
    std::string File_Name;
    std::string Title = {};  // the dialog's caption
};
class ISave_Dialog {
public:
    virtual ~ISave_Dialog() = default;
    virtual std::optional<std::string> Execute(const TSave_Request& request) = 0;
};
// The open-file dialog: the same request; an existing file's path, or nullopt when cancelled.
class IOpen_Dialog {
public:
    virtual ~IOpen_Dialog() = default;
    virtual std::optional<std::string> Execute(const TSave_Request& request) = 0;
};

// Opens an address with the system's default handler, without waiting; false when no handler could be started.
class IBrowser {
public:
    virtual ~IBrowser() = default;
    virtual bool Open_Url(const std::string& url) = 0;
};

// The program's windows; all but Main are shown modally from the main window.
enum class TWindow_Id { New_Project, Open_Conf, Soft_Options, About, ParGen, NMEA_0183_Set_Access, Profinet_File_Name, Boot, Device_Search, Device_Assign, Plan, Main };
class IModal_Shower {
public:
    virtual ~IModal_Shower() = default;
    virtual TModal_Result Show_Modal(TWindow_Id window) = 0;
};
