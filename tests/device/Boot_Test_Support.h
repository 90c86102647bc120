// Helpers for the update tests: a scripted echo and a fake launcher of the update tool.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Echo_Client.h"
#include "platform/Process_Launcher.h"
#include "support/Test_Fakes.h"

// Answers each echo as scripted: a reply of Bytes after Delay_Ms, or none (Silent); echoes past the
// script repeat its last entry.
struct TEcho_Answer {
    bool Silent = false;
    uint64_t Delay_Ms = 0;
    int Bytes = 24;
};
inline const TEcho_Answer Answered{};
inline const TEcho_Answer Silent{true};

class TScripted_Echo : public IEcho_Client {
public:
    TScripted_Echo(TFake_Time& time, std::vector<TEcho_Answer> script, bool usable = true)
        : time_(time), script_(std::move(script)), usable_(usable)
    {
    }
    std::vector<std::string> Hosts, Data;
    std::vector<unsigned> Sequences;

    bool Send(const std::string& host, const std::string& data, unsigned sequence) override
    {
        if (!usable_) return false;
        Hosts.push_back(host);
        Data.push_back(data);
        Sequences.push_back(sequence);
        size_t k = std::min(Hosts.size(), script_.size()) - 1;
        current_ = script_[k];
        sent_at_ = time_.now;
        return true;
    }
    std::optional<int> Poll() override
    {
        if (current_.Silent || time_.now < sent_at_ + current_.Delay_Ms) return std::nullopt;
        current_.Silent = true;  // one reply per request
        return current_.Bytes;
    }

private:
    TFake_Time& time_;
    std::vector<TEcho_Answer> script_;
    bool usable_;
    TEcho_Answer current_{true};
    uint64_t sent_at_ = 0;
};

// Records the programs started; each ends after Running_Polls looks (at once by default), with Exit as its code,
// or Run's result when Run is given.
struct TFake_Launcher : IProcess_Launcher {
    struct TStart {
        std::string Program, Arguments;
        bool Show;
    };
    std::vector<TStart> Started;
    int Exit = 0;
    std::function<int()> Run;
    int Running_Polls = 0;  // looks that find the program still running
    int Stop_Requests = 0;
    struct TRunning : IRunning_Process {
        TFake_Launcher& Launcher;
        int Code;
        int Polls = 0;
        TRunning(TFake_Launcher& launcher, int code) : Launcher(launcher), Code(code) {}
        bool Has_Exited() override { return Polls++ >= Launcher.Running_Polls; }
        std::optional<int> Exit_Code() const override { return Code; }
        void Request_Stop() override { ++Launcher.Stop_Requests; }
    };
    std::unique_ptr<IRunning_Process> Start(const std::string& program, const std::string& arguments, bool show) override
    {
        Started.push_back({program, arguments, show});
        return std::make_unique<TRunning>(*this, Run ? Run() : Exit);
    }
    struct TNo_Wait : IWait_Event {
        void Wait(int) override {}
    };
    std::unique_ptr<IWait_Event> Create_Event(const std::string&) override { return std::make_unique<TNo_Wait>(); }
};
