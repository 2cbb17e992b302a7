// How long DelayMs lasts in virtual time on a machine of a given speed. The two programs link
// different calibrations, so each has its own test file over this one fixture.
#pragma once

#include <chrono>

#include "display_fixture.h"

namespace display {

class Delay : public DisplayTest {
  protected:
    std::chrono::nanoseconds Measure(uint32_t passesPerTick, uint16_t ms) {
        Start(pc::Adapter::Vga, passesPerTick);
        const pc::HostTime before = host.now;
        DelayMs(ms);
        return host.now - before;
    }
    // One timer tick: 65536 / 1193182 s.
    static constexpr std::chrono::nanoseconds OneTick = pc::TimeOfTick(1);
};

}  // namespace display
