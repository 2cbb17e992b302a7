#include "hosts/raster/blink.h"

#include <gtest/gtest.h>

namespace hosts::raster {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A VGA frame of 720x400 text lasts 900 x 449 dots at 28.322 MHz: 14.2680 ms. The cursor changes
// every 8 frames (114.14 ms), blinking text every 16 (228.29 ms).
struct PhaseCase {
    pc::HostTime at;
    bool cursorOn, textOn;
};

const PhaseCase Cases[] = {
    {milliseconds(0), true, true},       {milliseconds(114), true, true},
    {microseconds(114150), false, true}, {milliseconds(228), false, true},
    {microseconds(228300), true, false}, {milliseconds(342), true, false},
    {milliseconds(343), false, false},   {milliseconds(456), false, false},
    {microseconds(456600), true, true},  {milliseconds(-5), true, true},
};

TEST(Blink, PhasesFollowTheFrameCounter) {
    for (const PhaseCase& c : Cases) {
        SCOPED_TRACE(c.at.count());
        EXPECT_EQ(BlinkPhasesAt(c.at), (BlinkPhases{c.cursorOn, c.textOn}));
    }
}

TEST(Blink, NextChangeIsTheFirstMomentOfTheNewPhase) {
    pc::HostTime t{0};
    int changes = 0;
    while (t < std::chrono::seconds(10)) {
        const pc::HostTime next = NextBlinkChange(t);
        ASSERT_GT(next, t);
        EXPECT_EQ(BlinkPhasesAt(next - pc::HostTime(1)), BlinkPhasesAt(t));
        EXPECT_NE(BlinkPhasesAt(next).cursorOn, BlinkPhasesAt(t).cursorOn);
        t = next;
        ++changes;
    }
    // 70.086 frames a second, a change every 8 frames.
    EXPECT_EQ(changes, 88);
}

}  // namespace
}  // namespace hosts::raster
