// Tests of the file replace on POSIX: permissions and owner kept, kills, parallel runs and a full disk.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Child_Process.h"
#include "support/Cli_Runner.h"

namespace fs = std::filesystem;

namespace {

fs::perms Mode(const std::string& path) { return fs::status(To_Path(path)).permissions() & fs::perms::mask; }

// A workspace with Tessel.xml naming configuration Old, and Old's ParGen.xml.
struct TWorkspace_Files {
    explicit TWorkspace_Files(const std::string& root) : Root(root)
    {
        EXPECT_TRUE(Force_Dirs(Join_Path(Old, "bin")));
        Write_Test_File(Tessel, Tessel_Bytes);
        Write_Test_File(Join_Path(Old, "ParGen.xml"), "<Par_Gen/>");
    }
    std::string Root;
    std::string Projects = Join_Path(Root, "PROJECTS");
    std::string Old = Join_Path(Projects, "Old");
    std::string Tessel = Join_Path(Root, "Tessel.xml");
    const std::string Tessel_Bytes = "<Conf_Settings><lastproj><projectname>Old</projectname></lastproj></Conf_Settings>";
};

}  // namespace

TEST(File_Replace, KeepsThePermissionsOfTheFileItReplaces)
{
    TTemp_Dir dir;
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0444), fs::perms(0755)}) {
        const std::string path = dir.Write("f.xml", "old");
        fs::permissions(To_Path(path), mode);
        ASSERT_TRUE(Write_File_Atomic(path, "new"));
        EXPECT_EQ(Read_File(path), "new");
        EXPECT_EQ(Mode(path), mode) << std::oct << int(mode);
    }
}

// A file of another user that root replaces stays that user's (and keeps its mode, which a change of
// owner could clear).
TEST(File_Replace, KeepsTheOwnerOfTheFileItReplacesWhereTheWriterMay)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    TTemp_Dir dir;
    const std::string path = dir.Write("Tessel.xml", "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 06640), 0);
    ASSERT_TRUE(Write_File_Atomic(path, "new"));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 06640u);
    EXPECT_EQ(Read_File(path), "new");
}

// The program killed at a rename (strace stops it there, before the rename happens) leaves either the old
// state or the finished one, and nothing that blocks a name; the next run clears what it left. A new
// configuration's folder goes in place before Tessel.xml names it.
TEST(File_Replace, KillAtTheRenameLeavesTheOldStateOrTheNewOne)
{
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace programs here";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* renames;  // the rename calls watched: the first of them is killed
        bool folder_made;     // N is there, whole, though Tessel.xml does not name it
        std::vector<std::string> next;  // the next run
    } cases[] = {
        {"settings, at ParGen.xml", {"--project", "Old", "settings", "PROFINET_IP4=20"}, "rename,renameat,renameat2", false,
         {"--project", "Old", "settings", "PROFINET_IP4=20"}},
        {"new, at the folder", {"new", "N"}, "rename,renameat,renameat2", false, {"new", "N"}},
        {"new, at Tessel.xml", {"new", "N"}, "rename", true, {"--project", "N", "settings", "PROFINET_IP4=20"}},
    };
    for (const Case& c : cases) {
        TTemp_Dir root;
        TWorkspace_Files ws(root.Path());
        const std::string pargen_before = *Read_File(Join_Path(ws.Old, "ParGen.xml"));
        const std::vector<std::string> tracer = {"strace", "-f", "-o", "/dev/null", "-e",
                                                 "inject=" + std::string(c.renames) + ":signal=KILL:when=1"};
        const TCli_Run killed = Run_Cli(ws.Root, c.args, tracer);
        EXPECT_TRUE(killed.Exit == 128 + 9 || killed.Exit == -1) << c.what << ": " << killed.Exit << " " << killed.Err;
        EXPECT_EQ(Read_File(Join_Path(ws.Old, "ParGen.xml")), pargen_before) << c.what;
        EXPECT_EQ(Dir_Exists(Join_Path(ws.Projects, "N")), c.folder_made) << c.what;
        EXPECT_EQ(Dir_Exists(Join_Path(ws.Projects, "N/bin")), c.folder_made) << c.what;
        EXPECT_EQ(Read_File(ws.Tessel), ws.Tessel_Bytes) << c.what << ": Tessel.xml names no folder that is not there";

        // The next run succeeds and takes the debris with it.
        const TCli_Run again = Run_Cli(ws.Root, c.next);
        EXPECT_EQ(again.Exit, 0) << c.what << ": " << again.Err << again.Out;
        for (const std::string& folder : {ws.Root, ws.Projects, ws.Old})
            for (const std::string& name : Names_In(folder)) EXPECT_NE(name[0], '.') << c.what << ": " << name;
    }
}

