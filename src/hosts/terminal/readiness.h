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

// The two descriptors are handed to the kernel once, in an epoll instance: each sleep then only
// looks at what became ready, where ppoll would hook into and out of both descriptors' wait
// queues at every wake-up.
class ReadinessWatch {
  public:
    ReadinessWatch() = default;
    ~ReadinessWatch();
    ReadinessWatch(const ReadinessWatch&) = delete;
    ReadinessWatch& operator=(const ReadinessWatch&) = delete;

    // False, with errno set, when the kernel cannot watch them.
    bool Watch(int inputFd, int signalFd);
    // Sleeps in the kernel until one of them is readable or `timeout` has passed (none: no
    // timeout; zero: only look). Never spins.
    Readiness Wait(std::optional<pc::HostTime> timeout);

  private:
    int epoll_ = -1;
    int inputFd_ = -1;
};

}  // namespace hosts::terminal
