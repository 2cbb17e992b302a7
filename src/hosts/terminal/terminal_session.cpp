#include "hosts/terminal/terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "hosts/terminal/exit_fence.h"
#include "hosts/terminal/signals.h"

namespace hosts::terminal {

namespace {

// The alternate screen, no autowrap at the right margin, the application keypad (so that its
// digits come as keypad keys), focus reports (so that held keys are let go when the focus goes),
// the cursor hidden until the first frame places it.
constexpr std::string_view EnterBytes = "\x1b[?1049h\x1b[?7l\x1b=\x1b[?1004h\x1b[?25l";
// Kitty: disambiguate, report event types, alternate keys, all keys as escape codes, and the
// text of each key, so that characters of any layout (AltGr ones too) reach the dialogs.
constexpr std::string_view KittyPush = "\x1b[>31u", KittyPop = "\x1b[<u";
constexpr std::string_view Win32On = "\x1b[?9001h", Win32Off = "\x1b[?9001l";

}  // namespace

bool TerminalSession::Open(std::string& error, bool linuxConsole) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "the terminal host needs a terminal on standard input and output";
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) {
        error = "cannot read the terminal's settings";
        return false;
    }
    if (!InstallSignalHandlers()) {
        error = "cannot set up the signal handlers";
        return false;
    }
    linuxConsole_ = linuxConsole;
    open_ = true;
    MakeRaw();
    UpdateCrashRestore();
    return true;
}

void TerminalSession::MakeRaw() {
    termios raw = saved_;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~tcflag_t(OPOST);
    // The terminal's own interrupt, quit and suspend keys (Ctrl-C, Ctrl-\, Ctrl-Z) stay its own.
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // Reads return at once with what is there; the host waits in poll, never in read.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void TerminalSession::Enter() {
    Write(EnterBytes);
    entered_ = true;
    const KeyboardProtocol protocol = protocol_;
    protocol_ = KeyboardProtocol::Legacy;
    UseKeyboardProtocol(protocol);
    UpdateCrashRestore();
}

void TerminalSession::UseKeyboardProtocol(KeyboardProtocol protocol) {
    if (protocol == protocol_) return;
    if (protocol_ == KeyboardProtocol::Kitty) Write(KittyPop);
    if (protocol_ == KeyboardProtocol::Win32) Write(Win32Off);
    if (protocol == KeyboardProtocol::Kitty) Write(KittyPush);
    if (protocol == KeyboardProtocol::Win32) Write(Win32On);
    protocol_ = protocol;
    UpdateCrashRestore();
}

std::string TerminalSession::LeaveBytes() const {
    if (!entered_) return {};
    std::string bytes;
    // The kitty protocol keeps a stack for each screen: pop it before leaving this one.
    if (protocol_ == KeyboardProtocol::Kitty) bytes += KittyPop;
    if (protocol_ == KeyboardProtocol::Win32) bytes += Win32Off;
    bytes += "\x1b[?2026l\x1b[?1004l\x1b>\x1b[?7h\x1b[0m\x1b(B";
    if (!linuxConsole_) bytes += "\x1b[0 q";
    bytes += "\x1b[?25h\x1b[?1049l";
    // The Linux console has no alternate screen: the game's screen would stay.
    if (linuxConsole_) bytes += "\x1b[H\x1b[2J";
    return bytes;
}

void TerminalSession::Leave() {
    if (!entered_) return;
    Write(LeaveBytes());
    entered_ = false;
    UpdateCrashRestore();
    // A terminal that the shell has taken back would answer the query to the shell.
    const bool ours = tcgetpgrp(STDIN_FILENO) == getpgrp();
    if (fenceLimit_ && ours && Write(FenceQuery)) DropWhatTheTerminalStillSends();
}

void TerminalSession::DropWhatTheTerminalStillSends() {
    const auto now = [] { return std::chrono::steady_clock::now().time_since_epoch(); };
    const auto input = [](pc::HostTime wait) -> std::optional<std::string> {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int milliseconds = int(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
        const int ready = poll(&in, 1, milliseconds);
        if (ready < 0) return errno == EINTR ? std::optional<std::string>("") : std::nullopt;
        if (ready == 0) return "";
        char buffer[4096];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, size_t(n));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return "";
        return std::nullopt;  // the terminal is gone
    };
    DrainThroughFence(input, now, *fenceLimit_);
}

void TerminalSession::Close() {
    if (!open_) return;
    const BackgroundAccess fromBackground;
    Leave();
    // Flushing the input drops key reports that the shell would not understand.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    SetCrashRestore({}, nullptr);
    RemoveSignalHandlers();
    open_ = false;
}

void TerminalSession::Suspend() {
    const KeyboardProtocol protocol = protocol_;
    {
        const BackgroundAccess fromBackground;
        Leave();
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    StopAsIfByDefault();
    MakeRaw();
    protocol_ = protocol;
    Enter();
}

void TerminalSession::UpdateCrashRestore() {
    if (open_) SetCrashRestore(LeaveBytes(), &saved_);
}

bool TerminalSession::Write(std::string_view bytes) {
    while (!bytes.empty() && !outputFailed_) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(size_t(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            poll(&out, 1, 1000);
        } else if (!(n < 0 && errno == EINTR)) {
            outputFailed_ = true;  // the terminal is gone (a hangup): nothing more to show
        }
    }
    return !outputFailed_;
}

TerminalKeyCharacters TerminalSession::KeyCharacters() const {
    auto character = [this](int index) {
        const cc_t c = saved_.c_cc[index];
        return c == _POSIX_VDISABLE || c >= 0x20 ? uint8_t(0) : uint8_t(c);
    };
    return {character(VINTR), character(VQUIT), character(VSUSP)};
}

TerminalSize TerminalSession::Size() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
        return TerminalSize{pc::TextColumns, pc::MaxTextRows};
    return TerminalSize{ws.ws_col, ws.ws_row};
}

}  // namespace hosts::terminal
