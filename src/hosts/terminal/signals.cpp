#include "hosts/terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace hosts::terminal {

namespace {

// The signals whose default action ends the process: those that only terminate it end the
// program at its next safe point, as its exit handlers and the high scores need; those that dump
// a core (a crash, a quit, a limit passed) give the terminal back at once and die as by default.
constexpr int QuitSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGUSR1, SIGUSR2,
                               SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
                                SIGQUIT, SIGXCPU, SIGXFSZ, SIGSYS};
constexpr int OtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr size_t RestoreCapacity = 512;

// Everything the handlers touch, in one place; the restore bytes are double-buffered so that a
// crash during an update still finds a whole copy.
struct SignalState {
    bool installed = false;
    int pipe[2] = {-1, -1};
    volatile sig_atomic_t quitSignal = 0;
    // Counted by the handlers only; the host compares with the counts it has seen, so that no
    // signal is lost between reading and clearing.
    volatile sig_atomic_t resized = 0, stopRequested = 0, continued = 0;
    sig_atomic_t resizedSeen = 0, stopRequestedSeen = 0, continuedSeen = 0;
    char restore[2][RestoreCapacity] = {};
    size_t restoreLength[2] = {0, 0};
    termios settings[2] = {};
    bool haveSettings[2] = {false, false};
    volatile sig_atomic_t active = 0;
    struct sigaction previous[64] = {};
    stack_t alternateStack = {};
    std::unique_ptr<char[]> alternateStackMemory;
};
SignalState state;

void Wake() {
    const char byte = 1;
    const int saved = errno;
    [[maybe_unused]] ssize_t n = write(state.pipe[1], &byte, 1);
    errno = saved;
}

void RestoreTerminalNow() {
    const int i = state.active;
    size_t done = 0;
    while (done < state.restoreLength[i]) {
        const ssize_t n =
            write(STDOUT_FILENO, state.restore[i] + done, state.restoreLength[i] - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    if (state.haveSettings[i]) tcsetattr(STDIN_FILENO, TCSAFLUSH, &state.settings[i]);
}

void OnQuit(int signal) {
    if (state.quitSignal != 0) {
        // Asked twice: the program is not reaching a safe point, so leave now.
        RestoreTerminalNow();
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    state.quitSignal = signal;
    Wake();
}

void OnCrash(int signal) {
    RestoreTerminalNow();
    // The handler was installed to reset itself: raising again dies with the default action.
    raise(signal);
}

void OnOther(int signal) {
    if (signal == SIGWINCH) state.resized = state.resized + 1;
    if (signal == SIGTSTP) state.stopRequested = state.stopRequested + 1;
    if (signal == SIGCONT) state.continued = state.continued + 1;
    Wake();
}

void Install(int signal, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, &state.previous[signal]);
}

}  // namespace

bool InstallSignalHandlers() {
    if (state.installed) return true;
    if (pipe(state.pipe) != 0) return false;
    for (int fd : state.pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    // A stack overflow must still be able to run the crash handler. Left unwritten, the stack
    // takes no memory until a crash uses it.
    state.alternateStack.ss_size = std::max<size_t>(SIGSTKSZ, 65536);
    state.alternateStackMemory =
        std::make_unique_for_overwrite<char[]>(state.alternateStack.ss_size);
    state.alternateStack.ss_sp = state.alternateStackMemory.get();
    sigaltstack(&state.alternateStack, nullptr);
    for (int s : QuitSignals) Install(s, OnQuit, SA_RESTART);
    for (int s : OtherSignals) Install(s, OnOther, SA_RESTART);
    for (int s : CrashSignals) Install(s, OnCrash, SA_RESETHAND | SA_ONSTACK);
    state.installed = true;
    return true;
}

void RemoveSignalHandlers() {
    if (!state.installed) return;
    for (int s : QuitSignals) sigaction(s, &state.previous[s], nullptr);
    for (int s : OtherSignals) sigaction(s, &state.previous[s], nullptr);
    for (int s : CrashSignals) sigaction(s, &state.previous[s], nullptr);
    stack_t off = {};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    state.alternateStackMemory.reset();
    close(state.pipe[0]);
    close(state.pipe[1]);
    state.pipe[0] = state.pipe[1] = -1;
    state.installed = false;
}

int SignalWakeFd() {
    return state.pipe[0];
}

PendingSignals TakeSignals() {
    char buffer[64];
    while (read(state.pipe[0], buffer, sizeof buffer) > 0) {
    }
    PendingSignals taken;
    taken.quitSignal = state.quitSignal;
    auto arrived = [](volatile sig_atomic_t& count, sig_atomic_t& seen) {
        const sig_atomic_t now = count;
        const bool any = now != seen;
        seen = now;
        return any;
    };
    taken.resized = arrived(state.resized, state.resizedSeen);
    taken.stopRequested = arrived(state.stopRequested, state.stopRequestedSeen);
    taken.continued = arrived(state.continued, state.continuedSeen);
    return taken;
}

void SetCrashRestore(std::string_view bytes, const termios* settings) {
    const int next = 1 - state.active;
    state.restoreLength[next] = std::min(bytes.size(), RestoreCapacity);
    if (!bytes.empty()) std::memcpy(state.restore[next], bytes.data(), state.restoreLength[next]);
    state.haveSettings[next] = settings != nullptr;
    if (settings) state.settings[next] = *settings;
    state.active = next;
}

BackgroundAccess::BackgroundAccess() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTIN, &ignore, &previousInput_);
    sigaction(SIGTTOU, &ignore, &previousOutput_);
}

BackgroundAccess::~BackgroundAccess() {
    sigaction(SIGTTIN, &previousInput_, nullptr);
    sigaction(SIGTTOU, &previousOutput_, nullptr);
}

void StopAsIfByDefault() {
    struct sigaction ours;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGTSTP, &byDefault, &ours);
    raise(SIGTSTP);  // stops here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace hosts::terminal
