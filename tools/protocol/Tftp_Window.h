// Block numbers on the wire and the sending side's window of blocks, in one place for both ends.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <algorithm>
#include <cstdint>

// Blocks are counted from 1 without end; on the wire they are numbered modulo 65536 (wrapping to 0, as
// common servers expect).
inline uint16_t Wire_Block(uint64_t block) { return static_cast<uint16_t>(block); }

// How far a wire number lies ahead of the counted block (modulo 65536): 0 is that block, 0xFFFF the one
// before it; numbers from 0x8000 on lie behind.
inline uint16_t Ahead_Of(uint16_t wire, uint64_t block) { return static_cast<uint16_t>(wire - Wire_Block(block)); }
inline bool Lies_Behind(uint16_t ahead) { return ahead >= 0x8000; }

// The window of a sending side, B the last block the peer has acknowledged, W the window size:
//
//        acknowledged      |        out, awaiting an ACK          |   not sent yet
//   ...   B-1      B       |   B+1    B+2    ...    End()         |   End()+1  ...
//                  ^ Base()                          = min(B+W, Last)
//
// An ACK of B+k inside the window moves B there and the next window starts right behind it (k < W: the
// peer missed B+k+1, or its wait ran out). An ACK of B itself is the peer's rollback: it has nothing of
// the window, B+1 was lost (in lock-step, W = 1, there is no rollback: it is a duplicate). Anything else
// is a late duplicate of an earlier window.
class TBlock_Window {
public:
    enum class TAck { Inside, Rollback, Stale };

    TBlock_Window(uint64_t last, uint64_t size) : last_(last), size_(std::max<uint64_t>(size, 1)) {}
    uint64_t Base() const { return base_; }
    uint64_t End() const { return std::min(base_ + size_, last_); }
    uint64_t Last() const { return last_; }
    bool Complete() const { return base_ >= last_; }

    TAck Classify(uint16_t ack) const
    {
        const uint16_t ahead = Ahead_Of(ack, base_ + 1);
        if (ahead < End() - base_) return TAck::Inside;
        return ahead == 0xFFFF && size_ > 1 ? TAck::Rollback : TAck::Stale;
    }
    // The window's blocks an ACK inside it acknowledges.
    uint64_t Covered(uint16_t ack) const { return Ahead_Of(ack, base_ + 1) + uint64_t{1}; }
    void Advance(uint64_t blocks) { base_ = std::min(base_ + blocks, last_); }

private:
    uint64_t last_;  // the last block: shorter than a block, perhaps empty
    uint64_t size_;
    uint64_t base_ = 0;
};
