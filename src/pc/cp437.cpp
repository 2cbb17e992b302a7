/*
 * Turns code page 437 text into UTF-8, byte by byte through a table.
 */
#include "pc/cp437.h"

namespace pc {

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        // No four-byte form follows, so c must stay below 0x10000.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    // Unsigned, as bytes from 0x80 up could otherwise index negatively.
    for (unsigned char c : text) out += Utf8(c == 0 ? U' ' : Cp437ToUnicode[c]);
    return out;
}

}  // namespace pc
