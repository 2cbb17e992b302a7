// INT 1Ch: the driver's own auto-repeat. A held key is queued again repeatRate x 4 ticks after its
// press and then every repeatRate ticks; the BIOS typematic settings play no part.
#include "input/keyboard_driver.h"
#include "pc/machine.h"

namespace input {

void SetRepeatRate(uint8_t rate) {
    keyboardDriver.repeatRate = rate;
}

void RepeatTickHandler() {
    auto& d = keyboardDriver;
    if (d.captureOn) {
        for (int i = 0; i < d.heldCount; ++i) {
            HeldKey& key = d.HeldKeys[i];
            ++key.repeatCount;
            // Compared wider than a byte: a rate of 64 or more then never repeats.
            if (uint16_t(key.repeatCount) >= uint16_t(d.repeatRate * 4)) {
                PutKey(key.code);
                key.repeatCount = uint8_t(d.repeatRate * 3);
            }
        }
    }
    pc::CallInterrupt(d.savedInt1CVector);
}

std::optional<uint16_t> TicksToNextRepeat() {
    const auto& d = keyboardDriver;
    const uint16_t repeatAt = uint16_t(d.repeatRate * 4);
    // A byte counter never reaches a threshold above 255: such a key never repeats.
    if (!d.captureOn || repeatAt > 0xFF) return std::nullopt;
    std::optional<uint16_t> fewest;
    for (int i = 0; i < d.heldCount; ++i) {
        const uint8_t count = d.HeldKeys[i].repeatCount;
        const uint16_t ticks = count < repeatAt ? uint16_t(repeatAt - count) : 1;
        if (!fewest || ticks < *fewest) fewest = ticks;
    }
    return fewest;
}

}  // namespace input
