// Building a command line for CreateProcessW that the C runtime splits back into the same arguments.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

// One argument as the C runtime's command-line parser gives it back: quoted when it is empty or holds
// blanks or quotes, with the backslashes before a quote or the closing quote doubled.
std::wstring Quoted_Argument(const std::wstring& arg);
