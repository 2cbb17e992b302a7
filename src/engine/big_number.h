// A small unsigned integer of fixed width for the exact arithmetic of the landing gain.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// 1024 bits: the largest product the gain forms, 2 * 65535 * 21^227, needs 1015.
constexpr size_t BigNumberLimbs = 32;

// Multiplication past the top bit loses the carry; callers size their numbers below it.
class BigNumber {
  public:
    explicit BigNumber(uint32_t value) { limbs_[0] = value; }

    void MultiplyBy(uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs_) {
            const uint64_t product = uint64_t(limb) * factor + carry;
            limb = uint32_t(product);
            carry = product >> 32;
        }
    }

    // Divides in place by a divisor above 0 and returns the remainder.
    uint32_t DivideBy(uint32_t divisor) {
        uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const uint64_t part = (remainder << 32) | *limb;
            *limb = uint32_t(part / divisor);
            remainder = part % divisor;
        }
        return uint32_t(remainder);
    }

    // The value when it fits in 32 bits, else UINT32_MAX.
    uint32_t Clamped() const {
        for (size_t i = 1; i < limbs_.size(); ++i)
            if (limbs_[i] != 0) return UINT32_MAX;
        return limbs_[0];
    }

    friend bool operator>(const BigNumber& a, const BigNumber& b) {
        for (size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
        return false;
    }

  private:
    std::array<uint32_t, BigNumberLimbs> limbs_{};
};

}  // namespace engine
