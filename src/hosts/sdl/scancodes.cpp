#include "hosts/sdl/scancodes.h"

namespace hosts::sdl {

std::optional<pc::KeyCode> SetOneKeyOf(SDL_Scancode scancode) {
    // SDL numbers the keys by their USB usages. It tells the ISO key beside Enter from the US
    // backslash key, which stand in the same place and send the same code.
    if (scancode == SDL_SCANCODE_NONUSHASH) scancode = SDL_SCANCODE_BACKSLASH;
    const pc::KeyCode key = pc::KeyOfUsbUsage(unsigned(scancode));
    if (key.make == 0) return std::nullopt;
    return key;
}

}  // namespace hosts::sdl
