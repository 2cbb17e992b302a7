#include "hosts/terminal/readiness.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace hosts::terminal {

Readiness WaitUntilReadable(int inputFd, int signalFd, std::optional<pc::HostTime> timeout) {
    pollfd fds[2] = {{inputFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
    timespec limit{};
    if (timeout) {
        const int64_t ns = std::max<int64_t>(timeout->count(), 0);
        limit = {time_t(ns / 1000000000), long(ns % 1000000000)};
    }
    Readiness ready;
    if (ppoll(fds, 2, timeout ? &limit : nullptr, nullptr) < 0) {
        // A signal's handler ran: its byte is in the pipe.
        ready.signals = errno == EINTR;
        return ready;
    }
    ready.input = fds[0].revents & POLLIN;
    ready.hangUp = fds[0].revents & (POLLHUP | POLLERR | POLLNVAL);
    ready.signals = fds[1].revents & POLLIN;
    return ready;
}

}  // namespace hosts::terminal
