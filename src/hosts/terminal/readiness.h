// The terminal host's one way to sleep: until the terminal's input or the signal pipe can be
// read, or a timeout. Only what it reports ready is read afterwards, so a wake-up that finds
// nothing costs this one system call.
#pragma once

#include <optional>

#include "pc/types.h"

namespace hosts::terminal {

struct Readiness {
    bool input = false;    // the terminal's input has bytes
    bool signals = false;  // the signal pipe has bytes, or a signal cut the sleep short
    bool hangUp = false;   // the terminal is gone
};

// Sleeps in the kernel until `inputFd` or `signalFd` is readable or `timeout` has passed (none:
// no timeout; zero: only look). Never spins.
Readiness WaitUntilReadable(int inputFd, int signalFd, std::optional<pc::HostTime> timeout);

}  // namespace hosts::terminal
