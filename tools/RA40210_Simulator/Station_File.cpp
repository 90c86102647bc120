// The text of station.txt: one line per value, values escaped so none can add a line, and read back strictly.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Station_File.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "dcp/Dcp_Ip_Check.h"
#include "dcp/Dcp_Station_Name.h"

namespace {

// Every byte outside printable ASCII, the space and the backslash become \xNN, so a value is one word
// and can never start a line of its own.
std::string Escaped(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u > ' ' && u < 0x7F && c != '\\') {
            out += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", u);
        out += hex;
    }
    return out;
}

bool Is_Hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::optional<std::string> Unescaped(const std::string& word)
{
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(word[i]);
        if (u <= ' ' || u >= 0x7F) return std::nullopt;
        if (word[i] != '\\') {
            out += word[i];
            continue;
        }
        if (i + 4 > word.size() || word[i + 1] != 'x' || !Is_Hex(word[i + 2]) || !Is_Hex(word[i + 3])) return std::nullopt;
        out += static_cast<char>(std::stoi(word.substr(i + 2, 2), nullptr, 16));
        i += 3;
    }
    return out;
}

// The words of a line with one space between each and none around them; nullopt for any other spacing.
std::optional<std::vector<std::string>> Words(const std::string& line)
{
    std::vector<std::string> words(1);
    for (const char c : line) {
        if (c != ' ') words.back() += c;
        else if (words.back().empty()) return std::nullopt;
        else words.emplace_back();
    }
    if (words.back().empty()) return std::nullopt;
    return words;
}

}  // namespace

std::string Station_File_Text(const TStation_Override& o)
{
    std::string text;
    if (o.Name) text += o.Name->empty() ? "name\n" : "name " + Escaped(*o.Name) + "\n";
    if (o.Ip) text += "ip " + IPv4_Text(o.Ip->Address) + " " + IPv4_Text(o.Ip->Mask) + " " + IPv4_Text(o.Ip->Gateway) + "\n";
    return text;
}

TResult<TStation_Override> Read_Station_File(const std::string& text)
{
    TStation_Override o;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::optional<std::vector<std::string>> words = Words(line);
        if (!words) return Failure("a line is not \"name NAME\" or \"ip ADDRESS MASK GATEWAY\"");
        const std::vector<std::string>& w = *words;
        if (w[0] == "name" && !o.Name && w.size() <= 2) {
            const std::optional<std::string> name = w.size() == 2 ? Unescaped(w[1]) : std::string();
            if (!name || (!name->empty() && !Check_Station_Name(*name))) return Failure("the name is not one a device may take");
            o.Name = *name;
        } else if (w[0] == "ip" && !o.Ip && w.size() == 4) {
            const std::optional<TIPv4> address = Parse_IPv4(w[1]), mask = Parse_IPv4(w[2]), gateway = Parse_IPv4(w[3]);
            if (!address || !mask || !gateway || !Check_Ip_Suite({*address, *mask, *gateway})) return Failure("the address is not one a device may take");
            o.Ip = TDcp_Ip_Suite{*address, *mask, *gateway};
        } else {
            return Failure("a line is not \"name NAME\" or \"ip ADDRESS MASK GATEWAY\", or repeats one");
        }
    }
    return o;
}
