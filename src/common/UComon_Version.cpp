// The line every program prints for --version.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Version.h"

#include "Build_Commit.h"
#include "common/UComon_Identity.h"

std::string Version_Line(const std::string& program)
{
    std::string line = program + " " + Identity::SW_Version;
    if (Build_Commit::Commit[0]) line += " (commit " + std::string(Build_Commit::Commit) + ")";
    return line;
}
