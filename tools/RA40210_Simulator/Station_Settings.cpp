// What a DCP Set gave the simulated converter: its name and address, permanent ones kept in a file.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Station_Settings.h"

#include <sstream>

#include "common/UComon_Files.h"

namespace {

// One line each: "name NAME" and "ip ADDRESS MASK GATEWAY".
std::string Text_Of(const TStation_Override& o)
{
    std::string text;
    if (o.Name) text += "name " + *o.Name + "\n";
    if (o.Ip) text += "ip " + IPv4_Text(o.Ip->Address) + " " + IPv4_Text(o.Ip->Mask) + " " + IPv4_Text(o.Ip->Gateway) + "\n";
    return text;
}

TStation_Override Read_Override(const std::string& text)
{
    TStation_Override o;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("name ", 0) == 0) o.Name = line.substr(5);
        if (line.rfind("ip ", 0) != 0) continue;
        std::istringstream parts(line.substr(3));
        std::string a, m, g;
        parts >> a >> m >> g;
        const std::optional<TIPv4> address = Parse_IPv4(a), mask = Parse_IPv4(m), gateway = Parse_IPv4(g);
        if (address && mask && gateway) o.Ip = TDcp_Ip_Suite{*address, *mask, *gateway};
    }
    return o;
}

}  // namespace

TStation_Settings::TStation_Settings(std::string file) : file_(std::move(file))
{
    if (std::optional<std::string> text = Read_File(file_)) permanent_ = Read_Override(*text);
}

void TStation_Settings::Apply(std::string& name, TDcp_Ip_Suite& ip) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const TStation_Override* o : {&permanent_, &temporary_}) {
        if (o->Name) name = *o->Name;
        if (o->Ip) ip = *o->Ip;
    }
}

std::optional<TIPv4> TStation_Settings::Set_Address() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (temporary_.Ip) return temporary_.Ip->Address;
    if (permanent_.Ip) return permanent_.Ip->Address;
    return std::nullopt;
}

TResult<> TStation_Settings::Take(const TDcp_Assignment& a)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A permanent value also replaces a temporary one given before it.
    TStation_Override& kept = a.Permanent ? permanent_ : temporary_;
    if (a.Name_Of_Station) {
        kept.Name = a.Name_Of_Station;
        if (a.Permanent) temporary_.Name.reset();
    }
    if (a.Ip) {
        kept.Ip = a.Ip;
        if (a.Permanent) temporary_.Ip.reset();
    }
    return a.Permanent ? Save() : TResult<>();
}

TResult<> TStation_Settings::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    permanent_ = {std::string(), TDcp_Ip_Suite{}};
    temporary_ = {};
    return Save();
}

TResult<> TStation_Settings::Forget()
{
    std::lock_guard<std::mutex> lock(mutex_);
    permanent_ = temporary_ = {};
    return Save();
}

TResult<> TStation_Settings::Save() { return Write_File_Atomic(file_, Text_Of(permanent_)); }
