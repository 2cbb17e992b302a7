// The left stick as a D-pad of four directions: one is held while the stick is pushed past the
// dead zone more that way than across, so that a slanted push never moves and drops at once. A
// held direction lets go only once the stick is back well inside, so that a stick resting near
// the edge does not chatter.
#pragma once

#include <cstdint>

namespace hosts::sdl {

enum class StickDirection : uint8_t { None, Left, Right, Up, Down };

// The direction held with the stick at (x, y) (SDL's -32768..32767, y down) after `held`.
StickDirection StickAt(int x, int y, StickDirection held);

}  // namespace hosts::sdl
