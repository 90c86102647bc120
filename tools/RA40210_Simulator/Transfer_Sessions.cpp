// The device's transfers under way: the cap on those running, dallying sessions cut short, ended ones joined.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Transfer_Sessions.h"

#include <algorithm>

TTransfer_Sessions::TStart TTransfer_Sessions::Start(TBody body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return TStart::Stopped;
    Join_Ended();
    if (Count(TSession_State::Running) >= Max_Running) return TStart::Busy;
    while (Count(TSession_State::Dallying) > Max_Dallying) Cut_Oldest_Dallying();
    auto control = std::make_shared<TSession_Control>();
    std::thread thread([control, body = std::move(body)] {
        body(*control);
        control->State = TSession_State::Ended;
    });
    sessions_.push_back({std::move(thread), std::move(control)});
    return TStart::Started;
}

void TTransfer_Sessions::Stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    for (TSession& s : sessions_) s.Control->Cancel = true;
    for (TSession& s : sessions_) s.Thread.join();
    sessions_.clear();
}

size_t TTransfer_Sessions::Unjoined()
{
    std::lock_guard<std::mutex> lock(mutex_);
    Join_Ended();
    return sessions_.size();
}

void TTransfer_Sessions::Join_Ended()
{
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (it->Control->State != TSession_State::Ended) {
            ++it;
            continue;
        }
        it->Thread.join();
        it = sessions_.erase(it);
    }
}

size_t TTransfer_Sessions::Count(TSession_State state) const
{
    // A session told to end no longer counts.
    return static_cast<size_t>(std::count_if(sessions_.begin(), sessions_.end(),
                                             [state](const TSession& s) { return s.Control->State == state && !s.Control->Cancel; }));
}

void TTransfer_Sessions::Cut_Oldest_Dallying()
{
    for (TSession& s : sessions_)
        if (s.Control->State == TSession_State::Dallying && !s.Control->Cancel.exchange(true)) return;
}
