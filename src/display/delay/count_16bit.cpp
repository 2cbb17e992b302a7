// bloxen-classic: a 16-bit count, one tick's passes / 55. On a machine too fast for 16 bits it
// stops at 65535 rather than wrapping, so delays come out short instead of absurd.
#include <algorithm>

#include "display/console.h"

namespace display {

uint32_t DelayCountPerMs(uint32_t passesPerTick) {
    return std::min<uint32_t>(passesPerTick / 55, 65535);
}

}  // namespace display
