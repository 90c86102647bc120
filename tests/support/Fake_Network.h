// A network in memory: the frames a port sends are recorded, and Answer turns each into frames that arrive
// after a delay on the fake clock.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Raw_Ethernet.h"
#include "support/Test_Fakes.h"

struct TTimed_Frame {
    uint64_t Delay_Ms;
    std::vector<uint8_t> Bytes;
};
using TAnswer_Script = std::function<std::vector<TTimed_Frame>(const std::vector<uint8_t>& sent)>;

struct TFake_Wire {
    TFake_Time& Time;
    TAnswer_Script Answer;
    std::vector<std::vector<uint8_t>> Sent;
    std::optional<std::string> Send_Error;  // every send fails with it when set
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> Pending;  // arrival time, frame
};

class TFake_Port : public IRaw_Ethernet_Port {
public:
    TFake_Port(TFake_Wire& wire, const TMac_Address& mac) : wire_(wire), mac_(mac) {}
    const TMac_Address& Own_Mac() const override { return mac_; }
    bool Join_Multicast(const TMac_Address&) override { return true; }
    TResult<> Send(const std::vector<uint8_t>& frame) override
    {
        if (wire_.Send_Error) return Failure(*wire_.Send_Error);
        wire_.Sent.push_back(frame);
        if (wire_.Answer)
            for (TTimed_Frame& f : wire_.Answer(frame)) wire_.Pending.push_back({wire_.Time.now + f.Delay_Ms, std::move(f.Bytes)});
        return {};
    }
    std::optional<std::vector<uint8_t>> Receive() override
    {
        for (auto it = wire_.Pending.begin(); it != wire_.Pending.end(); ++it) {
            if (it->first > wire_.Time.now) continue;
            std::vector<uint8_t> frame = std::move(it->second);
            wire_.Pending.erase(it);
            return frame;
        }
        return std::nullopt;
    }

private:
    TFake_Wire& wire_;
    TMac_Address mac_;
};

// The machine's interfaces; Refusal, when set, is the reason every open fails with.
class TFake_Network : public IRaw_Ethernet {
public:
    explicit TFake_Network(TFake_Time& time) : Wire{time, {}, {}, {}, {}} {}
    TFake_Wire Wire;
    std::vector<TNet_Interface> Interfaces;
    std::string Refusal;
    bool Right_Missing = false;  // with Refusal: the refusal is the missing right
    std::vector<std::string> Opened;
    std::vector<TNet_Interface> List_Interfaces() override { return Interfaces; }
    TRaw_Open Open(const std::string& name, uint16_t) override
    {
        if (!Refusal.empty()) return {nullptr, Refusal, Right_Missing};
        Opened.push_back(name);
        for (const TNet_Interface& i : Interfaces)
            if (i.Name == name) return {std::make_unique<TFake_Port>(Wire, i.Mac), ""};
        return {nullptr, name + ": No such device"};
    }
};
