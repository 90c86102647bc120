// What the converter does with a DCP Set from the search: takes it, or refuses what no device may take.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Station_Set.h"

#include "dcp/Dcp_Ip_Check.h"
#include "dcp/Dcp_Station_Name.h"

namespace {

// Why the device does not take what a Set gives: a name or an address no device may have.
TResult<> Assignment_Allowed(const TDcp_Assignment& a)
{
    if (a.Name_Of_Station)
        if (TResult<> name = Check_Station_Name(*a.Name_Of_Station); !name) return Failure("not a valid name of station: " + name.error());
    if (a.Ip)
        if (TResult<> ip = Check_Ip_Suite(*a.Ip); !ip) return Failure("not a valid IP parameter: " + ip.error());
    return {};
}

TResult<> Reset(TDcp_Reset_Mode mode, TStation_Settings& station, TDevice_Memory& memory)
{
    if (mode == TDcp_Reset_Mode::All_Data)
        if (TResult<> erased = memory.Store(*Region_Of_Kind(TRegion_Kind::Configuration), {}); !erased) return erased;
    return station.Reset();
}

}  // namespace

TSet_Taken Take_Station_Set(const TDcp_Set_Contents& set, TStation_Settings& station, TDevice_Memory& memory, int refuse_with)
{
    if (refuse_with) return {static_cast<uint8_t>(refuse_with), {"fault: Set refused with block error " + std::to_string(refuse_with)}};
    TSet_Taken taken;
    TResult<> kept;
    if (set.Reset_Qualifier) {
        const TDcp_Reset_Mode mode = static_cast<TDcp_Reset_Mode>(*set.Reset_Qualifier >> 1);
        if (mode != TDcp_Reset_Mode::Communication && mode != TDcp_Reset_Mode::All_Data) return {Dcp_Block_Error::Suboption_Not_Supported, {}};
        kept = Reset(mode, station, memory);
        taken.Log.push_back(mode == TDcp_Reset_Mode::All_Data ? "search: reset to factory, all data" : "search: reset to factory");
    } else {
        const TDcp_Assignment& a = set.Assignment;
        // A value no device may take is not set, and nothing of the Set is kept.
        if (TResult<> allowed = Assignment_Allowed(a); !allowed) return {Dcp_Block_Error::Suboption_Not_Set, {"search: Set refused: " + allowed.error()}};
        kept = station.Take(a);
        taken.Log.push_back(std::string("search: set") + (a.Name_Of_Station ? " name " + *a.Name_Of_Station : "") +
                            (a.Ip ? " address " + IPv4_Text(a.Ip->Address) : "") + (a.Permanent ? " (permanent)" : " (temporary)"));
    }
    if (!kept) {
        taken.Error = Dcp_Block_Error::Resource_Error;
        taken.Log.push_back("search: the setting cannot be kept: " + kept.error());
    }
    return taken;
}
