// The terminal host: the PC's screen in the terminal, its keys from the terminal's input, real
// time from a steady clock (standing still while the screen cannot be seen), the speaker as the
// terminal bell.
#include "hosts/terminal/terminal_host.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>

#include "hosts/terminal/closing_text.h"
#include "hosts/terminal/exit_fence.h"
#include "hosts/terminal/input_decoder.h"
#include "hosts/terminal/locale_charset.h"
#include "hosts/terminal/program_clock.h"
#include "hosts/terminal/readiness.h"
#include "hosts/terminal/screen_renderer.h"
#include "hosts/terminal/signals.h"
#include "hosts/terminal/terminal_session.h"
#include "hosts/terminal/terminal_traits.h"
#include "pc/real_time_clock.h"

namespace hosts::terminal {

namespace {

// How long a terminal may take to answer the start-up queries; one that answers nothing
// (not even the device attributes) costs this much once.
constexpr pc::HostTime QueryTimeout = std::chrono::milliseconds(500);
// A poll this soon after the last look saves its system call.
constexpr pc::HostTime FreshLook = std::chrono::milliseconds(1);

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class TerminalHost final : public pc::Host {
  public:
    TerminalHost() : start_(std::chrono::steady_clock::now()) {}
    ~TerminalHost() override {
        if (!finished_) session_.Close();
    }

    bool Start(std::string& error);

    pc::MachineConfig Configuration() override;
    pc::HostTime Now() override { return clock_.Now(RealNow()); }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override;
    void Present(const pc::VideoState& video) override;
    void Tone(unsigned hertz) override;
    std::optional<int> QuitRequested() override { return quitStatus_; }
    int Finish(int exitCode) override;

  private:
    pc::HostTime RealNow() const { return std::chrono::steady_clock::now() - start_; }
    std::optional<pc::KeyEvent> TakeEvent();
    void FollowVisibility();
    void StopTheProgram();
    void StartTheProgram();
    void AskTheTerminal();
    void SleepUntilReady(std::optional<pc::HostTime> wake);
    void ReadInput();
    void HandleSignals();
    void ActOnTerminalKeys();
    void Repaint();

    std::chrono::steady_clock::time_point start_;
    ProgramClock clock_;
    // Events taken from the terminal for the program before its clock stopped.
    std::deque<pc::KeyEvent> forProgram_;
    TerminalTraits traits_;
    NarrowCharset narrow_;  // the locale's high bytes, without UTF-8
    TerminalSession session_;
    ReadinessWatch readiness_;
    InputDecoder decoder_;
    std::optional<ScreenRenderer> renderer_;
    TerminalSize size_;
    const pc::VideoState* lastVideo_ = nullptr;  // the machine's live state, once shown
    pc::HostTime lastLook_{-FreshLook};          // when the host last looked at the input
    std::optional<int> quitStatus_;
    unsigned toneHz_ = 0;
    bool finished_ = false;
};

bool TerminalHost::Start(std::string& error) {
    traits_ = TraitsFromEnvironment(Environment);
    // A UTF-8 locale's high bytes are parts of characters: no converter is loaded to learn it.
    if (!traits_.utf8) {
        const std::optional<HighByteCharacters> highBytes = HighByteCharactersOf(traits_.codeset);
        decoder_.SetHighByteCharacters(highBytes);
        narrow_ = NarrowCharset(highBytes);
    }
    if (!session_.Open(error, traits_.linuxConsole)) return false;
    if (!readiness_.Watch(STDIN_FILENO, SignalWakeFd())) {
        error = "cannot watch the terminal's input";
        return false;  // the session closes with the host
    }
    session_.Enter();
    size_ = session_.Size();
    AskTheTerminal();
    renderer_.emplace(RenderOptions{traits_.depth, decoder_.Answers().synchronizedOutput,
                                    !traits_.linuxConsole, traits_.utf8, narrow_});
    return true;
}

// Which keyboard protocol and output modes the terminal has: the kitty query and the mode
// reports, fenced by the device attributes, which every terminal answers last.
void TerminalHost::AskTheTerminal() {
    session_.Write(traits_.linuxConsole ? "\x1b[c" : "\x1b[?u\x1b[?2026$p\x1b[?9001$p\x1b[c");
    const pc::HostTime asked = RealNow(), giveUp = asked + QueryTimeout;
    while (!decoder_.Answers().deviceAttributes && RealNow() < giveUp && !quitStatus_)
        SleepUntilReady(giveUp);
    const TerminalAnswers& answers = decoder_.Answers();
    if (answers.deviceAttributes) session_.UseExitFence(FenceLimit(RealNow() - asked));
    if (answers.kittyFlags)
        session_.UseKeyboardProtocol(KeyboardProtocol::Kitty);
    else if (answers.win32InputMode)
        session_.UseKeyboardProtocol(KeyboardProtocol::Win32);
    decoder_.SetExplicitReleases(session_.Protocol() != KeyboardProtocol::Legacy);
    decoder_.SetTerminalKeyCharacters(session_.KeyCharacters());
}

pc::MachineConfig TerminalHost::Configuration() {
    pc::MachineConfig config;
    config.startTime = pc::LocalTimeOfDay();
    return config;
}

// Keys decoded earlier go out first, one a call, without a system call; else one wait looks,
// and only what it found ready is read. A poll (its `until` passed) looks too, unless the last
// look was a moment ago: what came since is read at the next wait, a pass of the program later.
std::optional<pc::KeyEvent> TerminalHost::WaitKeyEvent(pc::HostTime until) {
    for (bool looked = false;; looked = true) {
        const pc::HostTime now = RealNow();
        decoder_.Advance(now);
        if (auto event = TakeEvent()) return event;
        if (quitStatus_) return std::nullopt;
        if ((looked || now - lastLook_ < FreshLook) && Now() >= until) return std::nullopt;
        // In real time; while the program's clock stands, no `until` comes.
        std::optional<pc::HostTime> wake;
        if (until != pc::NoDeadline) wake = clock_.RealTimeOf(until);
        if (auto deadline = decoder_.NextDeadline())
            wake = std::min(wake.value_or(*deadline), *deadline);
        SleepUntilReady(wake);
    }
}

// Sleeps until input, a signal or `wake` in real time (none: no deadline), then takes what came.
void TerminalHost::SleepUntilReady(std::optional<pc::HostTime> wake) {
    std::optional<pc::HostTime> timeout;
    if (wake) timeout = *wake - RealNow();
    const Readiness ready = readiness_.Wait(timeout);
    lastLook_ = RealNow();
    if (ready.signals) HandleSignals();
    if (ready.input) {
        ReadInput();
        ActOnTerminalKeys();
    }
    if (ready.hangUp && !quitStatus_) quitStatus_ = 128 + SIGHUP;  // the terminal is gone
}

void TerminalHost::ReadInput() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.Feed(std::string_view(buffer, size_t(n)), RealNow());
            if (size_t(n) < sizeof buffer) return;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // nothing waiting (raw mode reads return at once)
        }
    }
}

