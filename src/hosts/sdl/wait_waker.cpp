#include "hosts/sdl/wait_waker.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace hosts::sdl {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char WakeByte = 1, StopByte = 0;

// SDL may hear of a device from udev only some time after its node appears: after a change in
// the folder the wait is woken again a few times.
constexpr milliseconds FollowUps[] = {milliseconds(100), milliseconds(500), milliseconds(2000)};

struct WakerState {
    int pipe[2] = {-1, -1};
    int devices = -1;  // inotify
    std::thread thread;
};
// Never destroyed: a library may end the process with exit() while the thread runs (Xlib, when
// the display goes away), and a running std::thread destroyed then calls std::terminate. The
// process's end ends the thread.
WakerState& waker = *new WakerState;

void Push() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

// Reads what has come on the pipe; false once told to stop.
bool TakeWakeBytes() {
    char bytes[64];
    const ssize_t n = read(waker.pipe[0], bytes, sizeof bytes);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    for (ssize_t i = 0; i < n; ++i)
        if (bytes[i] == StopByte) return false;
    Push();
    return n > 0;
}

void DrainDeviceEvents() {
    alignas(inotify_event) char buffer[4096];
    while (read(waker.devices, buffer, sizeof buffer) > 0) {
    }
}

void Run() {
    Clock::time_point changed{};
    size_t followUpsDone = std::size(FollowUps);
    for (;;) {
        int timeout = -1;
        if (followUpsDone < std::size(FollowUps)) {
            const auto due = changed + FollowUps[followUpsDone];
            const auto left = std::chrono::ceil<milliseconds>(due - Clock::now()).count();
            timeout = int(std::max<int64_t>(left, 0));
        }
        pollfd fds[] = {{waker.pipe[0], POLLIN, 0}, {waker.devices, POLLIN, 0}};
        const int ready = poll(fds, waker.devices >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) return;
        if (ready == 0) {
            ++followUpsDone;
            Push();
            continue;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) && !TakeWakeBytes()) return;
        if (fds[1].revents & POLLIN) {
            DrainDeviceEvents();
            changed = Clock::now();
            followUpsDone = 0;
            Push();
        }
    }
}

}  // namespace

void StartWaker(const std::string& deviceFolder) {
    if (pipe2(waker.pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        waker.pipe[0] = waker.pipe[1] = -1;  // signal handlers' writes then fail harmlessly
        return;
    }
    waker.devices = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (waker.devices >= 0 &&
        (deviceFolder.empty() || inotify_add_watch(waker.devices, deviceFolder.c_str(),
                                                   IN_CREATE | IN_DELETE | IN_ATTRIB) < 0)) {
        close(waker.devices);
        waker.devices = -1;
    }
    waker.thread = std::thread(Run);
}

void StopWaker() {
    if (waker.thread.joinable()) {
        [[maybe_unused]] const ssize_t n = write(waker.pipe[1], &StopByte, 1);
        waker.thread.join();
    }
    for (int* fd : {&waker.pipe[0], &waker.pipe[1], &waker.devices}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

void WakeTheWait() {
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = write(waker.pipe[1], &WakeByte, 1);
    errno = saved;
}

}  // namespace hosts::sdl
