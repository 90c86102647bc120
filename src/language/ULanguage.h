// The indexed table of user-interface texts and the language files it is loaded from.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/UComon_Workspace.h"
#include "platform/Result.h"

inline constexpr int Lang_Table_Size = 1600;
// "This text holds a character that cannot be saved: ", followed by the element's name.
inline constexpr int Msg_Unsavable_Text = 39;
inline constexpr int Msg_Not_Locked = 930;

struct TXml_Write_Failure;

// The indexed table of user-interface texts.
class TLang_Strings {
public:
    // The text at index i; a single blank for an index outside the table.
    const std::string& operator[](int i) const;
    void Set(int i, std::string_view text);
    int Count() const;
    void Clear();
    void Assign(std::vector<std::string> texts);
    bool operator==(const TLang_Strings& other) const;
    // The table is filled by load when a text is first asked for, so a run that shows none reads no file.
    void Load_At_First_Use(std::function<void(TLang_Strings&)> load);

private:
    void Load_Pending() const;
    std::vector<std::string> texts_;
    mutable std::function<void(TLang_Strings&)> pending_;
};

// What a failed XML write tells the user: text 39 and the element, text 930 and why the folder could not be
// locked, or the system's message.
std::string Write_Failure_Text(const TLang_Strings& strings, const TXml_Write_Failure& failure);

// Empties the table and fills it with the 1600 built-in texts.
void Load_Default_Strings(TLang_Strings& strings);

// Applies the entries of a language file's decoded text (UTF-8); entries it does not set keep their text.
void Apply_Language_Text(std::string_view text, TLang_Strings& strings);
// The text of the language file at path in UTF-8 (byte-order mark, else UTF-8 when valid, else
// Windows-1252), or why it cannot be read (the path and the reason): no regular file, too large, or bytes
// that hold NUL characters, as UTF-16 or UTF-32 without a byte-order mark do.
struct TLanguage_Text {
    std::optional<std::string> Text;
    std::string Fault;
};
TLanguage_Text Decode_Language_File(const std::string& path);
// Reads the language file at path and applies it. False when the file cannot be read; the table is then
// unchanged.
bool Read_Language_File(const std::string& path, TLang_Strings& strings);
// The path of a language file or picture: the user's own in ws.Language_Dir, else the one shipped in
// ws.Shipped_Language_Dir; empty when neither exists or file_name is not a plain name.
std::string Language_Asset(const TWorkspace& ws, const std::string& file_name);
// Built-in texts, then the file of ws.Language (Language_Asset); when that file is missing,
// ws.Language becomes "English" and "English.lng" is applied if present. On failure why the file could not
// be read (the built-in texts stay then).
TResult<> Load_Language(TWorkspace& ws, TLang_Strings& strings);

// The table as a language file (UTF-8, LF line ends) that Read_Language_File reads back, over the
// built-in texts, into the same table: one line per entry that differs from a single blank, or whose
// built-in text does.
std::string Language_File_Text(const TLang_Strings& strings);
