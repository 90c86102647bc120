// DCP Set requests: what they give a device, the reset modes, the block errors and the answers.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dcp/Dcp_Device.h"
#include "language/ULanguage.h"

// What a Set gives a device: its IP parameter, its name of station or both, kept over a restart or not.
struct TDcp_Assignment {
    std::optional<TDcp_Ip_Suite> Ip;
    std::optional<std::string> Name_Of_Station;
    bool Permanent = true;
};

// Which data a reset to factory clears: the communication parameters (name and address), or all stored data.
enum class TDcp_Reset_Mode : uint8_t { Communication = 2, All_Data = 4 };

// The block errors a device answers a Set with; reserved codes are read as Local_Reasons.
namespace Dcp_Block_Error {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Option_Not_Supported = 1;
inline constexpr uint8_t Suboption_Not_Supported = 2;
inline constexpr uint8_t Suboption_Not_Set = 3;
inline constexpr uint8_t Resource_Error = 4;
inline constexpr uint8_t Local_Reasons = 5;
inline constexpr uint8_t In_Operation = 6;
}  // namespace Dcp_Block_Error

// One block of a Set response: the block it answers for and its error.
struct TDcp_Block_Result {
    TDcp_Option Kind;
    uint8_t Error = Dcp_Block_Error::None;
    bool operator==(const TDcp_Block_Result&) const = default;
};

// Set requests, unicast to the device; each ends with the Control/Stop block.
TDcp_Frame Set_Request(const TMac_Address& source, const TMac_Address& device, uint32_t xid, const TDcp_Assignment& assignment);
TDcp_Frame Reset_Request(const TMac_Address& source, const TMac_Address& device, uint32_t xid, TDcp_Reset_Mode mode);

// The device's answer: one result per block of the request.
TDcp_Frame Set_Response(const TDcp_Frame& request, const TMac_Address& device, const std::vector<TDcp_Block_Result>& results);
// The results of a Set response in their order; nullopt when the frame is no Set response or a result block is
// too short. A response holds at least one result.
std::optional<std::vector<TDcp_Block_Result>> Decode_Set_Response(const TDcp_Frame& frame);
std::optional<std::vector<TDcp_Block_Result>> Decode_Set_Response(const uint8_t* bytes, size_t size);
// The IP parameter, name or reset mode a Set request carries, for the device's side.
struct TDcp_Set_Contents {
    TDcp_Assignment Assignment;
    std::optional<uint16_t> Reset_Qualifier;
    std::vector<TDcp_Option> Others;  // blocks the device is not asked to set by this program
};
TDcp_Set_Contents Read_Set_Request(const TDcp_Frame& request);

// The first result that refuses its block.
std::optional<TDcp_Block_Result> First_Refused(const std::vector<TDcp_Block_Result>& results);
// The first block of the request (Control/Stop aside) that the results do not answer for.
std::optional<TDcp_Option> First_Unanswered(const TDcp_Frame& request, const std::vector<TDcp_Block_Result>& results);

// How a Set ended, for the user: the first refused block's message, that nobody answered, or that the answer
// left a block out.
struct TDcp_Set_Result {
    std::optional<std::string> Send_Error;
    bool Answered = false;
    std::optional<TDcp_Block_Result> Refused;
    std::optional<TDcp_Option> Unanswered;  // a block the answer has no result for
    bool Confirmed() const { return !Send_Error && Answered && !Refused && !Unanswered; }
};
// Empty when confirmed; else text 851 with the reason, 849, the refused block's text (861 to 866), or 1060.
std::string Dcp_Set_Message(const TLang_Strings& Lang_Strings, const TDcp_Set_Result& result);
