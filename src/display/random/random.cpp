// The program's one random generator: PCG32 (O'Neill), small, fast and statistically sound.
#include "display/random.h"

namespace display {
namespace {

struct RandomState {
    uint64_t state;
    uint64_t increment;
};
RandomState randomState{};

uint32_t NextRandom() {
    const uint64_t old = randomState.state;
    randomState.state = old * 6364136223846793005ULL + (randomState.increment | 1);
    const uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
    const uint32_t rot = uint32_t(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

}  // namespace

void SeedRandomWith(uint64_t seed) {
    randomState.state = 0;
    randomState.increment = (seed << 1) | 1;
    NextRandom();
    randomState.state += seed;
    NextRandom();
}

uint32_t RandomBelow(uint32_t n) {
    if (n == 0) return 0;
    // Rejection keeps every value equally likely.
    const uint32_t limit = uint32_t(-n) % n;
    for (;;) {
        const uint32_t r = NextRandom();
        if (r >= limit) return r % n;
    }
}

}  // namespace display
