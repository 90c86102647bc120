// Tests of where the workspace goes: beside a portable copy, or in the user's folder.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <map>

#include <gtest/gtest.h>

#include "common/UComon_Workspace_Place.h"
#include "support/Test_Temp_Dir.h"

namespace {

// Answers of the system as one case gives them.
[[maybe_unused]] TPlace_Probe Probe(bool writable, std::map<std::string, std::string> env)
{
    return {[writable](const std::string&) { return writable; },
            [env](const char* name) -> std::optional<std::string> {
                auto it = env.find(name);
                if (it == env.end()) return std::nullopt;
                return it->second;
            }};
}

}  // namespace

#ifndef _WIN32
TEST(Workspace_Place, PortableCopyStaysBesideWhileItsFolderIsWritable)
{
    TTemp_Dir root;
    const std::string exe = root / "bin";  // a build's bin folder: no data folder beside it
    ASSERT_TRUE(Create_Dir(exe));
    struct Case { bool writable; std::map<std::string, std::string> env; std::string dir; } cases[] = {
        {true, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, exe},
        {false, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/RO40210"},
        {false, {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/RO40210"},
        {false, {{"HOME", "/home/u"}}, "/home/u/.local/share/RO40210"},
        {false, {}, exe},  // nowhere else to go
    };
    for (const Case& c : cases) {
        const TWorkspace_Place place = Locate_Workspace(exe, Probe(c.writable, c.env));
        EXPECT_EQ(place.Dir, c.dir);
        EXPECT_EQ(place.Fell_Back, c.dir != exe) << "only a portable copy that had to leave its folder falls back";
        EXPECT_EQ(place.Shipped_Language_Dir, exe + "/LANGUAGE");
        EXPECT_EQ(place.Update_Tool, exe + "/Ethernet_Update");
    }
}

// The configurator and ro40210 in bin and the update tool in the helper folder agree, however writable
// the prefix is (root may write to /usr/bin; the workspace still does not belong there).
TEST(Workspace_Place, InstalledProgramsAgreeOnTheUsersFolder)
{
    TTemp_Dir prefix;
    ASSERT_TRUE(Force_Dirs(prefix / "share/ro40210/LANGUAGE"));
    ASSERT_TRUE(Force_Dirs(prefix / "libexec/ro40210"));
    ASSERT_TRUE(Force_Dirs(prefix / "bin"));
    for (bool writable : {true, false}) {
        for (const std::string& exe : {prefix / "bin", prefix / "libexec/ro40210", prefix / "bin/"}) {
            const TWorkspace_Place place = Locate_Workspace(exe, Probe(writable, {{"HOME", "/home/u"}}));
            EXPECT_EQ(place.Dir, "/home/u/.local/share/RO40210") << exe;
            EXPECT_FALSE(place.Fell_Back) << "an installed copy's workspace is there by design";
            EXPECT_EQ(place.Shipped_Language_Dir, prefix / "share/ro40210/LANGUAGE") << exe;
            EXPECT_EQ(place.Update_Tool, prefix / "libexec/ro40210/Ethernet_Update") << exe;
            EXPECT_EQ(Helper_Path(exe, Http_Module_Name), prefix / "libexec/ro40210/libro40210_http.so") << exe;
        }
    }
    // A helper beside the executable comes first, as in a build folder.
    Write_Test_File(prefix / "bin/libro40210_http.so", "");
    EXPECT_EQ(Helper_Path(prefix / "bin", Http_Module_Name), prefix / "bin/libro40210_http.so");
}
#endif

// A copy that the setup installed has the setup's mark beside it: its workspace is the user's, even where the
// folder is writable.
TEST(Workspace_Place, CopyWithTheInstallersMarkUsesTheUsersFolder)
{
    TTemp_Dir exe;
    const std::map<std::string, std::string> env = {{"LOCALAPPDATA", "C:\\Users\\u\\AppData\\Local"},
                                                    {"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}};
    const std::string user = User_Workspace_Dir(Probe(true, env));
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(Locate_Workspace(exe.Path(), Probe(true, env)).Dir, exe.Path());
    exe.Write(Installer_Mark, "");
    for (bool writable : {true, false}) {
        const TWorkspace_Place place = Locate_Workspace(exe.Path(), Probe(writable, env));
        EXPECT_EQ(place.Dir, user);
        EXPECT_EQ(place.Shipped_Language_Dir, exe / "LANGUAGE");
    }
}

#ifndef _WIN32
// A folder named with ro40210 --workspace holds the workspace; its own update tool, where it has one, is the
// one that reads the job from there.
TEST(Workspace_Place, NamedFolderWithItsOwnTool)
{
    TTemp_Dir exe, named;
    for (bool own_tool : {false, true}) {
        if (own_tool) named.Write("Ethernet_Update", "");
        const TWorkspace_Place place = Workspace_Place_In(named.Path(), exe.Path());
        EXPECT_EQ(place.Dir, named.Path());
        EXPECT_EQ(place.Update_Tool, own_tool ? named / "Ethernet_Update" : exe / "Ethernet_Update");
        EXPECT_EQ(place.Shipped_Language_Dir, exe / "LANGUAGE");
    }
}
#endif
