// Tests of Windows files: hidden and system folders, file attributes, and texts that do not convert.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "app/UOpenConf.h"
#include "platform/File_Attributes.h"
#include "support/Hidden_Dir.h"

TEST(Windows_Files, ConfigurationListLeavesOutHiddenAndSystemFolders)
{
    TTemp_Dir projects;
    for (const char* name : {"Plant A", "System"}) ASSERT_TRUE(Create_Dir(projects / name));
    Make_Hidden_Dir(projects.Path(), "Hidden");
    Attrib("+s", projects / "System");
    EXPECT_EQ(List_Configurations(projects.Path()), std::vector<std::string>{"Plant A"});
}

TEST(Windows_Files, LanguageFilesMayBeHiddenOrArchivedButNotReadOnly)
{
    TTemp_Dir dir;
    const struct {
        const char* name;
        const char* flag;
        bool listed;
    } cases[] = {{"Plain.lng", nullptr, true}, {"Hidden.lng", "+h", true}, {"Archived.lng", "+a", true},
                 {"Locked.lng", "+r", false}};
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, "STR0 = x\n");
        if (c.flag) Attrib(c.flag, path);
        EXPECT_EQ(Is_Plain_Writable_File(std::filesystem::directory_entry(To_Path(path))), c.listed) << c.name;
    }
}

TEST(Windows_Files, ReplaceKeepsTheHiddenAttributeAndRefusesAReadOnlyFile)
{
    TTemp_Dir dir;
    const std::string hidden = dir.Write("Tessel.xml", "old");
    Attrib("+h", hidden);
    ASSERT_TRUE(Write_File_Atomic(hidden, "new"));
    EXPECT_EQ(Read_File(hidden), "new");
    EXPECT_TRUE(Is_Hidden_Entry(std::filesystem::directory_entry(To_Path(hidden))));

    const std::string locked = dir.Write("bank.bin", "old");
    Attrib("+r", locked);
    EXPECT_FALSE(Write_File_Atomic(locked, "new"));
    EXPECT_EQ(Read_File(locked), "old");
}

// Text from outside (a settings file, a folder listing) need not convert: it gives a name that does not
// exist, never an exception.
TEST(Windows_Files, TextsThatDoNotConvertGiveReplacementCharacters)
{
    TTemp_Dir dir;
    EXPECT_FALSE(Dir_Exists(dir / "bad\xFF"));
    EXPECT_EQ(From_Path(To_Path("a\xFF" "b")), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(From_Path(std::filesystem::path(std::wstring{L'a', wchar_t(0xD800), L'b'})), "a\xEF\xBF\xBD" "b");
}
