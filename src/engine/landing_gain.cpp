#include "engine/landing_gain.h"

#include "engine/big_number.h"

namespace engine {
namespace {

// factor * base^exponent
BigNumber TimesPower(uint32_t factor, uint32_t base, uint32_t exponent) {
    BigNumber result(factor);
    for (uint32_t i = 0; i < exponent; ++i) result.MultiplyBy(base);
    return result;
}

}  // namespace

uint16_t LandingGain(uint32_t base, uint32_t level) {
    if (base == 0) return 0;
    if (level >= GainSaturationLevel || base > UINT16_MAX) return UINT16_MAX;
    // gain = round(base * 21^level / 20^level), halves down: with q the quotient, the result is
    // q + 1 exactly when 2 * base * 21^level > (2q + 1) * 20^level.
    BigNumber quotient = TimesPower(base, 21, level);
    for (uint32_t i = 0; i < level; ++i) quotient.DivideBy(20);
    const uint32_t q = quotient.Clamped();
    if (q >= UINT16_MAX) return UINT16_MAX;
    const BigNumber twiceProduct = TimesPower(2 * base, 21, level);
    const BigNumber halfwayAbove = TimesPower(2 * q + 1, 20, level);
    return uint16_t(twiceProduct > halfwayAbove ? q + 1 : q);
}

}  // namespace engine
