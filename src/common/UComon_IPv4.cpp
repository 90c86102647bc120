// Reading of dotted IPv4 address texts into their four parts and into plain dotted decimal.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_IPv4.h"

#include "common/UComon_Text.h"

bool Parse_IPv4_Text(const std::string& text, std::string& p1, std::string& p2, std::string& p3, std::string& p4)
{
    std::string rest = Trim(text);
    std::string* leading[] = {&p1, &p2, &p3};
    for (std::string* part : leading) {
        size_t dot = rest.find('.');
        if (dot == std::string::npos) return false;
        *part = Trim(rest.substr(0, dot));
        rest = Trim(rest.substr(dot + 1));
    }
    p4 = rest;
    for (const std::string* part : {&p1, &p2, &p3, &p4}) {
        int v = Int_Or_Default(*part, 1000);
        if (v < 0 || v > 255) return false;
    }
    return true;
}

std::optional<std::string> IPv4_Dotted_Decimal(const std::string& text)
{
    std::string p[4];
    if (!Parse_IPv4_Text(text, p[0], p[1], p[2], p[3])) return std::nullopt;
    std::string r;
    for (const std::string& part : p) r += (r.empty() ? "" : ".") + std::to_string(Int_Or_Default(part, 0));
    return r;
}
