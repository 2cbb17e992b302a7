// An inner host for the tests of recording and replaying: a clock that runs as a real one
// would while the host is waited on, keys that come at given times on it, a host that wakes
// late by a given amount, and the times of its tones.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "pc/host.h"

namespace replaytest {

class LiveClockHost : public pc::Host {
  public:
    struct Arrival {
        pc::HostTime at;
        pc::KeyEvent event;
    };

    pc::MachineConfig config;
    pc::HostTime now{};
    std::deque<Arrival> arrivals;  // in time order
    // How late each wait that reaches its end wakes; none by default.
    std::function<pc::HostTime()> lateness = [] { return pc::HostTime(0); };
    // Whether a wait wakes halfway for the host's own reasons (a blink, say), with nothing.
    std::function<bool()> wakesEarly = [] { return false; };
    std::optional<int> quit;
    pc::DiskState disk;
    std::vector<pc::HostTime> toneTimes;  // when each tone started or stopped
    std::vector<pc::KeyboardUse> keyboardUses;  // as the program said them
    int waits = 0;
    int presents = 0;
    int finishes = 0;

    void At(pc::HostTime at, pc::KeyEvent event) { arrivals.push_back({at, event}); }

    pc::MachineConfig Configuration() override { return config; }
    pc::HostTime Now() override { return now; }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        ++waits;
        if (!arrivals.empty() && arrivals.front().at <= std::max(now, until)) {
            now = std::max(now, arrivals.front().at);
            const pc::KeyEvent event = arrivals.front().event;
            arrivals.pop_front();
            return event;
        }
        // A wait for a key that never comes is a mistake in the test: fail, not hang.
        if (until == pc::NoDeadline) throw std::runtime_error("waits for a key never sent");
        if (until > now && wakesEarly()) {
            now += (until - now) / 2;
            return std::nullopt;
        }
        if (until > now) now = until + lateness();
        return std::nullopt;
    }
    void Present(const pc::VideoState&) override { ++presents; }
    void Tone(unsigned) override { toneTimes.push_back(now); }
    std::optional<int> QuitRequested() override { return quit; }
    pc::DiskState Disk(pc::DiskStep) override { return disk; }
    void KeyboardUseChanged(pc::KeyboardUse use) override { keyboardUses.push_back(use); }
    int Finish(int exitCode) override {
        ++finishes;
        return exitCode;
    }
};

}  // namespace replaytest
