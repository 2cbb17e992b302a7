// Installing and removing the driver's handlers, and handing the keyboard back to the BIOS.
#include "input/keyboard_driver.h"
#include "pc/layout.h"
#include "pc/machine.h"

namespace input {

namespace {

constexpr uint8_t KeyboardInterrupt = 0x09;
constexpr uint8_t UserTickInterrupt = 0x1C;

}  // namespace

void InitKeyboardDriver() {
    auto& d = keyboardDriver;
    d.savedInt9Vector = pc::GetInterruptVector(KeyboardInterrupt);
    d.savedInt1CVector = pc::GetInterruptVector(UserTickInterrupt);
    pc::SetInterruptVector(UserTickInterrupt, pc::HandlerAddress(RepeatTickHandler));
    d.captureOn = false;
    SetRepeatRate(1);
    d.altHeld = false;
}

void SetKeyboardCapture(bool on) {
    auto& d = keyboardDriver;
    if (on) {
        pc::SetInterruptVector(KeyboardInterrupt, pc::HandlerAddress(KeyboardHandler));
        ClearKeyQueue();
    } else {
        pc::SetInterruptVector(KeyboardInterrupt, d.savedInt9Vector);
        // One byte store: tail := head empties the buffer even if a key comes in meanwhile.
        pc::WriteByte(pc::BiosDataSegment, pc::KeyBufferTail,
                      pc::ReadByte(pc::BiosDataSegment, pc::KeyBufferHead));
    }
    d.captureOn = on;
    // A host's other input (game pads) presses the players' keys while the game reads them.
    pc::SetKeyboardUse(on ? pc::KeyboardUse::Game : pc::KeyboardUse::Dialogs);
}

void RestoreKeyboardVectors() {
    pc::SetInterruptVector(KeyboardInterrupt, keyboardDriver.savedInt9Vector);
    pc::SetInterruptVector(UserTickInterrupt, keyboardDriver.savedInt1CVector);
}

}  // namespace input
