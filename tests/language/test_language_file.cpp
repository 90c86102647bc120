// Tests of the language file: the entry each line sets, line ends, encodings and the written table.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "language/Lang_Test_Support.h"
#include "language/ULanguage.h"

using namespace lang_test;

namespace {

// Every entry "old", so a line that sets the wrong entry shows up.
TLang_Strings Old_Table()
{
    // The table is filled to its full size, so any entry can be compared, not only the one a test
    // sets.
    TLang_Strings s;
    s.Assign(std::vector<std::string>(Lang_Table_Size, "old"));
    return s;
}

}  // namespace

TEST(Language_File, EachLineSetsItsEntryOrNothing)
{
    struct Case { const char* line; int index; const char* text; } cases[] = {  // index -1: no entry changes
        {"STR12 = Hello", 12, "Hello"},
        {"STR 12 = Hello", 12, "Hello"},
        {"STR0012 = Hello", 12, "Hello"},
        {"STR12= Hello", 12, "Hello"},
        {"STR12:= Hello", 12, "Hello"},
        {"STR12 := Hello", 12, "Hello"},
        {"STR12\u00B6= Hello", 12, "Hello"},
        {"STR+12 = Hello", 12, "Hello"},
        {" \t STR12 = Hello \t ", 12, "Hello"},
        {"STR1599 = Last", 1599, "Last"},
        {"STR0 = First", 0, "First"},
        {"STR12 = a = b /#/ note", 12, "a = b"},
        {"STR12 = \u00B6  Hello  \u00B6", 12, "  Hello  "},
        {"STR12 = \u00B6\u00B6", 12, ""},
        {"STR12 = Hel\u00B6lo", 12, "Hel"},
        {"STR12 = \u00DCbersicht \u20AC", 12, "\u00DCbersicht \u20AC"},
        {"str12 = Hello", -1, nullptr},
        {"#STR12 = Hello", -1, nullptr},
        {"STR1600 = Hello", -1, nullptr},
        {"STR-1 = Hello", -1, nullptr},
        {"STR12 =", -1, nullptr},
        {"STR12 =   ", -1, nullptr},
        {"STR12 = /#/ only a note", -1, nullptr},
        {"STR12 Hello", -1, nullptr},
        {"STR0x10 = Hello", -1, nullptr},
        {"STR$10 = Hello", -1, nullptr},
        {"STRa = Hello", -1, nullptr},
        {"STR = Hello", -1, nullptr},
        {"STR99999999999999999999 = Hello", -1, nullptr},
    };
    for (const Case& c : cases) {
        // Whole tables are compared, so a line that sets the right entry but also touches another
        // one fails too.
        TLang_Strings expected = Old_Table(), actual = Old_Table();
        if (c.index >= 0) expected.Set(c.index, c.text);
        Apply_Language_Text(c.line, actual);
        EXPECT_TRUE(actual == expected) << c.line;
    }
}

TEST(Language_File, LinesEndInAnyStyleAndTheLastSettingWins)
{
    TLang_Strings s = Old_Table();
    // Ends lines with CR LF, LF and CR in one text, has an empty line, and leaves the last line
    // without an end. Entry 1 is set twice and keeps the later text.
    Apply_Language_Text("STR1 = a\r\nSTR2 = b\nSTR3 = c\rSTR4 = d\r\n\r\nSTR1 = again", s);
    EXPECT_EQ(s[1], "again");
    EXPECT_EQ(s[2], "b");
    EXPECT_EQ(s[3], "c");
    EXPECT_EQ(s[4], "d");
    EXPECT_EQ(s[5], "old");
}

