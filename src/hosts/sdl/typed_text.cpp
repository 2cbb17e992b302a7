/*
 * Turns SDL's typed text into a single code page 437 byte. TakeTypedCharacter takes the text event
 * from the queue, DecodeSingle reads its character and keys::TypedCp437 maps it; text that does
 * not decode gives 0.
 */
#include "hosts/sdl/typed_text.h"

#include <SDL_events.h>

#include "hosts/keys/held_keys.h"

namespace hosts::sdl {

namespace {

// Decodes the one UTF-8 character of `s`; false when there is not exactly one well-formed one.
bool DecodeSingle(const unsigned char* s, char32_t& c) {
    int length;
    if (s[0] < 0x80)
        c = s[0], length = 1;
    else if ((s[0] & 0xE0) == 0xC0)
        c = s[0] & 0x1F, length = 2;
    else if ((s[0] & 0xF0) == 0xE0)
        c = s[0] & 0x0F, length = 3;
    else if ((s[0] & 0xF8) == 0xF0)
        c = s[0] & 0x07, length = 4;
    else
        return false;
    // The bytes C3 A9 give 3 << 6 | 0x29 = 0xE9. A string cut short fails here on its closing
    // zero, before anything past it is read.
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) return false;
        c = c << 6 | (s[i] & 0x3F);
    }
    return s[0] != 0 && s[length] == 0;
}

}  // namespace

uint8_t Cp437OfTypedText(const char* utf8) {
    char32_t c;
    return DecodeSingle(reinterpret_cast<const unsigned char*>(utf8), c) ? keys::TypedCp437(c) : 0;
}

uint8_t TakeTypedCharacter() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != SDL_TEXTINPUT)
        return 0;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return Cp437OfTypedText(next.text.text);
}

}  // namespace hosts::sdl
