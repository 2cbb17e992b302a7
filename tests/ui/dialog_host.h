// The shared fake host, paced like a person typing: each key comes keyGap after the one before,
// so that a dialog's own pauses (a beep, the OK button's 50 ms) end between keys. It gives up on
// a dialog that still waits long after the last key instead of hanging.
#pragma once

#include <chrono>
#include <stdexcept>

#include "support/fake_host.h"

namespace ui::testing {

using namespace std::chrono_literals;

class DialogHost : public testsupport::FakeHost {
  public:
    pc::HostTime keyGap = 100ms;
    pc::HostTime lastKeyAt{};

    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        if (keys.empty()) {
            if (now - lastKeyAt > 60s)
                throw std::runtime_error(
                    "the dialog is still waiting, a minute after the last key");
            return FakeHost::WaitKeyEvent(until);
        }
        const pc::HostTime due = lastKeyAt + keyGap;
        if (due > until) {
            now = std::max(now, until);
            return std::nullopt;
        }
        now = std::max(now, due);
        lastKeyAt = now;
        return FakeHost::WaitKeyEvent(until);
    }
};

}  // namespace ui::testing
