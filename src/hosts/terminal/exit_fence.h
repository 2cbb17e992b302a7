// When the host gives the terminal back, the terminal may still be sending what it had on its
// way: key releases of the keyboard protocol just popped, answers to queries. None of it must
// reach the shell, which would print it ("1;1:3u"). So the host asks for the device attributes
// once more, after the pop, and reads and drops everything up to the answer: a fence, since a
// terminal answers in order. One that never answers holds the exit back only a moment.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "pc/types.h"

namespace hosts::terminal {

// The query whose answer is the fence.
constexpr std::string_view FenceQuery = "\x1b[c";

// How long to wait for the fence, from how long the terminal took to answer at start.
constexpr pc::HostTime FenceLimit(pc::HostTime startAnswerTime) {
    using std::chrono::milliseconds;
    return std::clamp<pc::HostTime>(startAnswerTime * 4, milliseconds(100), milliseconds(500));
}

// Bytes that arrive within `wait` (empty when none did), or nothing once the input is closed.
using FenceInput = std::function<std::optional<std::string>(pc::HostTime wait)>;

// Reads and drops input until the answer to the fence query has come, which gives true, or
// `limit` has passed by `now`, or the input is closed.
bool DrainThroughFence(const FenceInput& read, const std::function<pc::HostTime()>& now,
                       pc::HostTime limit);

}  // namespace hosts::terminal
