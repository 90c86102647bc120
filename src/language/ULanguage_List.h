// The language files the options window offers: the user's and the shipped ones, sorted.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "common/UComon_Workspace.h"

// The language files the options window offers: the names (with ".lng") of the plain, writable files of
// ws.Language_Dir and of ws.Shipped_Language_Dir, a shipped one only where the user has none of its name;
// sorted without regard to case.
std::vector<std::string> List_Language_Files(const TWorkspace& ws);
