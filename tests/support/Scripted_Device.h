// A device of the test's own on a loopback address, its two ports served by the test's script, and the
// update run's report recorded.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Ethernet_Update/Update_Runner.h"
#include "platform/Udp_Socket.h"

// The report lines and the result line of one update run.
struct TUpdate_Recorder final : IUpdate_Observer {
    std::string Report, Result;
    void Line(const std::string& text) override { Report += text + "\n"; }
    void Operation_Started(size_t, const std::string&) override {}
    void Progress(size_t, const std::string&, size_t, size_t) override {}
    void Finished(bool, const std::string& result) override { Result = result; }
};

// The application port 5000 and the boot port 2008 of address; every datagram either receives goes to the
// handler, on one thread, until the ports are destroyed. Declared last in its owner, so that the thread
// starts after and stops before what the handler uses.
class TDevice_Ports {
public:
    using THandler = std::function<void(IUdp_Socket& socket, bool boot_port, const TUdp_Datagram& d)>;
    TDevice_Ports(const std::string& address, THandler handler) : handler_(std::move(handler))
    {
        std::string error;
        const uint32_t a = *Parse_IPv4_Address(address);
        app_ = Open_Udp_Socket({a, 5000}, error);
        boot_ = Open_Udp_Socket({a, 2008}, error);
        EXPECT_TRUE(app_ && boot_) << error;
        if (app_ && boot_) thread_ = std::thread([this] { Serve(); });
    }
    ~TDevice_Ports()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    void Serve()
    {
        while (!stop_) {
            if (std::optional<TUdp_Datagram> d = app_->Receive(5)) handler_(*app_, false, *d);
            if (std::optional<TUdp_Datagram> d = boot_->Receive(5)) handler_(*boot_, true, *d);
        }
    }

    THandler handler_;
    std::unique_ptr<IUdp_Socket> app_, boot_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
