#include <gtest/gtest.h>

#include "app/UOpenConf.h"
#include "platform/File_Attributes.h"
#include "support/Hidden_Dir.h"

TEST(Windows_Attributes, ConfigurationListLeavesOutHiddenAndSystemFolders)
{
    TTemp_Dir projects;
    for (const char* name : {"Plant A", "System"}) ASSERT_TRUE(Create_Dir(projects / name));
    Make_Hidden_Dir(projects.Path(), "Hidden");
    Attrib("+s", projects / "System");
    EXPECT_EQ(List_Configurations(projects.Path()), std::vector<std::string>{"Plant A"});
}

TEST(Windows_Attributes, LanguageFilesMayBeHiddenOrArchivedButNotReadOnly)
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
