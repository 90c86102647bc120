// Letter case beyond ASCII, the same on every platform, and the case-blind order of texts.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>

// Case of letters beyond ASCII, from the program's own Unicode table, so that every platform agrees.

// Every letter that has a lower case becomes it; other characters and malformed bytes stay as they are.
std::string Lower_Text(std::string_view utf8);

// Orders texts as a reader would, without regard to case: first by their letters without case or accents
// ("ébauche" before "École", "Čeština" before "Zulu"), then by accents, then by case, then by bytes, so that
// only equal texts compare equal. Negative, zero or positive.
int Compare_Ignoring_Case(std::string_view a, std::string_view b);
