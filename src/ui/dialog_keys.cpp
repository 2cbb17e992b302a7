#include "ui/dialog_keys.h"

#include "display/console.h"

namespace ui {

DialogKey ReadKeyWithScan() {
    const uint8_t character = display::WaitForKey();
    // The BIOS gives an extended key as 0 followed by its scan code.
    if (character == 0) return {display::WaitForKey(), true};
    return {character, false};
}

void Beep() {
    display::ToneOn(750);
    display::DelayMs(20);
    display::ToneOff();
}

}  // namespace ui
