/*
 * Looks up the PC key for each SDL scancode and lets the record of held keys make the event; a
 * scancode with no PC key gives nothing and leaves that record alone.
 */
#include "hosts/sdl/key_translator.h"

#include "hosts/sdl/scancodes.h"

namespace hosts::sdl {

std::optional<pc::KeyEvent> KeyTranslator::Press(SDL_Scancode scancode, uint8_t character) {
    const auto key = SetOneKeyOf(scancode);
    return key ? held_.Press(*key, character) : std::nullopt;
}

std::optional<pc::KeyEvent> KeyTranslator::Release(SDL_Scancode scancode) {
    const auto key = SetOneKeyOf(scancode);
    return key ? held_.Release(*key) : std::nullopt;
}

std::vector<pc::KeyEvent> KeyTranslator::ReleaseAll() {
    return held_.ReleaseAll();
}

}  // namespace hosts::sdl
