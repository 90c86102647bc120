// The device's transfers under way, each on a thread of its own: how many may run at once, and that every
// thread is joined once its transfer has ended.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// Running: the transfer is under way. Dallying: the last ACK has gone out and the session only waits whether
// the peer sends the last block again. Ended: the thread is done and waits to be joined.
enum class TSession_State { Running, Dallying, Ended };

// What a session and the table tell each other.
struct TSession_Control {
    std::atomic<bool> Cancel{false};  // set: the session ends at its next wait
    std::atomic<TSession_State> State{TSession_State::Running};
};

class TTransfer_Sessions {
public:
    // Transfers under way at once; a flood gets "busy" rather than threads. Sessions that only dally do not
    // count: a start that finds more than Max_Dallying dallying cuts the oldest short instead.
    static constexpr size_t Max_Running = 16;
    static constexpr size_t Max_Dallying = 16;
    using TBody = std::function<void(TSession_Control& control)>;
    ~TTransfer_Sessions() { Stop(); }
    enum class TStart { Started, Busy, Stopped };
    // Runs body on a thread of its own unless Max_Running transfers run already or the table was stopped.
    TStart Start(TBody body);
    // Cancels every session and joins all of them; Start refuses from then on.
    void Stop();
    // The sessions whose threads have not been joined yet, after joining those that have ended.
    size_t Unjoined();

private:
    struct TSession {
        std::thread Thread;
        std::shared_ptr<TSession_Control> Control;
    };
    // With mutex_ held.
    void Join_Ended();
    // Sessions in that state that have not been told to end.
    size_t Count(TSession_State state) const;
    void Cut_Oldest_Dallying();

    std::mutex mutex_;
    std::list<TSession> sessions_;  // oldest first
    bool stopped_ = false;
};
