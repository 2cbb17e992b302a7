#include <algorithm>

#include "display/console.h"
#include "pc/machine.h"
#include "screens/title_effects.h"

namespace screens {
namespace {

constexpr int32_t HundredthsPerDay = 24 * 60 * 60 * 100;

int32_t HundredthsOfDay() {
    const pc::TimeOfDay t = display::ReadClock();
    return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

// The fewest ticks after which the clock may have moved on by `hundredths`: a tick is 5.49
// hundredths, and the clock read in whole hundredths may gain one more than that.
uint64_t FewestTicksToGain(int32_t hundredths) {
    const int64_t ticks = int64_t(hundredths - 1) * pc::TicksPerDay / HundredthsPerDay;
    return uint64_t(std::max<int64_t>(ticks, 1));
}

}  // namespace

void WaitKeyOrSeconds(uint16_t seconds) {
    const int32_t start = HundredthsOfDay();
    while (!display::KeyWaiting()) {
        int32_t now = HundredthsOfDay();
        // The time of day starts again at midnight; without this a wait begun just before it
        // would never end.
        if (now < start) now += HundredthsPerDay;
        const int32_t elapsed = now - start, limit = int32_t(seconds) * 100;
        if (elapsed > limit) return;
        pc::HaltUntilTick(pc::TicksSincePowerOn() + FewestTicksToGain(limit + 1 - elapsed));
    }
    // An extended key comes in two halves; both are taken, so that its scan code is not read
    // later as a typed character.
    if (display::WaitForKey() == 0) display::WaitForKey();
}

}  // namespace screens
