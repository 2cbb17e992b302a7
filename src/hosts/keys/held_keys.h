// The keys held on a host's real keyboard (the window's, the browser's): each press and release
// as the make and break code of the PC key in that place, and the release of every key still
// held when the host loses the keyboard, so that none stays down in the game.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/host.h"
#include "pc/keyboard_keys.h"

namespace hosts::keys {

class HeldKeys {
  public:
    // A key went down, or the host repeats a held one: both are make codes, as a keyboard's
    // typematic repeat is. `character` is what the user's layout typed with it (CP437), or 0.
    // Nothing for no key (make code 0).
    std::optional<pc::KeyEvent> Press(pc::KeyCode key, uint8_t character);
    // A key came up; nothing for a key that was not held (pressed before the host had the
    // keyboard).
    std::optional<pc::KeyEvent> Release(pc::KeyCode key);
    // Releases every key held, in code order.
    std::vector<pc::KeyEvent> ReleaseAll();

  private:
    std::bitset<256> held_;  // by make code, plus 0x80 for E0 keys
};

// The code page 437 code of a character typed with a key, for the dialogs; 0 (the BIOS then
// translates the key by the US layout) for a control character, which comes from the BIOS's own
// translation of Enter, Tab and the like, and for a character that code page 437 lacks.
uint8_t TypedCp437(char32_t typed);

}  // namespace hosts::keys