// A new or an import killed at any of its renames leaves no configuration that is active but empty, and no
// folder that the next new or import of the name refuses: one put in place but never named is taken over.
TEST(File_Replace, AKilledNewOrImportLeavesNothingTheNextOneRefuses)
{
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace programs here";
    TTemp_Dir images;
    const std::string image = images / "device.bin";
    {
        TTemp_Dir source;
        ASSERT_EQ(Run_Cli(source.Path(), {"new", "S"}).Exit, 0);
        ASSERT_EQ(Run_Cli(source.Path(), {"bank", "-o", image}).Exit, 0);
    }
    const std::vector<std::string> import = {"import", image, "N"}, new_n = {"new", "N"};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* inject;  // strace's inject expression: the call killed
        bool folder_made;    // N is in place, whole, though Tessel.xml does not name it
    } cases[] = {
        {"import, at its file", import, "rename:signal=KILL:when=1", false},
        {"import, at the folder", import, "renameat2:signal=KILL:when=1", false},
        {"import, at Tessel.xml", import, "rename:signal=KILL:when=2", true},
        {"new, at Tessel.xml", new_n, "rename:signal=KILL:when=1", true},
    };
    for (const Case& c : cases) {
        TTemp_Dir root;
        TWorkspace_Files ws(root.Path());
        const TCli_Run killed = Run_Cli(ws.Root, c.args, {"strace", "-f", "-o", "/dev/null", "-e", "inject=" + std::string(c.inject)});
        EXPECT_TRUE(killed.Exit == 128 + 9 || killed.Exit == -1) << c.what << ": " << killed.Exit << " " << killed.Err;
        EXPECT_EQ(Read_File(ws.Tessel), ws.Tessel_Bytes) << c.what << ": Tessel.xml names no folder that is not there";
        EXPECT_EQ(Dir_Exists(Join_Path(ws.Projects, "N")), c.folder_made) << c.what;

        // The same command again succeeds, names N, and nothing unfinished stays.
        const TCli_Run again = Run_Cli(ws.Root, c.args);
        EXPECT_EQ(again.Exit, 0) << c.what << ": " << again.Err << again.Out;
        EXPECT_NE(Read_File(ws.Tessel).value_or("").find("<projectname>N</projectname>"), std::string::npos) << c.what;
        EXPECT_EQ(File_Exists(Join_Path(ws.Projects, "N/NMEA_0183_Set_Access.xml")), c.args == import) << c.what;
        for (const std::string& folder : {ws.Root, ws.Projects, Join_Path(ws.Projects, "N")})
            for (const std::string& name : Names_In(folder)) EXPECT_NE(name[0], '.') << c.what << ": " << folder << "/" << name;
        // A configuration that was finished is never taken over.
        EXPECT_EQ(Run_Cli(ws.Root, c.args).Exit, 1) << c.what;
    }
}

// Two runs that change different elements of one configuration at once: the second waits for the first and
// changes what it wrote, so both changes are kept, round after round.
TEST(File_Replace, TwoSettingsRunsAtOnceKeepBothChanges)
{
    TTemp_Dir root;
    TWorkspace_Files ws(root.Path());
    const std::string pargen = Join_Path(ws.Old, "ParGen.xml");
    const std::string cli = Program_Beside_Tests(RO40210_CLI_NAME);
    for (int round = 0; round < 100; ++round) {
        const std::string ip = std::to_string(10 + round % 200), bytes = std::to_string(32 + round % 64);
        TChild_Process first({cli, "--workspace", ws.Root, "--project", "Old", "settings", "PROFINET_IP4=" + ip}, root / "out1");
        TChild_Process second({cli, "--workspace", ws.Root, "--project", "Old", "settings", "PROFINET_NUM_BYTES=" + bytes},
                              root / "out2");
        ASSERT_EQ(first.Wait(20000), 0) << Read_File(root / "out1").value_or("");
        ASSERT_EQ(second.Wait(20000), 0) << Read_File(root / "out2").value_or("");
        const std::string text = Read_File(pargen).value_or("");
        ASSERT_NE(text.find("<PROFINET_IP4>" + ip + "<"), std::string::npos) << "round " << round << ": " << text;
        ASSERT_NE(text.find("<PROFINET_NUM_BYTES>" + bytes + "<"), std::string::npos) << "round " << round << ": " << text;
    }
}

