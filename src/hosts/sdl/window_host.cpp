// The window host: the screen in an SDL window, the keys from SDL's physical key events, the
// speaker on the sound device, real time.
#include "hosts/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "hosts/raster/blink.h"
#include "hosts/raster/screen_snapshot.h"
#include "hosts/sdl/gamepads.h"
#include "hosts/sdl/key_translator.h"
#include "hosts/sdl/presenter.h"
#include "hosts/sdl/quit_signals.h"
#include "hosts/sdl/speaker.h"
#include "hosts/sdl/typed_text.h"
#include "hosts/sdl/wait_waker.h"
#include "hosts/sdl/window_options.h"
#include "pc/real_time_clock.h"

namespace hosts::sdl {

namespace {

using Clock = std::chrono::steady_clock;

// Where the system makes the nodes of input devices, game pads among them, as they are plugged in.
constexpr const char* InputDeviceFolder = "/dev/input";

// How often a wait looks at SDL while a pad is in: a frame's time, well within the game's tick of
// 55 ms, at half a percent of a core (every 8 ms, as a USB pad reports, costs twice that).
constexpr pc::HostTime PadPollPeriod = std::chrono::milliseconds(16);

class WindowHost final : public pc::Host {
  public:
    WindowHost(const WindowOptions& options, std::unique_ptr<Presenter> presenter)
        : options_(options),
          presenter_(std::move(presenter)),
          gamepads_(std::make_unique<Gamepads>(options.padOrder)) {
        speaker_.Start();
    }
    ~WindowHost() override { Release(); }

    pc::MachineConfig Configuration() override {
        pc::MachineConfig config;
        config.startTime = pc::LocalTimeOfDay();
        return config;
    }

    pc::HostTime Now() override {
        return std::chrono::duration_cast<pc::HostTime>(Clock::now() - start_);
    }

    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override;

    void Present(const pc::VideoState& video) override { Show(screen_.Update(video)); }

    void Tone(unsigned hertz) override { speaker_.Tone(Now(), hertz); }

    void KeyboardUseChanged(pc::KeyboardUse use) override {
        if (gamepads_) gamepads_->SetUse(use);
    }

    std::optional<int> QuitRequested() override {
        if (const int signal = QuitSignal()) return 128 + signal;
        if (windowClosed_) return 0;
        return std::nullopt;
    }

    int Finish(int exitCode) override {
        if (options_.reportFrames) ReportFrames();
        Release();
        return exitCode;
    }

  private:
    // An event, or false once `wake` has come (or sooner); at once when `wake` has come.
    bool NextEvent(SDL_Event& event, pc::HostTime now, pc::HostTime wake);
    void Handle(const SDL_Event& event);
    void Show(bool changed);
    void ReportFrames();
    void Release();

