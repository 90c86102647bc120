// The sending side of a transfer: windows of blocks out, their ACKs in.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <cstring>

#include "platform/Big_Endian.h"
#include "protocol/Tftp_Transfer.h"
#include "protocol/Tftp_Wait.h"
#include "protocol/Tftp_Window.h"

namespace {

using namespace Tftp_Wait;

constexpr size_t Data_Header = 4;

class TSender {
public:
    TSender(const TTransfer_Link& link, const TTransfer_Params& params, const TBlock_Source& source)
        : link_(link),
          params_(params),
          source_(source),
          timer_(params),
          stall_(params),
          window_(source.Size / params.Block_Size + 1, params.Window_Size),
          sent_at_(std::max<size_t>(params.Window_Size, 1)),
          peer_timeout_ms_(params.Max_Timeout_Ms > 0 ? params.Max_Timeout_Ms : params.Timeout_Ms),
          datagram_(Data_Header + params.Block_Size)
    {
        Set_U16(datagram_.data(), static_cast<uint16_t>(TTftp_Op::DATA));
    }

    TTransfer_Result Run(const TBlock_Hook& hook)
    {
        bool again = false;  // the window goes out again after a wait: its answer measures no round trip (Karn's rule)
        while (!window_.Complete()) {
            if (std::optional<TTransfer_Result> i = Interrupted(params_, result_)) return *i;
            if (stall_.Given_Up())
                return Failure(TTransfer_Result::No_Answer, No_Answer_Text(stall_.Waits(), "block " + std::to_string(window_.Base() + 1), last_wait_ms_),
                               result_);
            if (!Send_Window(again)) return Failure(TTransfer_Result::Refused_Here, "the image cannot be read", result_);
            // Only waits as long as the peer's own time-out count as tries: the short waits of a fast link
            // would otherwise give up before the peer has once waited for us.
            const bool counts = timer_->At_Longest();
            switch (Await()) {
            case TRound::Moved:
                // Under heavy loss the waits would otherwise double through many windows in a row.
                if (again) timer_->End_Back_Off();
                again = false;
                rolled_back_ = false;
                stall_.Moved();
                result_.Bytes = static_cast<size_t>(std::min<uint64_t>(window_.Base() * params_.Block_Size, source_.Size));
                result_.Blocks = static_cast<uint32_t>(window_.Base());
                if (hook && !hook(result_.Blocks, result_.Bytes)) return Failure(TTransfer_Result::Stopped, "stopped", result_);
                break;
            case TRound::Rolled_Back:
                // The receiver passes over the rest of the first sending, so whatever answers this one
                // answers it alone: its round trip counts.
                again = false;
                break;
            case TRound::Waited:
                if (counts) stall_.Waited();
                ++result_.Waits_Run_Out;
                timer_->Back_Off();
                Note(0, 1);
                again = true;
                break;
            case TRound::Refused:
                return Peer_Failure(*refusal_, result_);
            }
        }
        return result_;
    }

private:
    enum class TRound { Moved, Rolled_Back, Waited, Refused };

    bool Send_Window(bool again)
    {
        again_ = again;
        for (uint64_t b = window_.Base() + 1; b <= window_.End(); ++b) {
            const uint64_t offset = (b - 1) * params_.Block_Size;
            const size_t size = static_cast<size_t>(std::min<uint64_t>(params_.Block_Size, source_.Size - offset));
            if (size > 0 && !source_.Read(offset, size, datagram_.data() + Data_Header)) return false;
            Set_U16(datagram_.data() + 2, Wire_Block(b));
            sent_at_[static_cast<size_t>(b - window_.Base() - 1)] = TClock::now();
            link_.Socket.Send_To(link_.Peer, datagram_.data(), Data_Header + size);
        }
        return true;
    }

    // Waits for an ACK that moves the window, or the receiver's rollback.
    TRound Await()
    {
        last_wait_ms_ = timer_->Wait_Ms();
        TWait wait(params_, last_wait_ms_);
        while (std::optional<TUdp_Datagram> d = wait.Next(link_.Socket)) {
            std::optional<TTftp_Packet> p = link_.Take(*d);
            if (!p) continue;
            if (p->Op == TTftp_Op::ERROR) {
                refusal_ = p;
                return TRound::Refused;
            }
            if (p->Op != TTftp_Op::ACK) continue;
            switch (window_.Classify(p->Block)) {
            case TBlock_Window::TAck::Inside: {
                const uint64_t covered = window_.Covered(p->Block);
                // An ACK near the receiver's own time-out most likely came on the receiver's time (a lost tail
                // or rollback), not one round trip after the block: it measures nothing. One such sample keeps
                // the wait near the time-out for dozens of windows.
                const int64_t since_us = Micros_Since(sent_at_[static_cast<size_t>(covered - 1)]);
                if (!again_ && since_us < int64_t{peer_timeout_ms_} * 500) timer_->Sample(since_us);
                // Short of the window's end: the block behind was lost, or the receiver's wait ran out.
                Note(covered + 1, covered < window_.End() - window_.Base() ? 1 : 0);
                window_.Advance(covered);
                return TRound::Moved;
            }
            case TBlock_Window::TAck::Rollback:
                // The receiver has nothing of this window: the first block was lost. Once per window, so
                // that a duplicate of the ACK that started the window cannot double it.
                if (rolled_back_) continue;
                rolled_back_ = true;
                Note(1, 1);
                return TRound::Rolled_Back;
            case TBlock_Window::TAck::Stale:
                continue;
            }
        }
        return TRound::Waited;
    }

    void Note(uint64_t delivered, uint64_t lost) const { Note_Link(params_.Estimate, delivered, lost); }

    const TTransfer_Link& link_;
    const TTransfer_Params& params_;
    const TBlock_Source& source_;
    TTimer_Use timer_;
    TStall_Watch stall_;
    TBlock_Window window_;
    std::vector<TClock::time_point> sent_at_;  // of each block of the window out
    const int peer_timeout_ms_;                // the receiver's wait before it acknowledges what it has
    std::vector<uint8_t> datagram_;            // the DATA packet being sent, built in place
    bool again_ = false;
    bool rolled_back_ = false;  // this window has been sent again for a rollback
    int last_wait_ms_ = 0;
    std::optional<TTftp_Packet> refusal_;
    TTransfer_Result result_;
};

}  // namespace

TTransfer_Result Send_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const TBlock_Source& source, const TBlock_Hook& hook)
{
    return TSender(link, params, source).Run(hook);
}

TTransfer_Result Send_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const std::vector<uint8_t>& data, const TBlock_Hook& hook)
{
    const TBlock_Source source{data.size(), [&data](uint64_t offset, size_t size, uint8_t* out) {
                                   std::memcpy(out, data.data() + offset, size);
                                   return true;
                               }};
    return Send_Blocks(link, params, source, hook);
}
