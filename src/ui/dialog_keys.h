// Key reading and the warning beep that the dialogs share.
#pragma once

#include <cstdint>

namespace ui {

// A key read through the BIOS: a character, or the scan code of an extended key (cursor keys,
// function keys, ...).
struct DialogKey {
    uint8_t key;
    bool extended;
    friend bool operator==(const DialogKey&, const DialogKey&) = default;
};

// Waits for one key with WaitForKey; an extended key comes as its scan code.
DialogKey ReadKeyWithScan();

// Letters a to z in upper case, every other character as it is.
constexpr uint8_t UpperCase(uint8_t character) {
    return character >= 'a' && character <= 'z' ? uint8_t(character - 'a' + 'A') : character;
}

// 750 Hz for 20 ms: the key pressed means nothing here.
void Beep();

}  // namespace ui