void TerminalHost::HandleSignals() {
    const PendingSignals signals = TakeSignals();
    if (signals.quitSignal && !quitStatus_) quitStatus_ = 128 + signals.quitSignal;
    if (signals.stopRequested) {
        StopTheProgram();
        session_.Suspend();
        Repaint();
    } else if (signals.continued) {
        // Stopped by SIGSTOP, which cannot be caught: the shell may have reset the terminal, and
        // read the releases of the keys held.
        session_.MakeRaw();
        decoder_.ReleaseAll();
        Repaint();
    } else if (signals.resized) {
        Repaint();
    }
}

// Under a keyboard protocol the terminal's interrupt, quit and suspend keys come as key events:
// they signal the process group as the terminal itself does in its own keyboard mode.
void TerminalHost::ActOnTerminalKeys() {
    while (const std::optional<TerminalKey> key = decoder_.TakeTerminalKey()) {
        const int signal = *key == TerminalKey::Interrupt ? SIGINT
                           : *key == TerminalKey::Quit    ? SIGQUIT
                                                          : SIGTSTP;
        kill(0, signal);
    }
}

void TerminalHost::Repaint() {
    size_ = session_.Size();
    if (renderer_) renderer_->Invalidate();
    if (renderer_ && lastVideo_) Present(*lastVideo_);
    FollowVisibility();
}

void TerminalHost::Present(const pc::VideoState& video) {
    lastVideo_ = &video;
    if (!renderer_ || finished_) return;
    const std::string_view frame = renderer_->Frame(video, size_);
    if (!frame.empty()) session_.Write(frame);
    FollowVisibility();
}

// --- The program's time and keys while it cannot be seen ---------------------------------------

// The program's clock runs only while its screen is shown.
void TerminalHost::FollowVisibility() {
    const bool shown = !renderer_ || !lastVideo_ || renderer_->ScreenShown();
    if (shown && clock_.Stopped()) StartTheProgram();
    if (!shown && !clock_.Stopped()) StopTheProgram();
}

// The keys held go up for the program; what comes until it is seen again does not reach it.
void TerminalHost::StopTheProgram() {
    clock_.Stop(RealNow());
    decoder_.ReleaseAll();
    while (auto event = decoder_.TakeEvent()) forProgram_.push_back(*event);
}

void TerminalHost::StartTheProgram() {
    decoder_.ReleaseAll();
    while (decoder_.TakeEvent()) {
    }
    clock_.Start(RealNow());
}

std::optional<pc::KeyEvent> TerminalHost::TakeEvent() {
    if (!forProgram_.empty()) {
        const pc::KeyEvent event = forProgram_.front();
        forProgram_.pop_front();
        return event;
    }
    std::optional<pc::KeyEvent> event = decoder_.TakeEvent();
    while (event && clock_.Stopped()) event = decoder_.TakeEvent();
    return event;
}

void TerminalHost::Tone(unsigned hertz) {
    // The bell rings once as a tone starts; it cannot be held or pitched.
    if (hertz != 0 && toneHz_ == 0 && !finished_) session_.Write("\a");
    toneHz_ = hertz;
}

int TerminalHost::Finish(int exitCode) {
    if (finished_) return exitCode;
    finished_ = true;
    session_.Leave();
    // After a normal end the closing lines stand on the main screen, as on the DOS screen.
    if (!quitStatus_ && lastVideo_) session_.Write(ClosingText(*lastVideo_, traits_.utf8, narrow_));
    session_.Close();
    return exitCode;
}

}  // namespace

std::unique_ptr<pc::Host> MakeTerminalHost(std::string& error) {
    auto host = std::make_unique<TerminalHost>();
    if (!host->Start(error)) return nullptr;
    return host;
}

}  // namespace hosts::terminal
