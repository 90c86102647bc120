// The line every program prints for --version: its name, the version and the build's commit.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

// The line every program prints for --version: its name, the software version and the build's commit
// where the build knew it.
std::string Version_Line(const std::string& program);
