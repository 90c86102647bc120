// What a DCP Set gave the simulated converter: its name and address, permanent ones kept in a file.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Station_Settings.h"

#include "common/UComon_Files.h"

TStation_Settings::TStation_Settings(std::string file) : file_(std::move(file))
{
    const std::optional<std::string> text = Read_File(file_);
    if (!text) return;
    TResult<TStation_Override> read = Read_Station_File(*text);
    if (read) permanent_ = *read;
    else load_fault_ = file_ + " is not taken: " + read.error();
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

TResult<> TStation_Settings::Save() { return Write_File_Atomic(file_, Station_File_Text(permanent_)); }
