#pragma once
// The shell of the fuzzers: the recording shell keeping the first messages of one input. Questions
// are answered Yes and No in turn, so both paths of each are explored, or, once the fuzzer hands
// it bits of the input, as those bits say.

#include <cstdint>

#include "core/recording_shell.h"

class FuzzShell : public RecordingShell {
  public:
    FuzzShell() {
        keep = 64;
        otherwise = [this](const RecordedMessage&) { return Next(); };
    }

    // A new input: the next `count` questions are answered by the bits of `b`, lowest first (Yes
    // for a 1), the ones after them No; the messages kept for the last input are dropped.
    void Answers(std::uint64_t b, int count) {
        fromBits_ = true;
        bits_ = b;
        bitsLeft_ = count;
        messages.clear();
    }

  private:
    MsgAnswer Next() {
        if (!fromBits_) {
            lastYes_ = !lastYes_;
            return lastYes_ ? MsgAnswer::Yes : MsgAnswer::No;
        }
        const bool yes = bitsLeft_ > 0 && (bits_ & 1);
        bits_ >>= 1;
        if (bitsLeft_ > 0) --bitsLeft_;
        return yes ? MsgAnswer::Yes : MsgAnswer::No;
    }

    bool fromBits_ = false, lastYes_ = false;
    std::uint64_t bits_ = 0;
    int bitsLeft_ = 0;
};
