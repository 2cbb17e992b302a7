// A host for unit tests: virtual time that jumps to the end of every wait, queued key events
// handed out one per wait, at once, and after them key events that come at given times, so that a
// program can run for a while before a key comes. Power the PC on with it: pc::PowerOn(host).
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pc/host.h"
#include "pc/keyboard_keys.h"

namespace testsupport {

// Set 1 make codes of keys that tests press by name, from the PC's table of keys.
namespace scan {
using pc::MakeCode;
constexpr uint8_t Esc = MakeCode("Esc"), Backspace = MakeCode("Backspace");
constexpr uint8_t Tab = MakeCode("Tab"), Enter = MakeCode("Enter"), Ctrl = MakeCode("Ctrl");
constexpr uint8_t LeftShift = MakeCode("Shift"), RightShift = MakeCode("RightShift");
constexpr uint8_t Alt = MakeCode("Alt"), Space = MakeCode("Space"), CapsLock = MakeCode("CapsLock");
constexpr uint8_t F1 = MakeCode("F1"), NumLock = MakeCode("NumLock");
// With extended = true these are the grey keys; without, the keypad's.
constexpr uint8_t Home = MakeCode("Home"), Up = MakeCode("Up"), PgUp = MakeCode("PgUp");
constexpr uint8_t Left = MakeCode("Left"), Right = MakeCode("Right"), End = MakeCode("End");
constexpr uint8_t Down = MakeCode("Down"), PgDn = MakeCode("PgDn"), Ins = MakeCode("Ins");
constexpr uint8_t Del = MakeCode("Del");
}  // namespace scan

// Single key events, for sequences that the host's Tap and Type cannot write.
inline pc::KeyEvent Press(uint8_t scanCode, bool extended = false) {
    return {scanCode, extended, false, 0};
}
inline pc::KeyEvent Release(uint8_t scanCode, bool extended = false) {
    return {scanCode, extended, true, 0};
}

class FakeHost : public pc::Host {
  public:
    struct TimedEvent {
        pc::HostTime at;
        pc::KeyEvent event;
    };
    static constexpr int MaxPollsWithoutTime = 1000000;

    pc::MachineConfig config;       // read by pc::PowerOn
    pc::HostTime now{};             // virtual time; only waits move it
    std::deque<pc::KeyEvent> keys;  // handed out in order, one per WaitKeyEvent
    std::deque<TimedEvent> timed;   // in time order, each when its time has come, after `keys`
    std::vector<unsigned> tones;    // every Tone call, 0 for off
    std::vector<pc::HostTime> toneTimes;             // when each of `tones` came
    int presents = 0;                                // Present calls
    std::vector<pc::KeyboardUse> keyboardUses;    // every KeyboardUseChanged, in order
    pc::DiskCondition disk = pc::DiskCondition::Ok;  // a disk fault the test injects
    std::optional<uint64_t> freeBytes;  // the free-space answer, instead of the file system's
    // Called with each step the program is about to take on the disk (a test may stop there).
    std::function<void(pc::DiskStep)> onDisk;
    std::optional<int> quit;  // an exit status to end the program with, as a closed window does
    // Called with each key event just before the program gets it.
    std::function<void(const pc::KeyEvent&)> beforeKey;
    // Called at every Present, with the machine's screen as the host would show it.
    std::function<void(const pc::VideoState&)> onPresent;
    // A test whose program waits past this much virtual time waits for something that never
    // comes (a key not queued, say): WaitKeyEvent throws, and the test fails instead of hanging.
    pc::HostTime timeLimit = std::chrono::hours(1);
    int pollsWithoutTime = 0;
    // Every wait ends by the next timer tick, whatever the program planned (a host may come back
    // early): for tests that step through the ticks one by one, or compare with waking at each.
    bool wakeEveryTick = false;
    // The waits that let time pass or took a key event planned for later: a real host's wake-ups.
    int wakeUps = 0;

