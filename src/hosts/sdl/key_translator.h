// Turns SDL's key presses and releases into the make and break codes of a PC keyboard, and keeps
// the keys held so that none stays down in the game when the window loses the keyboard.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/keys/held_keys.h"
#include "pc/host.h"

namespace hosts::sdl {

class KeyTranslator {
  public:
    // A key went down, or SDL repeats a held one: both are make codes, as a keyboard's typematic
    // repeat is. `character` is what the user's layout typed with it (CP437), or 0.
    std::optional<pc::KeyEvent> Press(SDL_Scancode scancode, uint8_t character);
    // A key came up; nothing for a key that was not held (pressed before the window had the
    // keyboard).
    std::optional<pc::KeyEvent> Release(SDL_Scancode scancode);
    // Releases every key held, in code order.
    std::vector<pc::KeyEvent> ReleaseAll();

  private:
    keys::HeldKeys held_;
};

}  // namespace hosts::sdl
