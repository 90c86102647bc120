// Two network namespaces joined by a veth pair, made for one test and removed after it: raw frames sent there
// reach no real interface. Programs run inside with In_Device / In_Search in front of their command.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Cli_Runner.h"

class TVeth_Link {
public:
    TVeth_Link()
    {
        // Namespaces of these names are a killed process's leftovers: the names hold this live process's ID.
        Run("ip netns del " + device_ns_);
        Run("ip netns del " + search_ns_);
        if (!Run("ip netns add " + device_ns_)) {
            Why_Not = "this machine refuses network namespaces (ip netns add failed; root or CAP_SYS_ADMIN needed)";
            return;
        }
        made_ = Run("ip netns add " + search_ns_);
        Ok = made_ &&
             Run("ip link add " + Device_If + " netns " + device_ns_ + " type veth peer name " + Search_If + " netns " + search_ns_) &&
             Run(In_Device() + "ip addr add " + Device_Ip + "/24 dev " + Device_If) &&
             Run(In_Search() + "ip addr add " + Search_Ip + "/24 dev " + Search_If) &&
             Run(In_Device() + "ip link set " + Device_If + " up") && Run(In_Search() + "ip link set " + Search_If + " up") &&
             Run(In_Device() + "ip link set lo up") && Run(In_Search() + "ip link set lo up");
        if (!Ok) Why_Not = "the veth pair between the namespaces could not be set up";
    }
    ~TVeth_Link()
    {
        Run("ip netns del " + device_ns_);  // takes the veth pair with it
        if (made_) Run("ip netns del " + search_ns_);
    }
    TVeth_Link(const TVeth_Link&) = delete;
    TVeth_Link& operator=(const TVeth_Link&) = delete;

    std::string In_Device() const { return "ip netns exec " + device_ns_ + " "; }
    std::string In_Search() const { return "ip netns exec " + search_ns_ + " "; }

    bool Ok = false;
    std::string Why_Not;
    const std::string Device_Ip = "10.210.0.2", Search_Ip = "10.210.0.1";
    const std::string Device_If = "rdcd" + std::to_string(::getpid()), Search_If = "rdcs" + std::to_string(::getpid());

private:
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    const std::string device_ns_ = "ro40210-dcp-" + std::to_string(::getpid()) + "-d";
    const std::string search_ns_ = "ro40210-dcp-" + std::to_string(::getpid()) + "-s";
    bool made_ = false;
};

// A program running beside the test, its standard output and error read line by line; ended by its process ID
// when the test is done with it.
class TBackground {
public:
    TBackground(const std::string& command, const TTemp_Dir& dir, const std::string& name) : pid_file_(dir / (name + ".pid"))
    {
        pipe_ = ::popen(("echo $$ >" + Shell_Quoted(pid_file_) + "; exec " + command + " 2>&1").c_str(), "r");
    }
    ~TBackground() { Stop(); }
    TBackground(const TBackground&) = delete;
    TBackground& operator=(const TBackground&) = delete;

    // Lines up to the first that holds text (that line included); empty when the program ended first.
    std::string Read_Until(const std::string& text)
    {
        std::string seen;
        char line[512];
        while (pipe_ && std::fgets(line, sizeof line, pipe_)) {
            seen += line;
            if (std::string(line).find(text) != std::string::npos) return seen;
        }
        return "";
    }
    void Stop()
    {
        if (!pipe_) return;
        const std::optional<std::string> pid = Read_File(pid_file_);
        if (pid && std::atoi(pid->c_str()) > 0) ::kill(std::atoi(pid->c_str()), SIGTERM);
        ::pclose(pipe_);
        pipe_ = nullptr;
    }

private:
    std::string pid_file_;
    FILE* pipe_ = nullptr;
};
