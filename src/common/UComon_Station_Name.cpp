// The check of a name of station against the PROFINET rules.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Station_Name.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t Max_Label = 63;

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Name_Char(char c) { return (c >= 'a' && c <= 'z') || Is_Digit(c) || c == '-'; }

std::vector<std::string> Labels(const std::string& name)
{
    std::vector<std::string> labels(1);
    for (const char c : name) {
        if (c == '.') labels.emplace_back();
        else labels.back() += c;
    }
    return labels;
}

bool All_Digits(const std::string& text, size_t from, size_t count)
{
    return text.size() >= from + count && std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(from + count), Is_Digit);
}

// "port-xyz" or "port-xyz-abcde", each letter a digit.
bool Is_Port_Name(const std::string& label)
{
    if (label.rfind("port-", 0) != 0 || !All_Digits(label, 5, 3)) return false;
    return label.size() == 8 || (label.size() == 14 && label[8] == '-' && All_Digits(label, 9, 5));
}

bool Is_IPv4_Form(const std::vector<std::string>& labels)
{
    return labels.size() == 4 && std::all_of(labels.begin(), labels.end(), [](const std::string& l) {
               return !l.empty() && l.size() <= 3 && All_Digits(l, 0, l.size());
           });
}

}  // namespace

TResult<> Check_Station_Name(const std::string& name)
{
    if (name.empty()) return Failure("the name is empty");
    if (name.size() > Station_Name_Max_Bytes) return Failure("longer than 240 characters");
    if (!std::all_of(name.begin(), name.end(), [](char c) { return Is_Name_Char(c) || c == '.'; }))
        return Failure("only a-z, 0-9, \"-\" and \".\" may be used");
    const std::vector<std::string> labels = Labels(name);
    for (const std::string& l : labels) {
        if (l.empty()) return Failure("a part between dots is empty");
        if (l.size() > Max_Label) return Failure("a part between dots is longer than 63 characters");
        if (l.front() == '-' || l.back() == '-') return Failure("a part starts or ends with \"-\"");
    }
    if (Is_Port_Name(labels.front())) return Failure("it has the form of a port name (port-xyz or port-xyz-abcde)");
    if (Is_IPv4_Form(labels)) return Failure("it has the form of an IPv4 address");
    return {};
}
