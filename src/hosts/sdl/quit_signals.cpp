#include "hosts/sdl/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace hosts::sdl {

namespace {

// The window's wait sleeps inside SDL, which a signal does not wake (its handler may even run on
// another thread). The handlers write a byte to a pipe; a thread of ours sleeps on it and pushes
// an event, which ends SDL's wait, so the program sees the request at once.
constexpr char SignalByte = 1, StopByte = 0;

struct SignalState {
    volatile std::sig_atomic_t quitSignal = 0;
    volatile std::sig_atomic_t frameReportWanted = 0;
    bool frameReports = false;
    int pipe[2] = {-1, -1};
    std::thread waker;
};
SignalState signalState;

constexpr int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

void WakeTheWait() {
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = write(signalState.pipe[1], &SignalByte, 1);
    errno = saved;
}

void OnQuitSignal(int number) {
    signalState.quitSignal = number;
    WakeTheWait();
}
void OnFrameReportSignal(int) {
    signalState.frameReportWanted = 1;
    WakeTheWait();
}

void PushWakeUps() {
    for (;;) {
        char byte;
        const ssize_t n = read(signalState.pipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == StopByte) return;
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
}

void Install(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

}  // namespace

void CatchQuitSignals(bool frameReports) {
    // A host made after another starts with no signal pending.
    signalState.quitSignal = 0;
    signalState.frameReportWanted = 0;
    if (pipe2(signalState.pipe, O_CLOEXEC) == 0) {
        signalState.waker = std::thread(PushWakeUps);
    } else {
        signalState.pipe[0] = signalState.pipe[1] =
            -1;  // the handlers' writes then fail harmlessly
    }
    for (int number : QuitSignals) Install(number, OnQuitSignal);
    signalState.frameReports = frameReports;
    if (frameReports) Install(SIGUSR1, OnFrameReportSignal);
}

void ReleaseQuitSignals() {
    for (int number : QuitSignals) Install(number, SIG_DFL);
    if (signalState.frameReports) Install(SIGUSR1, SIG_DFL);
    signalState.frameReports = false;
    if (signalState.waker.joinable()) {
        [[maybe_unused]] const ssize_t n = write(signalState.pipe[1], &StopByte, 1);
        signalState.waker.join();
    }
    for (int& end : signalState.pipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

int QuitSignal() {
    return signalState.quitSignal;
}

bool TakeFrameReportRequest() {
    if (!signalState.frameReportWanted) return false;
    signalState.frameReportWanted = 0;
    return true;
}

}  // namespace hosts::sdl
