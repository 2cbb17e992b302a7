// The OK button that ends the information dialogs (help, about, game over).
#pragma once

#include <cstdint>

namespace ui {

// Draws the button with its face at window position (x, y) of the console window, waits until
// Space or Enter is pressed and released, showing the press, and returns with the keyboard
// vector and TextAttribute as they were. Other keys beep once per press. The raised button stays
// on the screen.
void OkButton(uint8_t x, uint8_t y);

// The keyboard interrupt handler that OkButton installs while it waits: takes the scan code from
// the keyboard port, acknowledges it, and records it in lastScanCode and keyDown. It passes
// nothing on, so no key reaches the BIOS or the game's keyboard driver meanwhile.
void ButtonKeyHandler();

}  // namespace ui
