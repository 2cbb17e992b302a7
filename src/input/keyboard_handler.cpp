// INT 9 while the game has the keyboard: keeps the list of held keys and queues new presses.
// The BIOS's handler is never called, so the BIOS sees no key at all meanwhile.
#include "input/keyboard_driver.h"
#include "pc/keyboard_keys.h"
#include "pc/layout.h"
#include "pc/machine.h"

namespace input {

namespace {

constexpr uint8_t LastMakeCode = 0x80;
constexpr uint8_t AltMake = pc::Key("Alt").make;
constexpr uint8_t AltBreak = AltMake | 0x80;

bool IsHeld(uint8_t code) {
    const auto& d = keyboardDriver;
    for (int i = 0; i < d.heldCount; ++i)
        if (d.HeldKeys[i].code == code) return true;
    return false;
}

void KeyWentDown(uint8_t code) {
    auto& d = keyboardDriver;
    // A key already held is the keyboard's own typematic repeat: our schedule replaces it.
    if (d.heldCount < MaxHeldKeys && !IsHeld(code)) {
        d.HeldKeys[d.heldCount] = {code, 0};
        PutKey(code);
        ++d.heldCount;
    }
    if (code == AltMake) d.altHeld = true;
}

void KeyWentUp(uint8_t breakCode) {
    auto& d = keyboardDriver;
    // E0 and E1 land here as releases of 0x60 and 0x61, which are never held.
    const uint8_t code = breakCode & 0x7F;
    for (int i = 0; i < d.heldCount; ++i) {
        if (d.HeldKeys[i].code != code) continue;
        for (int j = i; j + 1 < d.heldCount; ++j) d.HeldKeys[j] = d.HeldKeys[j + 1];
        --d.heldCount;
        break;
    }
    if (breakCode == AltBreak) d.altHeld = false;
}

}  // namespace

void KeyboardHandler() {
    const uint8_t code = pc::In(pc::KeyboardDataPort);
    const uint8_t control = pc::In(pc::SystemControlPort);
    pc::Out(pc::SystemControlPort, uint8_t(control | pc::KeyboardAcknowledgeBit));
    pc::Out(pc::SystemControlPort, control);
    // End of interrupt before the code is looked at, so the next byte can come in behind it.
    pc::Out(pc::InterruptCommandPort, pc::EndOfInterrupt);

    if (code <= LastMakeCode)
        KeyWentDown(code);
    else
        KeyWentUp(code);
}

}  // namespace input
