// The shared fake host with key events at given times, so that a game can run for a while before
// a key comes (the fake host alone hands every key out at once), and a look at each shown frame.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

#include "support/fake_host.h"

namespace game::testing {

class GameHost : public testsupport::FakeHost {
  public:
    static constexpr int MaxPollsWithoutTime = 1000000;
    struct TimedEvent {
        pc::HostTime at;
        pc::KeyEvent event;
    };
    std::deque<TimedEvent> timed;  // in time order; the untimed `keys` of the fake host go first
    pc::HostTime planned{};        // the time of the last event planned, or of a rest after it
    // Called at every Present, with the machine's screen as the host would show it.
    std::function<void(const pc::VideoState&)> onPresent;
    int pollsWithoutTime = 0;

    void PressAt(pc::HostTime at, uint8_t scanCode, bool extended = false) {
        Plan({at, {scanCode, extended, false, 0}});
    }
    void ReleaseAt(pc::HostTime at, uint8_t scanCode, bool extended = false) {
        Plan({at, {scanCode, extended, true, 0}});
    }
    void Plan(TimedEvent event) {
        timed.push_back(event);
        planned = std::max(planned, event.at);
    }

    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        if (keys.empty() && !timed.empty() && timed.front().at <= until) {
            now = std::max(now, timed.front().at);
            const pc::KeyEvent event = timed.front().event;
            timed.pop_front();
            return event;
        }
        // A program that only ever polls would never let the virtual time move: fail, not hang.
        if (keys.empty() && until <= now && ++pollsWithoutTime > MaxPollsWithoutTime)
            throw std::runtime_error("the program polls on and on without waiting");
        if (until > now) pollsWithoutTime = 0;
        return FakeHost::WaitKeyEvent(until);
    }
    void Present(const pc::VideoState& video) override {
        FakeHost::Present(video);
        if (onPresent) onPresent(video);
    }
};

}  // namespace game::testing
