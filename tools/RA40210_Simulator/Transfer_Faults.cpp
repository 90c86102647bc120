// The faults a transfer can play, one row each: when it strikes and what it does.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Transfer_Faults.h"

#include <iterator>

namespace {

using TOptions = TSimulator_Options;

// A fault set to strike after `after` blocks (0: never).
std::optional<uint32_t> After_Blocks(int after, uint32_t blocks)
{
    return after > 0 && blocks >= static_cast<uint32_t>(after) ? std::optional<uint32_t>(blocks) : std::nullopt;
}

std::optional<uint32_t> When(bool on) { return on ? std::optional<uint32_t>(0) : std::nullopt; }

// When each fault strikes: the option that switches it on.
std::optional<uint32_t> Code_Refused(const TOptions& o, uint32_t) { return When(o.Refuse_Protection); }
std::optional<uint32_t> Stopped(const TOptions& o, uint32_t blocks) { return After_Blocks(o.Stop_After_Blocks, blocks); }
std::optional<uint32_t> Broken(const TOptions& o, uint32_t blocks) { return After_Blocks(o.Break_After_Blocks, blocks); }
std::optional<uint32_t> Restarted(const TOptions& o, uint32_t blocks) { return After_Blocks(o.Restart_After_Blocks, blocks); }
std::optional<uint32_t> Ack_Lost(const TOptions& o, uint32_t) { return When(o.Drop_Last_Ack); }
std::optional<uint32_t> Byte_Wrong(const TOptions& o, uint32_t size)
{
    return o.Wrong_Read_Back_Byte && *o.Wrong_Read_Back_Byte < size ? o.Wrong_Read_Back_Byte : std::nullopt;
}
std::optional<uint32_t> Read_Broken(const TOptions& o, uint32_t blocks) { return After_Blocks(o.Break_Read_After_Blocks, blocks); }

// clang-format off
const TTransfer_Fault Faults[] = {
    // moment                      effect                         strikes       once   log ("fault: ...")
    {TFault_Moment::Write_Request, TFault_Effect::Refuse_Code,    Code_Refused, false, "every protection code is refused"},
    {TFault_Moment::Write_Block,   TFault_Effect::Mute_Device,    Stopped,      false, "stops answering after block #"},
    {TFault_Moment::Write_Block,   TFault_Effect::End_Transfer,   Broken,       false, "the write ends after block #"},
    {TFault_Moment::Write_Block,   TFault_Effect::Restart_Device, Restarted,    true,  "restarts after block #; the transfer is lost"},
    {TFault_Moment::Write_Taken,   TFault_Effect::Lose_Last_Ack,  Ack_Lost,     false, "the last ACK is lost"},
    {TFault_Moment::Read_Content,  TFault_Effect::Wrong_Byte,     Byte_Wrong,   false, "byte # of the read is wrong"},
    {TFault_Moment::Read_Block,    TFault_Effect::End_Transfer,   Read_Broken,  false, "the read stops after block #"},
};
// clang-format on
static_assert(std::size(Faults) <= 32, "one bit each in the mask of used faults");

}  // namespace

const TTransfer_Fault* TTransfer_Faults::Striking(TFault_Moment moment, uint32_t count, uint32_t& number)
{
    for (size_t i = 0; i < std::size(Faults); ++i) {
        const TTransfer_Fault& f = Faults[i];
        if (f.Moment != moment) continue;
        const std::optional<uint32_t> struck = f.Strikes(options_, count);
        if (!struck) continue;
        if (f.Once && (used_.fetch_or(1u << i) & (1u << i))) continue;
        number = *struck;
        return &f;
    }
    return nullptr;
}

std::string TTransfer_Faults::Log_Line(const TTransfer_Fault& fault, uint32_t number)
{
    std::string line = std::string("fault: ") + fault.Log;
    if (const size_t at = line.find('#'); at != std::string::npos) line.replace(at, 1, std::to_string(number));
    return line;
}