TEST(Language_File, EveryEncodingReadsTheSameEntries)
{
    // Entry 12 with letters outside ASCII, 13 with pilcrow-protected blanks.
    const std::string utf8 = "STR12 = Gr\u00FC\u00DF \u20AC\r\nSTR13 = \u00B6 x \u00B6\r\n";
    const std::u16string_view utf16 = u"STR12 = Gr\u00FC\u00DF \u20AC\r\nSTR13 = \u00B6 x \u00B6\r\n";
    // The Windows-1252 bytes have no mark and are not valid UTF-8, which is what tells them apart.
    // The euro sign is the byte 0x80 there, so reading them as Latin-1 would fail the check.
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8", utf8},
        {"UTF-16 LE", "\xFF\xFE" + Wide(utf16, 2, false)},
        {"UTF-16 BE", "\xFE\xFF" + Wide(utf16, 2, true)},
        {"Windows-1252", "STR12 = Gr\xFC\xDF \x80\r\nSTR13 = \xB6 x \xB6\r\n"},
    };
    TTemp_Dir dir;
    for (const Case& c : cases) {
        const std::string path = dir / "Test.lng";
        Write_Test_File(path, c.bytes);
        TLang_Strings s = Old_Table();
        EXPECT_TRUE(Read_Language_File(path, s)) << c.what;
        EXPECT_EQ(s[12], "Gr\u00FC\u00DF \u20AC") << c.what;
        EXPECT_EQ(s[13], " x ") << c.what;
    }
    TLang_Strings s = Old_Table();
    // A file that cannot be read gives false and leaves the table untouched.
    EXPECT_FALSE(Read_Language_File(dir / "Missing.lng", s));
    EXPECT_TRUE(s == Old_Table());
}

// Without a byte-order mark, UTF-16 and UTF-32 are not recognised: such a file is said to be unreadable
// rather than silently giving the built-in texts.
TEST(Language_File, TextWithNulCharactersIsUnreadable)
{
    // The text is plain ASCII, so each character has at least one zero byte in these widths.
    const std::u16string_view text = u"STR12 = Plant\n";
    // The UTF-32 LE mark begins with the two bytes of the UTF-16 LE mark. Read as UTF-16, the file
    // then has a NUL after each letter. The mark's string is given its length 4, because it would
    // otherwise end at the first zero byte.
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"UTF-16 LE", Wide(text, 2, false)}, {"UTF-16 BE", Wide(text, 2, true)}, {"UTF-32 LE", Wide(text, 4, false)},
        {"UTF-32 BE", Wide(text, 4, true)},  {"UTF-32 LE with mark", std::string("\xFF\xFE\0\0", 4) + Wide(text, 4, false)},
    };
    TTemp_Dir dir;
    for (const Case& c : cases) {
        const std::string path = dir.Write("Test.lng", c.bytes);
        const TLanguage_Text read = Decode_Language_File(path);
        EXPECT_FALSE(read.Text.has_value()) << c.what;
        // Searching backwards from position 0 tests only the start of the message, so the wording
        // after it is free to change.
        EXPECT_EQ(read.Fault.rfind(path + ": holds NUL characters", 0), 0u) << c.what << ": " << read.Fault;
        TLang_Strings s = Old_Table();
        EXPECT_FALSE(Read_Language_File(path, s)) << c.what;
        EXPECT_TRUE(s == Old_Table()) << c.what;
    }
}

TEST(Language_File, WrittenTableReadsBackOverTheBuiltinTexts)
{
    TLang_Strings table = Builtin();
    // Picks the texts that are hardest to write back: blanks or tabs at the edges, an empty text,
    // a single blank, an equals sign, a letter outside ASCII, and the first and last entries.
    Apply_Language_Text("STR12 = \u00B6 padded \u00B6\nSTR13 = \u00B6\u00B6\nSTR0 = \u00B6 \u00B6\n"
                        "STR14 = x = y\nSTR1500 = reserved \u00E8\nSTR1599 = \u00B6\tTab\u00B6",
                        table);
    const std::string text = Language_File_Text(table);
    // Built-in texts with a blank at an edge must be written between pilcrows, or reading would
    // trim them.
    EXPECT_NE(text.find("STR11 = \u00B6Opened Configuration of the Converter : \u00B6\n"), std::string::npos);
    EXPECT_NE(text.find("STR406 = \u00B6 PROFINET \u00B6\n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("STR8 ="), std::string::npos);  // a single blank in both tables is left out

    // Starts from the built-in texts because the written file leaves some entries out, and those
    // have to come from here.
    TLang_Strings back = Builtin();
    Apply_Language_Text(text, back);
    EXPECT_TRUE(back == table);
    EXPECT_EQ(back[0], " ");
    EXPECT_EQ(back[1599], "\tTab");
}
