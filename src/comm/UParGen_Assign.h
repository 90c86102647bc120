// The ParGen.xml elements as ELEMENT=VALUE lines, and the reading of such an argument.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "comm/UParGen.h"
#include "platform/Result.h"

// The 39 elements as "ELEMENT=VALUE" lines in file order, each value as the file stores it.
std::string ParGen_Listing(const TComm_Settings& s);

// One "ELEMENT=VALUE" argument: the element and the stored text it gives.
struct TParGen_Assignment {
    const TParGen_Element* Element = nullptr;
    std::string Text;
};
// Reads arg. A flag takes "1" or "0", a list one of its items (letter case aside), a text anything.
// On failure what is wrong with arg.
TResult<TParGen_Assignment> Parse_ParGen_Assignment(const std::string& arg);
