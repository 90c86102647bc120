// The text table and the language files: their reading, their writing and the built-in English.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/ULanguage.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/UComon_Encoding.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"
#include "language/ULanguage_Builtin.h"

namespace {

constexpr std::string_view Pilcrow = "\xC2\xB6";  // U+00B6, protects blanks at the ends of a text
constexpr std::string_view Comment_Mark = "/#/";
constexpr std::string_view Entry_Prefix = "STR";
// 1600 texts take far less.
constexpr std::uint64_t Max_Language_File_Size = 4u << 20;

// Takes an optional sign and then digits only: "+7" gives 7, "007" gives 7 and "-0" gives 0, while
// "-7", "1600", "7a" and a lone sign give nothing.
std::optional<int> Decimal_Index(std::string_view s)
{
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i >= s.size()) return std::nullopt;
    long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
        // Tested after each digit, so value is at most 1599 before the next one and can never
        // overflow, however long the digit string is.
        if (value >= Lang_Table_Size) return std::nullopt;
    }
    if (s[0] == '-' && value != 0) return std::nullopt;
    return static_cast<int>(value);
}

// Drops the last character (a whole UTF-8 sequence).
std::string_view Drop_Last_Char(std::string_view s)
{
    // s must not be empty, or size() - 1 would wrap. The loop then steps back over UTF-8
    // continuation bytes (10xxxxxx) to the lead byte, so no half character stays behind.
    size_t n = s.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// The index between "STR" and the first "=": one separator other than a blank may stand before "=".
std::optional<int> Entry_Index(std::string_view index_text)
{
    std::string_view t = Trim_View(index_text);
    // For "STR12 : = Open" t is "12 :"; dropping the colon leaves "12 ", which needs the second
    // trim to become "12". Only one character is dropped, so "12::" still ends in a colon and is
    // refused by Decimal_Index.
    if (!t.empty() && (t.back() < '0' || t.back() > '9')) t = Trim_View(Drop_Last_Char(t));
    return Decimal_Index(t);
}

// Gives the text after "=" without its comment, outer blanks and pilcrows. Blanks inside the
// pilcrows stay, as the trimming is done before the pilcrows are taken off.
std::optional<std::string_view> Entry_Text(std::string_view raw)
{
    std::string_view text = Trim_View(raw);
    if (size_t c = text.find(Comment_Mark); c != std::string_view::npos) text = Trim_View(text.substr(0, c));
    // Tested before the pilcrows go, which keeps two cases apart: nothing after "=" leaves the
    // entry as it was, while two pilcrows with nothing between them set it to an empty text.
    if (text.empty()) return std::nullopt;
    if (text.starts_with(Pilcrow)) text.remove_prefix(Pilcrow.size());
    if (size_t p = text.find(Pilcrow); p != std::string_view::npos) text = text.substr(0, p);
    return text;
}

// A line that is no valid entry is passed over without a message, so headings and blank lines may
// stand anywhere. Where an index occurs twice, the later line wins.
void Apply_Line(std::string_view raw_line, TLang_Strings& strings)
{
    const std::string_view line = Trim_View(raw_line);
    if (!line.starts_with(Entry_Prefix)) return;
    // The first "=" splits the line, so a text may itself hold one: "STR7 = a=b" sets entry 7 to
    // "a=b".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    // 3 is the length of Entry_Prefix; both change together.
    const std::optional<int> index = Entry_Index(line.substr(3, eq - 3));
    if (!index) return;
    if (const std::optional<std::string_view> text = Entry_Text(line.substr(eq + 1))) strings.Set(*index, *text);
}

// True for a text that Trim_View and Entry_Text would not give back unchanged. The casts matter
// where char is signed: a UTF-8 byte from 0x80 up would be negative and pass for a blank.
bool Needs_Pilcrows(const std::string& text)
{
    return text.empty() || static_cast<unsigned char>(text.front()) <= 0x20 ||
           static_cast<unsigned char>(text.back()) <= 0x20;
}

}  // namespace

std::string Write_Failure_Text(const TLang_Strings& strings, const TXml_Write_Failure& failure)
{
    if (failure.Not_Locked) return strings[Msg_Not_Locked] + failure.Message;
    return failure.Element.empty() ? failure.Message : strings[Msg_Unsavable_Text] + failure.Element;
}

const std::string& TLang_Strings::operator[](int i) const
{
    // Static because the operator returns a reference, which must stay valid after the call.
    static const std::string blank = " ";
    // The limit is Count(), not Lang_Table_Size, so after Clear every index gives the blank.
    if (i < 0 || i >= Count()) return blank;
    return texts_[static_cast<size_t>(i)];
}

// An index outside the table is ignored and the table never grows. The defaults must therefore be
// loaded before a language file is applied: on an empty table its entries would all be lost.
void TLang_Strings::Set(int i, std::string_view text)
{
    if (i >= 0 && i < Count()) texts_[static_cast<size_t>(i)].assign(text);
}

int TLang_Strings::Count() const
{
    Load_Pending();
    return static_cast<int>(texts_.size());
}

void TLang_Strings::Clear()
{
    pending_ = nullptr;
    texts_.clear();
}

void TLang_Strings::Assign(std::vector<std::string> texts)
{
    pending_ = nullptr;
    texts_ = std::move(texts);
}

bool TLang_Strings::operator==(const TLang_Strings& other) const
{
    Load_Pending();
    other.Load_Pending();
    return texts_ == other.texts_;
}

void TLang_Strings::Load_At_First_Use(std::function<void(TLang_Strings&)> load)
{
    texts_.clear();
    pending_ = std::move(load);
}

