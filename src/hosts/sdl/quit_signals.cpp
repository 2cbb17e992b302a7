/*
 * Signal handlers only note what was asked and wake the wait; the program picks the notes up later
 * through QuitSignal and TakeFrameReportRequest. Both sides share one static state, whose flags
 * are of the type a handler may write.
 */
#include "hosts/sdl/quit_signals.h"

#include <csignal>

#include "hosts/sdl/wait_waker.h"

namespace hosts::sdl {

namespace {

struct SignalState {
    volatile std::sig_atomic_t quitSignal = 0;
    volatile std::sig_atomic_t frameReportWanted = 0;
    bool frameReports = false;
};
SignalState signalState;

constexpr int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnQuitSignal(int number) {
    // Stored before the wake, so that the woken program finds it.
    signalState.quitSignal = number;
    WakeTheWait();
}
void OnFrameReportSignal(int) {
    signalState.frameReportWanted = 1;
    WakeTheWait();
}

void Install(int number, void (*handler)(int)) {
    // The empty braces leave the flags at zero, so system calls are not asked to restart after a
    // signal.
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

}  // namespace

void CatchQuitSignals(bool frameReports) {
    // A host made after another starts with no signal pending.
    signalState.quitSignal = 0;
    // Cleared before the handlers go in, or a signal arriving at once could be wiped out.
    signalState.frameReportWanted = 0;
    for (int number : QuitSignals) Install(number, OnQuitSignal);
    signalState.frameReports = frameReports;
    if (frameReports) Install(SIGUSR1, OnFrameReportSignal);
}

void ReleaseQuitSignals() {
    for (int number : QuitSignals) Install(number, SIG_DFL);
    if (signalState.frameReports) Install(SIGUSR1, SIG_DFL);
    signalState.frameReports = false;
}

int QuitSignal() {
    return signalState.quitSignal;
}

bool TakeFrameReportRequest() {
    if (!signalState.frameReportWanted) return false;
    // Several signals between two calls give a single report.
    signalState.frameReportWanted = 0;
    return true;
}

}  // namespace hosts::sdl