    WindowOptions options_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<Gamepads> gamepads_;  // closed before SDL ends
    Speaker speaker_;
    KeyTranslator keys_;
    raster::ScreenSnapshot screen_;
    std::deque<pc::KeyEvent> pending_;  // a focus loss releases several keys at once
    bool windowClosed_ = false;
    bool released_ = false;
    Clock::time_point start_ = Clock::now();
};

std::optional<pc::KeyEvent> WindowHost::WaitKeyEvent(pc::HostTime until) {
    for (;;) {
        if (options_.reportFrames && TakeFrameReportRequest()) ReportFrames();
        if (!pending_.empty()) {
            const pc::KeyEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        if (QuitRequested()) return std::nullopt;
        Show(false);

        const pc::HostTime now = Now();
        speaker_.CloseWhenQuiet(now);
        // Sleeps until the time, the next blink of a cursor or text on the screen, the sound
        // device's closing, or an event (a signal's or a device's among them).
        pc::HostTime wake = screen_.WakeTime(now, until);
        if (const auto close = speaker_.CloseTime(now)) wake = std::min(wake, *close);
        SDL_Event event;
        if (NextEvent(event, now, wake))
            Handle(event);
        else if (now >= until)
            return std::nullopt;
    }
}

bool WindowHost::NextEvent(SDL_Event& event, pc::HostTime now, pc::HostTime wake) {
    auto ms = [&](pc::HostTime time) {
        const auto count = std::chrono::ceil<std::chrono::milliseconds>(time - now).count();
        return int(std::min<int64_t>(count, INT_MAX));
    };
    // SDL reads the pads and looks for new ones only when told to here, since its own wait would
    // look a thousand times a second with a pad in, and every 3 s without: with a pad in, the
    // wait looks every PadPollPeriod; without, when the device folder changes.
    gamepads_->Update();
    if (SDL_PollEvent(&event)) return true;
    if (wake <= now) return false;
    if (gamepads_->AnyOpen()) {
        SDL_Delay(Uint32(ms(std::min(wake, now + PadPollPeriod))));
        return false;
    }
    if (wake == pc::NoDeadline) return SDL_WaitEvent(&event);
    return SDL_WaitEventTimeout(&event, ms(wake));
}

void WindowHost::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            windowClosed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    windowClosed_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The releases would go to another window, and SDL keeps a pad's from a window
                    // without the keyboard: the game must not keep them held.
                    for (const pc::KeyEvent& release : keys_.ReleaseAll())
                        pending_.push_back(release);
                    gamepads_->ReleaseAll(pending_);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    presenter_->Repaint();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            presenter_->Repaint();
            break;
        case SDL_KEYDOWN: {
            // Taken for every key, so that no text is left to pair with a later one.
            const uint8_t character = TakeTypedCharacter();
            if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (!event.key.repeat) presenter_->ToggleFullScreen();
            } else if (const auto press = keys_.Press(event.key.keysym.scancode, character)) {
                pending_.push_back(*press);
            }
            break;
        }
        case SDL_KEYUP:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11) break;
            if (const auto release = keys_.Release(event.key.keysym.scancode))
                pending_.push_back(*release);
            break;
        default:
            // A text event that no key-down took is left to the BIOS's translation.
            gamepads_->Handle(event, pending_);
            break;
    }
}

void WindowHost::Show(bool changed) {
    if (const auto phases = screen_.PhasesToDraw(Now(), changed))
        presenter_->Draw(screen_.Video(), *phases);
}

void WindowHost::ReportFrames() {
    if (presenter_)
        std::fprintf(stderr, "bloxen: %llu frames shown\n",
                     static_cast<unsigned long long>(presenter_->FramesShown()));
}

void WindowHost::Release() {
    if (released_) return;
    released_ = true;
    speaker_.Close();
    gamepads_.reset();
    presenter_.reset();
    ReleaseQuitSignals();
    StopWaker();
    SDL_Quit();
}

// Without a display SDL falls back to a driver that draws nowhere; a window nobody can see is no
// window, unless that driver was asked for by name (the tests' dummy driver).
bool ShowsOnADisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && driver == requested;
}

std::string NoDisplayReason() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* display = std::getenv(variable); display && *display)
            return std::string("cannot open a window: the display ") + display +
                   " cannot be reached";
    }
    return "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
}

}  // namespace

std::unique_ptr<pc::Host> MakeWindowHost(std::string& error) {
    WindowOptions options;
    if (!ReadWindowOptions(options, error)) return nullptr;
    // The host catches the signals itself, so that they end the program with their own status.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Drawn by the processor, the window's pixels go to the X server as they are, rather than
    // through an OpenGL texture, which without a graphics card costs four times as much.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    if (!ShowsOnADisplay()) {
        error = NoDisplayReason();
        SDL_Quit();
        return nullptr;
    }
    auto presenter = Presenter::Open(options.pixelScale, error);
    if (!presenter) {
        SDL_Quit();
        return nullptr;
    }
    SDL_StartTextInput();
    // Game pads, those plugged in now and later; without them the keyboard still plays.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The game has no use for the mouse; ignored here, its moves do not even wake the wait.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_EventState(type, SDL_IGNORE);
    StartWaker(InputDeviceFolder);
    CatchQuitSignals(options.reportFrames);
    return std::make_unique<WindowHost>(options, std::move(presenter));
}

}  // namespace hosts::sdl
