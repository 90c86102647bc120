// A Linux bridge in a network namespace made for one test, with one namespace per device and one for the
// configurator's side, each joined to the bridge by a veth pair; all removed after the test, so raw frames
// sent there reach no real interface.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class TBridge_Net {
public:
    // devices namespaces, device i with the MAC Device_Mac(i) and the address Device_Ip(i) on its interface.
    explicit TBridge_Net(int devices)
    {
        if (!Add_Namespace(Ns("b"))) {
            Why_Not = "this machine refuses network namespaces (ip netns add failed; root or CAP_SYS_ADMIN needed)";
            return;
        }
        made_.push_back(Ns("b"));
        Ok = Run(In(Ns("b")) + "ip link add br0 type bridge") && Run(In(Ns("b")) + "ip link set br0 up") &&
             Join("s", Search_If, Search_Ip, "02:52:4f:ff:00:01");
        for (int i = 0; Ok && i < devices; ++i) Ok = Join("d" + std::to_string(i), Device_If(i), Device_Ip(i), Device_Mac(i));
        if (!Ok) Why_Not = "the bridge between the namespaces could not be set up";
    }
    ~TBridge_Net()
    {
        for (const std::string& ns : made_) Run("ip netns del " + ns);  // each takes its veth ends with it
    }
    TBridge_Net(const TBridge_Net&) = delete;
    TBridge_Net& operator=(const TBridge_Net&) = delete;

    // A command's prefix that runs it in the device's namespace or in the configurator's.
    std::string In_Device(int i) const { return In(Ns("d" + std::to_string(i))); }
    std::string In_Search() const { return In(Ns("s")); }
    // The same as the first words of an argument list.
    std::vector<std::string> Device_Argv(int i) const { return {"/usr/bin/env", "ip", "netns", "exec", Ns("d" + std::to_string(i))}; }
    std::vector<std::string> Search_Argv() const { return {"/usr/bin/env", "ip", "netns", "exec", Ns("s")}; }

    static std::string Device_Mac(int i)
    {
        char text[32];
        std::snprintf(text, sizeof text, "02:52:4f:00:00:%02x", i + 1);
        return text;
    }
    static std::string Device_Ip(int i) { return "10.212.0." + std::to_string(10 + i); }
    std::string Device_If(int i) const { return "rbd" + std::to_string(::getpid()) + "-" + std::to_string(i); }

    bool Ok = false;
    std::string Why_Not;
    const std::string Search_Ip = "10.212.0.1";
    const std::string Search_If = "rbs" + std::to_string(::getpid());

private:
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    static std::string In(const std::string& ns) { return "ip netns exec " + ns + " "; }
    std::string Ns(const std::string& what) const { return "ro40210-br-" + std::to_string(::getpid()) + "-" + what; }
    // One of the name already there is a killed process's leftover: the names hold this live process's ID.
    static bool Add_Namespace(const std::string& ns)
    {
        Run("ip netns del " + ns);
        return Run("ip netns add " + ns);
    }

    // A namespace of its own for one end, its interface if with the address and MAC given, the other end a
    // port of the bridge.
    bool Join(const std::string& what, const std::string& if_name, const std::string& address, const std::string& mac)
    {
        if (!Add_Namespace(Ns(what))) return false;
        made_.push_back(Ns(what));
        const std::string port = "rbp" + std::to_string(::getpid()) + "-" + what;
        return Run("ip link add " + if_name + " netns " + Ns(what) + " address " + mac + " type veth peer name " + port + " netns " + Ns("b")) &&
               Run(In(Ns("b")) + "ip link set " + port + " master br0") && Run(In(Ns("b")) + "ip link set " + port + " up") &&
               Run(In(Ns(what)) + "ip addr add " + address + "/24 dev " + if_name) && Run(In(Ns(what)) + "ip link set " + if_name + " up") &&
               Run(In(Ns(what)) + "ip link set lo up");
    }

    std::vector<std::string> made_;
};
