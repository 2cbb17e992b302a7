// Shared set-up of the keyboard driver tests: a freshly powered-on PC on the fake host (time moves
// only when the PC waits), the driver started with its capture on, and helpers that send key
// events and let ticks pass one at a time.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "input/keyboard_driver.h"
#include "pc/machine.h"
#include "support/fake_host.h"

namespace input::testing {

struct Code {
    uint64_t tick;  // ticks delivered when the code was taken from the queue
    uint8_t code;
    friend bool operator==(const Code&, const Code&) = default;
};

inline void PrintTo(const Code& c, std::ostream* os) {
    *os << "{tick " << c.tick << ", code " << int(c.code) << "}";
}

class DriverTest : public ::testing::Test {
  protected:
    testsupport::FakeHost host;

    void SetUp() override {
        pc::PowerOn(host);
        keyboardDriver = {};
        InitKeyboardDriver();
        SetKeyboardCapture(true);
    }

    // One key event, delivered at once, with no tick before it.
    void Send(pc::KeyEvent event) {
        const uint64_t ticks = pc::TicksSincePowerOn();
        host.keys.push_back(event);
        pc::Poll();
        ASSERT_TRUE(host.keys.empty());
        ASSERT_EQ(pc::TicksSincePowerOn(), ticks);
    }
    void Press(uint8_t code, bool extended = false) { Send({code, extended, false, 0}); }
    void Release(uint8_t code, bool extended = false) { Send({code, extended, true, 0}); }

    // Exactly one timer tick.
    void Tick() {
        const uint64_t ticks = pc::TicksSincePowerOn();
        pc::Halt();
        ASSERT_EQ(pc::TicksSincePowerOn(), ticks + 1);
    }

    static uint64_t Ticks() { return pc::TicksSincePowerOn(); }

    // Every code waiting, oldest first.
    static std::vector<uint8_t> DrainQueue() {
        std::vector<uint8_t> codes;
        while (uint8_t code = GetKey()) codes.push_back(code);
        return codes;
    }

    // Drains the queue into `log`, each code with the tick count at which it was found.
    static void Collect(std::vector<Code>& log) {
        for (uint8_t code : DrainQueue()) log.push_back({Ticks(), code});
    }

    // Lets `n` ticks pass, collecting after each one.
    void TicksCollecting(int n, std::vector<Code>& log) {
        for (int i = 0; i < n; ++i) {
            Tick();
            Collect(log);
        }
    }
};

}  // namespace input::testing
