// The character that the user's layout typed with a key, from SDL's text input, in code page 437.
#pragma once

#include <cstdint>

namespace hosts::sdl {

// The CP437 code of `utf8` when it is one printable character that code page 437 has; else 0, which
// lets the BIOS translate the key by the US layout.
uint8_t Cp437OfTypedText(const char* utf8);

// SDL queues the text of a key press right behind its key-down event. Takes that text event when it
// is next in SDL's queue and gives its character; 0 when the key typed nothing.
uint8_t TakeTypedCharacter();

}  // namespace hosts::sdl
