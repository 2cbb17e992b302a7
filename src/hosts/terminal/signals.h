// The signals that the terminal host answers: those that end a process by default without a core
// (SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE) end the program
// at its next safe point; SIGWINCH, SIGTSTP and SIGCONT are handled between waits; those that dump
// a core (a crash: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT; SIGQUIT, SIGXCPU, SIGXFSZ, SIGSYS)
// give the terminal back at once, then die as they would have. Handlers only set flags and write a
// byte to a pipe that the host's wait also watches.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace hosts::terminal {

struct PendingSignals {
    int quitSignal = 0;  // the first signal that ends the program at a safe point, or 0
    bool resized = false;
    bool stopRequested = false;  // SIGTSTP: the host suspends itself cleanly
    bool continued = false;      // SIGCONT
};

// Installs the handlers and the pipe; false when the pipe cannot be made.
bool InstallSignalHandlers();
// Puts back the handlers that were there before.
void RemoveSignalHandlers();
// The pipe's end to watch for reading.
int SignalWakeFd();
// Takes the signals that arrived since the last call, emptying the pipe.
PendingSignals TakeSignals();
// What a crash must do to give the terminal back: these bytes, then these terminal settings.
// Kept in the handler's own storage; called whenever the modes in use change.
void SetCrashRestore(std::string_view bytes, const termios* settings);
// Lets SIGTSTP stop the process as it would by default, then puts the handler back.
void StopAsIfByDefault();

// While one lives, the terminal may be read, written and set from the background without the
// process being stopped for it (a read fails instead): the shell takes the terminal back while the
// host still gives it back, when the job it knows (a wrapper that does not exec) stopped or ended
// first.
class BackgroundAccess {
  public:
    BackgroundAccess();
    ~BackgroundAccess();
    BackgroundAccess(const BackgroundAccess&) = delete;
    BackgroundAccess& operator=(const BackgroundAccess&) = delete;

  private:
    struct sigaction previousInput_ = {}, previousOutput_ = {};
};

}  // namespace hosts::terminal
