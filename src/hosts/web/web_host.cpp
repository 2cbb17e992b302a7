// The web host: the screen in the page's canvas, the keys from the browser's physical key codes,
// the speaker through Web Audio, the page's time.
#include "hosts/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "hosts/keys/held_keys.h"
#include "hosts/raster/blink.h"
#include "hosts/raster/rasterizer.h"
#include "hosts/raster/screen_snapshot.h"
#include "hosts/web/dom_codes.h"
#include "hosts/web/page_calls.h"
#include "pc/real_time_clock.h"

namespace hosts::web {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

double InMilliseconds(pc::HostTime time) {
    return Milliseconds(time).count();
}

class WebHost final : public pc::Host {
  public:
    pc::MachineConfig Configuration() override {
        pc::MachineConfig config;
        config.startTime = pc::LocalTimeOfDay();
        return config;
    }

    // To the nearest nanosecond, so that a time the page reached exactly reads back exactly.
    pc::HostTime Now() override { return pc::HostTime(std::llround(bloxen_page_now_ms() * 1e6)); }

    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override;

    void Present(const pc::VideoState& video) override { Show(screen_.Update(video)); }

    void Tone(unsigned hertz) override { bloxen_page_tone(InMilliseconds(Now()), hertz); }

    std::optional<int> QuitRequested() override {
        if (bloxen_page_closing()) return 0;
        return std::nullopt;
    }

    int Finish(int exitCode) override {
        bloxen_page_finished(exitCode);
        return exitCode;
    }

  private:
    void TakePageEvents();
    void Show(bool changed);

    keys::HeldKeys keys_;
    std::deque<pc::KeyEvent> pending_;  // a lost keyboard releases several keys at once
    raster::ScreenSnapshot screen_;
    raster::PixelBuffer pixels_;
    std::vector<uint32_t> next_ = std::vector<uint32_t>(pixels_.pixels.size());
    std::vector<uint32_t> shown_ = std::vector<uint32_t>(pixels_.pixels.size());  // the canvas's
    bool drawn_ = false;
};

std::optional<pc::KeyEvent> WebHost::WaitKeyEvent(pc::HostTime until) {
    for (;;) {
        TakePageEvents();
        if (!pending_.empty()) {
            const pc::KeyEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        if (QuitRequested()) return std::nullopt;
        Show(false);
        const pc::HostTime now = Now();
        if (now >= until) return std::nullopt;
        // Sleeps until the time, the next blink of a cursor or text on the screen, or an event;
        // with nothing due, until an event (a key, the page shown again or closed).
        const pc::HostTime wake = screen_.WakeTime(now, until);
        bloxen_page_sleep_ms(wake == pc::NoDeadline ? std::numeric_limits<double>::infinity()
                                                    : InMilliseconds(wake - now));
    }
}

void WebHost::TakePageEvents() {
    char code[32];
    uint32_t typed = 0;
    for (;;) {
        switch (bloxen_page_take_event(code, sizeof code, &typed)) {
            case BloxenNoEvent:
                return;
            case BloxenKeyDown:
                if (const auto press = keys_.Press(KeyOfDomCode(code), keys::TypedCp437(typed)))
                    pending_.push_back(*press);
                break;
            case BloxenKeyUp:
                if (const auto release = keys_.Release(KeyOfDomCode(code)))
                    pending_.push_back(*release);
                break;
            case BloxenKeysLost:
                // The releases would go to another page or program: none may stay held.
                for (const pc::KeyEvent& release : keys_.ReleaseAll()) pending_.push_back(release);
                break;
        }
    }
}

void WebHost::Show(bool changed) {
    const auto phases = screen_.PhasesToDraw(Now(), changed);
    if (!phases) return;
    raster::DrawScreen(screen_.Video(), pixels_, phases->cursorOn, phases->textOn);
    // 0x00RRGGBB to the canvas's bytes: red, green, blue, alpha (a little-endian word 0xAABBGGRR).
    std::transform(pixels_.pixels.begin(), pixels_.pixels.end(), next_.begin(), [](uint32_t p) {
        return 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    });
    // Only the rows that changed go to the page: a blinking cursor changes one or two.
    const int width = pixels_.width;
    const auto same = [&](int y) {
        return std::equal(next_.begin() + y * width, next_.begin() + (y + 1) * width,
                          shown_.begin() + y * width);
    };
    int top = 0, bottom = pixels_.height;
    if (drawn_) {
        while (top < bottom && same(top)) ++top;
        while (bottom > top && same(bottom - 1)) --bottom;
    }
    if (top == bottom) return;
    std::copy(next_.begin() + top * width, next_.begin() + bottom * width,
              shown_.begin() + top * width);
    bloxen_page_draw(reinterpret_cast<const uint8_t*>(shown_.data() + top * width), width, top,
                     bottom - top);
    drawn_ = true;
}

}  // namespace

std::unique_ptr<pc::Host> MakeWebHost() {
    bloxen_page_keep_folder(StoredFolder);
    return std::make_unique<WebHost>();
}

}  // namespace hosts::web
