// A serial port read on a thread of its own, so the window that shows it never waits on the line.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nmea/Nmea_Line_Monitor.h"
#include "platform/Clock.h"
#include "platform/Serial_Port.h"

class TPort_Reader {
public:
    // Starts reading port at once; clock stamps each piece as it arrives and must serve from any thread.
    TPort_Reader(std::unique_ptr<ISerial_Port> port, IClock& clock);
    ~TPort_Reader();
    TPort_Reader(const TPort_Reader&) = delete;
    TPort_Reader& operator=(const TPort_Reader&) = delete;

    // Feeds what arrived since the last call into line, without waiting. False once the port has ended:
    // the line is then finished and Ended() says why.
    bool Drain(TLine_Monitor& line);
    const std::string& Ended() const { return ended_message_; }

    // The longest one read waits, and so the longest the destructor waits for the thread.
    static constexpr int Read_Wait_Ms = 100;

private:
    struct TPiece {
        uint64_t Time_Ms;
        std::string Bytes;
    };
    void Run();

    std::unique_ptr<ISerial_Port> port_;
    IClock& clock_;
    std::mutex mutex_;
    std::vector<TPiece> arrived_;  // guarded by mutex_
    bool ended_ = false;           // guarded by mutex_
    std::string ended_message_;    // written before ended_ is set, read after
    bool reported_end_ = false;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};
