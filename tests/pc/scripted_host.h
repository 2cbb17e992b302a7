// A host for tests of the emulated PC: virtual time, key events scheduled at given times.
#pragma once

#include <deque>
#include <vector>

#include "pc/host.h"

namespace pc::testing {

// Nothing here really sleeps: time moves only when WaitKeyEvent is called or a test sets `now`.
// Tests set up `events` and `disk` beforehand and read `tones` and `waits` afterwards.
class ScriptedHost : public Host {
public:
    struct Scheduled {
        HostTime at;
        KeyEvent event;
    };

    MachineConfig config;
    HostTime now{};
    std::deque<Scheduled> events;  // in time order
    std::vector<unsigned> tones;
    DiskCondition disk = DiskCondition::Ok;
    int waits = 0;

    // Appends without sorting, while WaitKeyEvent looks only at the front, so calls must come in
    // time order.
    void At(HostTime at, KeyEvent event) { events.push_back({at, event}); }

    MachineConfig Configuration() override { return config; }
    HostTime Now() override { return now; }
    std::optional<KeyEvent> WaitKeyEvent(HostTime until) override {
        ++waits;
        if (!events.empty() && events.front().at <= until) {
            // Time never runs backwards: an event that is already overdue is handed out at the
            // present `now`.
            if (events.front().at > now) now = events.front().at;
            KeyEvent e = events.front().event;
            events.pop_front();
            return e;
        }
        if (until > now) now = until;
        return std::nullopt;
    }
    void Present(const VideoState&) override {}
    void Tone(unsigned hertz) override { tones.push_back(hertz); }
    DiskCondition Disk() override { return disk; }
};

inline KeyEvent Press(uint8_t code, bool extended = false) { return {code, extended, false, 0}; }
inline KeyEvent Release(uint8_t code, bool extended = false) { return {code, extended, true, 0}; }

}  // namespace pc::testing
