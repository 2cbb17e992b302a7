// The program's one random generator. Piece choice, pushed rows and the title colours draw from
// it; start-up seeds it from the time of day (SeedRandom, with the console).
#pragma once

#include <cstdint>

namespace display {

uint32_t RandomBelow(uint32_t n);    // uniform 0..n-1 (0 when n is 0)
void SeedRandomWith(uint64_t seed);  // a fixed seed, for tests and the seeding from the clock

}  // namespace display