namespace {

// A small memory file system mounted for the test (only where the test may mount), unmounted after.
class TSmall_Tmpfs {
public:
    TSmall_Tmpfs()
    {
        const std::string command = "mount -t tmpfs -o size=64k tmpfs " + Shell_Quoted(dir_.Path()) + " >/dev/null 2>&1";
        mounted_ = ::geteuid() == 0 && std::system(command.c_str()) == 0;
    }
    ~TSmall_Tmpfs()
    {
        if (mounted_) std::system(("umount " + Shell_Quoted(dir_.Path())).c_str());
    }
    bool Mounted() const { return mounted_; }
    bool Remount_Read_Only() { return std::system(("mount -o remount,ro " + Shell_Quoted(dir_.Path())).c_str()) == 0; }
    const std::string& Path() const { return dir_.Path(); }
    // Fills what is left, so the next write that needs room fails with "No space left on device".
    void Fill()
    {
        std::ofstream filler(To_Path(Join_Path(dir_.Path(), "filler")), std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }

private:
    TTemp_Dir dir_;
    bool mounted_ = false;
};

}  // namespace

TEST(File_Replace, FullDiskChangesNothingAndLeavesNothing)
{
    TSmall_Tmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << "this machine does not let the test mount a small tmpfs (needs root)";
    TWorkspace_Files ws(disk.Path());
    disk.Fill();
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"new", {"new", "N"}},
        {"settings", {"--project", "Old", "settings", "PROFINET_IP4=20"}},
    };
    for (const auto& c : cases) {
        const TCli_Run r = Run_Cli(ws.Root, c.args);
        EXPECT_EQ(r.Exit, 1) << c.what;
        EXPECT_NE(r.Err.find("No space left on device"), std::string::npos) << c.what << ": " << r.Err;
        EXPECT_EQ(Read_File(ws.Tessel), ws.Tessel_Bytes) << c.what;
        EXPECT_EQ(Read_File(Join_Path(ws.Old, "ParGen.xml")), "<Par_Gen/>") << c.what;
        EXPECT_EQ(Names_In(ws.Projects), std::vector<std::string>{"Old"}) << c.what;
        for (const std::string& name : Names_In(ws.Root)) EXPECT_NE(name[0], '.') << c.what << ": " << name;
        EXPECT_EQ(Names_In(ws.Old), (std::vector<std::string>{"ParGen.xml", "bin"})) << c.what;
    }
}

// A workspace on a file system mounted read-only: new names the folder and the system's reason, not the name.
TEST(File_Replace, NewInAReadOnlyWorkspaceTellsWhy)
{
    TSmall_Tmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << "this machine does not let the test mount a small tmpfs (needs root)";
    TWorkspace_Files ws(disk.Path());
    for (const char* folder : {"MASTER", "LANGUAGE"}) ASSERT_TRUE(Create_Dir(Join_Path(ws.Root, folder)));
    ASSERT_TRUE(disk.Remount_Read_Only());
    const TCli_Run r = Run_Cli(ws.Root, {"new", "N"});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, Join_Path(ws.Projects, "N") + ": Read-only file system\n");
    EXPECT_EQ(Names_In(ws.Projects), std::vector<std::string>{"Old"});
}

// A file that is a symbolic link is replaced where the link leads, as QSaveFile does: the link stays, and the
// target keeps its owner and mode; a link to a link, a relative one and one to a file not yet there too.
TEST(File_Replace, ALinkStaysAndItsTargetIsReplaced)
{
    TTemp_Dir dir;
    ASSERT_TRUE(Force_Dirs(dir / "real"));
    const std::string target = dir.Write("real/ParGen.xml", "old");
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real/ParGen.xml", (dir / "relative.xml").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "relative.xml").c_str(), (dir / "chain.xml").c_str()), 0);
    for (const char* link : {"relative.xml", "chain.xml"}) {
        ASSERT_TRUE(Write_File_Atomic(dir / link, link)) << link;
        struct stat st;
        ASSERT_EQ(::lstat((dir / link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link << " is still a link";
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(Read_File(target), link);
        EXPECT_EQ(Names_In(dir / "real"), std::vector<std::string>{"ParGen.xml"});
    }
    ASSERT_EQ(::symlink("real/new.xml", (dir / "dangling.xml").c_str()), 0);
    ASSERT_TRUE(Write_File_Atomic(dir / "dangling.xml", "made"));
    EXPECT_EQ(Read_File(dir / "real/new.xml"), "made");
}
