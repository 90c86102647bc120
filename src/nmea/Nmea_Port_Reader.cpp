// The reading thread of a port and the hand-over of what it read to the user-interface tick.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Port_Reader.h"

TPort_Reader::TPort_Reader(std::unique_ptr<ISerial_Port> port, IClock& clock)
    : port_(std::move(port)), clock_(clock), thread_([this] { Run(); })
{
}

TPort_Reader::~TPort_Reader()
{
    stop_ = true;
    thread_.join();
}

void TPort_Reader::Run()
{
    char buffer[4096];
    while (!stop_) {
        TSerial_Read got = port_->Read(buffer, sizeof buffer, Read_Wait_Ms);
        const uint64_t now = clock_.Now_Ms();
        std::lock_guard lock(mutex_);
        if (got.Ended) {
            ended_message_ = std::move(got.Message);
            ended_ = true;
            return;
        }
        if (got.Bytes > 0) arrived_.push_back({now, std::string(buffer, got.Bytes)});
    }
}

bool TPort_Reader::Drain(TLine_Monitor& line)
{
    std::vector<TPiece> pieces;
    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        pieces.swap(arrived_);
        ended = ended_;
    }
    for (const TPiece& p : pieces) line.Feed(p.Bytes, p.Time_Ms);
    if (ended && !reported_end_) {
        reported_end_ = true;
        line.Finish(clock_.Now_Ms());
    }
    return !ended;
}