    void Press(uint8_t scanCode, bool extended = false) {
        keys.push_back({scanCode, extended, false, 0});
    }
    void Release(uint8_t scanCode, bool extended = false) {
        keys.push_back({scanCode, extended, true, 0});
    }
    void Tap(uint8_t scanCode, bool extended = false) {
        Press(scanCode, extended);
        Release(scanCode, extended);
    }
    // An event at a given time; one planned at the same time as another comes after it.
    void At(pc::HostTime at, pc::KeyEvent event) {
        const auto later = std::upper_bound(
            timed.begin(), timed.end(), at,
            [](pc::HostTime time, const TimedEvent& planned) { return time < planned.at; });
        timed.insert(later, {at, event});
    }
    void PressAt(pc::HostTime at, uint8_t scanCode, bool extended = false) {
        At(at, testsupport::Press(scanCode, extended));
    }
    void ReleaseAt(pc::HostTime at, uint8_t scanCode, bool extended = false) {
        At(at, testsupport::Release(scanCode, extended));
    }
    void TapAt(pc::HostTime at, uint8_t scanCode) {
        PressAt(at, scanCode);
        ReleaseAt(at, scanCode);
    }
    // True when no press waits to be handed out (a last release may come after the program ends).
    bool EveryPressHandedOut() const {
        const auto pending = [](const pc::KeyEvent& event) { return !event.released; };
        return std::none_of(keys.begin(), keys.end(), pending) &&
               std::none_of(timed.begin(), timed.end(),
                            [&](const TimedEvent& planned) { return pending(planned.event); });
    }

    // Taps each character as on a US keyboard, with Shift where it needs it; '\n' is Enter and
    // '\b' Backspace. A character the keyboard cannot type is a mistake in the test: throws.
    void Type(std::string_view text) {
        for (const char c : text) {
            if (c == '\n') {
                Tap(scan::Enter);
            } else if (c == '\b') {
                Tap(scan::Backspace);
            } else if (c == ' ') {
                Tap(scan::Space);
            } else {
                const auto typed = pc::UsLayoutKeyOf(char32_t(uint8_t(c)));
                if (!typed) throw std::invalid_argument("no US key types this character");
                if (typed->shifted) Press(scan::LeftShift);
                Tap(typed->key.make);
                if (typed->shifted) Release(scan::LeftShift);
            }
        }
    }

    pc::MachineConfig Configuration() override { return config; }
    pc::HostTime Now() override { return now; }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        if (wakeEveryTick) until = std::min(until, pc::TimeOfTick(pc::TicksBy(now) + 1));
        if (until > now) pollsWithoutTime = 0;
        if (!keys.empty()) {
            const pc::KeyEvent event = keys.front();
            keys.pop_front();
            return HandOut(event);
        }
        if (until > now) ++wakeUps;
        if (!timed.empty() && timed.front().at <= until) {
            now = std::max(now, timed.front().at);
            const pc::KeyEvent event = timed.front().event;
            timed.pop_front();
            return HandOut(event);
        }
        // A program that only ever polls would never let the virtual time move: fail, not hang.
        if (until <= now && ++pollsWithoutTime > MaxPollsWithoutTime)
            throw std::runtime_error("the program polls on and on without waiting");
        if (until > timeLimit) throw std::runtime_error("waited past the fake host's time limit");
        now = std::max(now, until);
        return std::nullopt;
    }
    void Present(const pc::VideoState& video) override {
        ++presents;
        if (onPresent) onPresent(video);
    }
    void Tone(unsigned hertz) override {
        tones.push_back(hertz);
        toneTimes.push_back(now);
    }
    std::optional<int> QuitRequested() override { return quit; }
    pc::DiskState Disk(pc::DiskStep step) override {
        if (onDisk) onDisk(step);
        return {disk, freeBytes};
    }
    void KeyboardUseChanged(pc::KeyboardUse use) override { keyboardUses.push_back(use); }

  private:
    pc::KeyEvent HandOut(const pc::KeyEvent& event) {
        if (beforeKey) beforeKey(event);
        return event;
    }
};

}  // namespace testsupport