// The table is logically filled from the start: loading it late changes nothing a caller can see.
void TLang_Strings::Load_Pending() const
{
    if (!pending_) return;
    const std::function<void(TLang_Strings&)> load = std::move(pending_);
    pending_ = nullptr;
    load(const_cast<TLang_Strings&>(*this));
}

void Load_Default_Strings(TLang_Strings& strings)
{
    std::vector<std::string> texts(Lang_Table_Size, " ");
    // The index is used unchecked, so every built-in entry must lie within 0 to Lang_Table_Size -
    // 1.
    for (int k = 0; k < Builtin_Text_Count; ++k) texts[static_cast<size_t>(Builtin_Texts[k].Index)] = Builtin_Texts[k].Text;
    strings.Assign(std::move(texts));
}

void Apply_Language_Text(std::string_view text, TLang_Strings& strings)
{
    // Lines end with CR LF, LF or CR. The next LF is searched once and kept, so a file of CR alone stays linear.
    size_t start = 0, next_lf = text.find('\n');
    // start may equal the size, which gives one last empty line that Apply_Line ignores; the next
    // start is then past the end and stops the loop.
    while (start <= text.size()) {
        if (next_lf != std::string_view::npos && next_lf < start) next_lf = text.find('\n', start);
        const size_t line_end = next_lf == std::string_view::npos ? text.size() : next_lf;
        // The search for CR stops at the line's end. Over the whole rest of the text, a file with
        // LF alone would be scanned to its end again for each line.
        const size_t cr = text.substr(0, line_end).find('\r', start);
        size_t end = cr == std::string_view::npos ? line_end : cr;
        Apply_Line(text.substr(start, end - start), strings);
        // Takes CR LF as one line end. In "STR1 = a" CR LF "STR2 = b" the CR is at 8, end moves to
        // 9 and the next line starts at 10.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

TLanguage_Text Decode_Language_File(const std::string& path)
{
    const TFile_Read file = Read_File(path, Max_Language_File_Size);
    if (file.Fault != TFile_Read::None) return {std::nullopt, file.Message};
    std::string text = Text_File_To_Utf8(file.Bytes);
    // No language file holds a NUL: such bytes are text in an encoding that was not recognised.
    if (text.find('\0') != std::string::npos)
        return {std::nullopt, path + ": holds NUL characters, as UTF-16 or UTF-32 without a byte-order mark does; "
                                     "save it as UTF-8"};
    return {std::move(text), ""};
}

// Unlike Load_Language it does not load the built-in texts first, so the file is laid over
// whatever the table holds.
bool Read_Language_File(const std::string& path, TLang_Strings& strings)
{
    const TLanguage_Text read = Decode_Language_File(path);
    if (!read.Text) return false;
    Apply_Language_Text(*read.Text, strings);
    return true;
}

// A language name names a file inside the language folder, never a path elsewhere.
static bool Is_Plain_Name(const std::string& name)
{
    // The length 3 is given because the set itself holds a NUL, at which a plain literal would
    // end.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::string Language_Asset(const TWorkspace& ws, const std::string& file_name)
{
    if (!Is_Plain_Name(file_name)) return "";
    for (const std::string* dir : {&ws.Language_Dir, &ws.Shipped_Language_Dir}) {
        if (dir->empty()) continue;
        std::string path = Join_Path(*dir, file_name);
        if (File_Exists(path)) return path;
    }
    return "";
}

TResult<> Load_Language(TWorkspace& ws, TLang_Strings& strings)
{
    // Comes first so that an entry the file leaves out shows its built-in English and not the text
    // of the language loaded before.
    Load_Default_Strings(strings);
    std::string file = Language_Asset(ws, ws.Language + ".lng");
    if (file.empty()) {
        // The caller sees the fallback in ws.Language.
        ws.Language = "English";
        file = Language_Asset(ws, "English.lng");
    }
    // With no file at all the built-in texts serve, so this is success. A file that exists but
    // cannot be read is a failure, and ws.Language then keeps its name.
    if (file.empty()) return {};
    const TLanguage_Text read = Decode_Language_File(file);
    if (!read.Text) return Failure(read.Fault);
    Apply_Language_Text(*read.Text, strings);
    return {};
}

std::string Language_File_Text(const TLang_Strings& strings)
{
    // Entries whose built-in text is more than the blank of an unassigned index.
    std::vector<bool> builtin(Lang_Table_Size, false);
    // The string_view makes this compare characters and not pointers.
    for (int k = 0; k < Builtin_Text_Count; ++k)
        builtin[static_cast<size_t>(Builtin_Texts[k].Index)] = std::string_view(Builtin_Texts[k].Text) != " ";
    std::string out;
    out.reserve(static_cast<size_t>(strings.Count()) * 32);
    for (int i = 0; i < strings.Count(); ++i) {
        const std::string& text = strings[i];
        // A blank that replaces a built-in text has to be written, or reading the file back would
        // bring the built-in text up again. The lookup relies on a table of at most
        // Lang_Table_Size entries.
        if (text == " " && !builtin[static_cast<size_t>(i)]) continue;
        const bool wrap = Needs_Pilcrows(text);
        // An index has at most four digits. to_chars writes no terminating NUL, so the digits are
        // appended up to end.
        char number[8];
        const auto [end, ec] = std::to_chars(number, number + sizeof number, i);
        out += "STR";
        out.append(number, end);
        out += " = ";
        if (wrap) out += Pilcrow;
        out += text;
        if (wrap) out += Pilcrow;
        out += '\n';
    }
    return out;
}
