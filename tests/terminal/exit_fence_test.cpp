// What the terminal still sends after the keyboard protocol is popped is read and dropped up to
// the answer to the fence query, so none of it reaches the shell; a terminal that never answers
// holds the exit back only a moment.
#include "hosts/terminal/exit_fence.h"

#include <gtest/gtest.h>

#include <deque>

namespace hosts::terminal {
namespace {

using std::chrono::milliseconds;

// A terminal's input on a clock of its own: each chunk arrives after a delay; once they are all
// taken, nothing more comes, or the input closes.
struct ScriptedInput {
    struct Chunk {
        milliseconds after;
        std::string bytes;
    };
    std::deque<Chunk> chunks;
    bool closesAtEnd = false;
    pc::HostTime now{};
    std::string read;  // everything the fence took

    std::optional<std::string> Read(pc::HostTime wait) {
        if (chunks.empty()) {
            if (closesAtEnd) return std::nullopt;
            now += wait;
            return "";
        }
        if (chunks.front().after > wait) {
            chunks.front().after -= std::chrono::duration_cast<milliseconds>(wait);
            now += wait;
            return "";
        }
        now += chunks.front().after;
        std::string bytes = chunks.front().bytes;
        chunks.pop_front();
        read += bytes;
        return bytes;
    }
    bool Drain(pc::HostTime limit) {
        return DrainThroughFence([this](pc::HostTime wait) { return Read(wait); },
                                 [this] { return now; }, limit);
    }
};

TEST(ExitFence, WhatComesBeforeTheAnswerIsDroppedAndNothingAfterItIsWaitedFor) {
    // Kitty's releases of the last keys, cut anywhere, and a late answer to a start-up query.
    ScriptedInput input;
    input.chunks = {{milliseconds(1), "\x1b[121;1:3u\x1b[12"},
                    {milliseconds(2), "1;1:3"},
                    {milliseconds(1), "u\x1b[?1;2$y\x1b[?62;"},
                    {milliseconds(3), "22c"},
                    {milliseconds(1), "typed for the shell"}};
    EXPECT_TRUE(input.Drain(FenceLimit(milliseconds(2))));
    EXPECT_EQ(input.read, "\x1b[121;1:3u\x1b[121;1:3u\x1b[?1;2$y\x1b[?62;22c");
    EXPECT_EQ(input.chunks.size(), 1u) << "what comes after the answer is the shell's";
}

TEST(ExitFence, ATerminalThatNeverAnswersHoldsTheExitBackOnlyAMoment) {
    ScriptedInput input;
    input.chunks = {{milliseconds(5), "\x1b[97;1:3u"}};
    EXPECT_FALSE(input.Drain(FenceLimit(milliseconds(1))));
    EXPECT_LE(input.now, milliseconds(100));
    EXPECT_EQ(input.read, "\x1b[97;1:3u");

    // However slow its answers at start were.
    EXPECT_LE(FenceLimit(std::chrono::seconds(10)), milliseconds(500));
    ScriptedInput closed;
    closed.closesAtEnd = true;
    EXPECT_FALSE(closed.Drain(FenceLimit(milliseconds(1))));
    EXPECT_EQ(closed.now, pc::HostTime(0)) << "a closed input is not waited for";
}

}  // namespace
}  // namespace hosts::terminal
