// bloxen: a 32-bit count, one tick's passes x 1193 / 65536.
#include "display/console.h"

namespace display {

uint32_t DelayCountPerMs(uint32_t passesPerTick) {
    return uint32_t(uint64_t(passesPerTick) * 1193 / 65536);
}

}  // namespace display
