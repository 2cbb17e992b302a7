#include "hosts/terminal/readiness.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <span>

namespace hosts::terminal {

namespace {

bool Add(int epoll, int fd) {
    epoll_event event = {};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
}

// epoll_pwait2 takes the timeout to the nanosecond; a kernel older than 5.11 has only
// epoll_wait's milliseconds, rounded up so that the sleep never ends before what it waits for.
int Sleep(int epoll, epoll_event* events, int capacity, std::optional<pc::HostTime> timeout) {
    const int64_t ns = timeout ? std::max<int64_t>(timeout->count(), 0) : -1;
    static bool haveNanoseconds = true;
    if (haveNanoseconds) {
        const timespec limit = {time_t(ns / 1000000000), long(ns % 1000000000)};
        const int n = epoll_pwait2(epoll, events, capacity, timeout ? &limit : nullptr, nullptr);
        if (n >= 0 || errno != ENOSYS) return n;
        haveNanoseconds = false;
    }
    const int64_t ms = timeout ? (ns + 999999) / 1000000 : -1;
    return epoll_wait(epoll, events, capacity, int(std::min<int64_t>(ms, INT_MAX)));
}

}  // namespace

ReadinessWatch::~ReadinessWatch() {
    if (epoll_ >= 0) close(epoll_);
}

bool ReadinessWatch::Watch(int inputFd, int signalFd) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    inputFd_ = inputFd;
    return epoll_ >= 0 && Add(epoll_, inputFd) && Add(epoll_, signalFd);
}

Readiness ReadinessWatch::Wait(std::optional<pc::HostTime> timeout) {
    epoll_event events[2];
    Readiness ready;
    const int n = Sleep(epoll_, events, 2, timeout);
    if (n < 0) {
        // A signal's handler ran: its byte is in the pipe.
        ready.signals = errno == EINTR;
        return ready;
    }
    for (const epoll_event& event : std::span(events, size_t(n))) {
        if (event.data.fd == inputFd_) {
            ready.input = event.events & EPOLLIN;
            ready.hangUp = event.events & (EPOLLHUP | EPOLLERR);
        } else {
            ready.signals = event.events & EPOLLIN;
        }
    }
    return ready;
}

}  // namespace hosts::terminal
