/*
 * Turns a stick position into one direction, with the direction held before as the only memory.
 * That one is tested first against a looser limit; if it fails, the choice starts afresh from the
 * longer axis.
 */
#include "hosts/sdl/pad_stick.h"

#include <cstdlib>

namespace hosts::sdl {

namespace {

constexpr int PressedPast = 16384;  // half way out
constexpr int ReleasedWithin = 12000;

// How far the stick is pushed towards `direction`; negative the other way.
int Towards(StickDirection direction, int x, int y) {
    switch (direction) {
        case StickDirection::Left:
            return -x;
        case StickDirection::Right:
            return x;
        case StickDirection::Up:
            return -y;
        case StickDirection::Down:
            return y;
        case StickDirection::None:
            break;
    }
    return 0;
}

bool Across(StickDirection direction) {
    return direction == StickDirection::Left || direction == StickDirection::Right;
}

}  // namespace

StickDirection StickAt(int x, int y, StickDirection held) {
    const int along = held == StickDirection::None ? 0 : Towards(held, x, y);
    const int other = std::abs(held == StickDirection::None || Across(held) ? y : x);
    // With Right held, (13000, 0) stays Right, though from None it would be too short to press.
    // (17000, 18000) lets go, as the cross push is both past 16384 and the longer, and the code
    // below gives Down.
    if (along >= ReleasedWithin && !(other > PressedPast && other > along)) return held;
    if (std::abs(x) >= std::abs(y))
        return x >= PressedPast    ? StickDirection::Right
               : -x >= PressedPast ? StickDirection::Left
                                   : StickDirection::None;
    return y >= PressedPast    ? StickDirection::Down
           : -y >= PressedPast ? StickDirection::Up
                               : StickDirection::None;
}

}  // namespace hosts::sdl
