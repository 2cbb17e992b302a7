// The stick as a D-pad: past half way out, the way it is pushed most; let go well inside.
#include "hosts/sdl/pad_stick.h"

#include <gtest/gtest.h>

namespace hosts::sdl {
namespace {

using enum StickDirection;

TEST(StickAt, PushedPastTheDeadZoneMoreThatWayThanAcross) {
    struct Case {
        int x, y;
        StickDirection held, expected;
    };
    const Case cases[] = {
        {0, 0, None, None},          {-16000, 0, None, None},  // inside the dead zone
        {-17000, 0, None, Left},     {32767, 0, None, Right},
        {0, -32768, None, Up},       {0, 20000, None, Down},
        {-25000, 24000, None, Left},                           // slanted: the larger way alone
        {-24000, 25000, None, Down}, {-13000, 0, Left, Left},  // held until well inside
        {-11000, 0, Left, None},     {11000, 0, Left, None},
        {30000, 0, Left, Right},      // straight across to the other side
        {-20000, 26000, Left, Down},  // pushed further across than along
        {-20000, 18000, Left, Left}, {-13000, 30000, Left, Down},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StickAt(c.x, c.y, c.held), c.expected)
            << c.x << "," << c.y << " held " << int(c.held);
}

}  // namespace
}  // namespace hosts::sdl
