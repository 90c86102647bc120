// The ParGen.xml elements as ELEMENT=VALUE lines, and the reading of such an argument.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "comm/UParGen_Assign.h"

#include <algorithm>

#include "common/UComon_Text.h"

// Turns a settings record into ELEMENT=VALUE lines and reads one such argument back into a table
// row and its text. Both directions use the element table and the spelling of the file. Parsing
// changes no settings: it hands back the row and the text, ready for Set_Element_Text.
std::string ParGen_Listing(const TComm_Settings& s)
{
    std::string out;
    for (const TParGen_Element& e : ParGen_Elements) out += std::string(e.Name) + "=" + Element_Text(s, e) + "\n";
    return out;
}

// The value, or nullopt when the element's kind does not take it.
static std::optional<std::string> Accepted_Text(const TParGen_Element& e, const std::string& value)
{
    if (e.Kind == TParGen_Kind::Text) return value;
    if (e.Kind == TParGen_Kind::Flag) return value == "1" || value == "0" ? std::optional(value) : std::nullopt;
    const std::span<const std::string_view> items = List_Items(e.Kind);
    const std::string key = Upper_Ascii(value);
    // Stricter than the loader, which replaces an unknown item by a default: a baud rate of "7200"
    // is refused here. The accepted text keeps its letter case, as the lookup by position ignores
    // it too.
    const bool known = std::any_of(items.begin(), items.end(), [&](std::string_view item) { return Upper_Ascii(item) == key; });
    return known ? std::optional(value) : std::nullopt;
}

static std::string Expected_Values(const TParGen_Element& e)
{
    if (e.Kind == TParGen_Kind::Flag) return "1 or 0";
    std::string list;
    for (std::string_view item : List_Items(e.Kind)) list += (list.empty() ? "\"" : ", \"") + std::string(item) + "\"";
    return "one of " + list;
}

TResult<TParGen_Assignment> Parse_ParGen_Assignment(const std::string& arg)
{
    // Only the first sign splits, so a text value may contain more of them:
    // "PROFINET_NAME_STATION=a=b" gives "a=b".
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) return Failure("'" + arg + "' is not ELEMENT=VALUE");
    const std::string name = arg.substr(0, eq);
    const TParGen_Element* e = Find_ParGen_Element(name);
    if (!e) return Failure("'" + name + "' is not an element of ParGen.xml");
    std::optional<std::string> text = Accepted_Text(*e, arg.substr(eq + 1));
    if (!text) return Failure(name + " takes " + Expected_Values(*e));
    return TParGen_Assignment{e, *text};
}
