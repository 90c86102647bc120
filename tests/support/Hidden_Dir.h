// Helpers for the Windows file tests: file attributes set with attrib, and hidden folders.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdlib>
#include <string>

#include "platform/Program_Run.h"
#include "support/Test_Temp_Dir.h"

// Sets a file attribute with the Windows attrib tool, as a user would.
inline void Attrib(const std::string& flag, const std::string& path)
{
    const char* root = std::getenv("SystemRoot");
    ASSERT_NE(root, nullptr);
    TTemp_Dir io;
    const std::string attrib = Join_Path(Join_Path(root, "system32"), "attrib.exe");
    ASSERT_EQ(Run_Program(attrib, {flag, path}, io / "out", io / "err"), 0) << flag << " " << path;
}

// Makes a folder in parent that the system counts as hidden and gives its name: on Windows the name given,
// with the hidden attribute; elsewhere the name after a ".".
inline std::string Make_Hidden_Dir(const std::string& parent, const std::string& name)
{
#ifdef _WIN32
    EXPECT_TRUE(Create_Dir(Join_Path(parent, name)));
    Attrib("+h", Join_Path(parent, name));
    return name;
#else
    EXPECT_TRUE(Create_Dir(Join_Path(parent, "." + name)));
    return "." + name;
#endif
}
