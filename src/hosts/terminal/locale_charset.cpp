#include "hosts/terminal/locale_charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace hosts::terminal {

namespace {

// One byte through the converter: its character, 0 when it is none; nothing when it starts a
// character of more bytes.
std::optional<char32_t> CharacterOfByte(iconv_t converter, unsigned char byte) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // the initial state again
    char in[1] = {char(byte)};
    unsigned char out[4] = {};
    char* from = in;
    char* to = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    if (iconv(converter, &from, &inLeft, &to, &outLeft) == size_t(-1))
        return errno == EINVAL ? std::nullopt : std::optional<char32_t>(0);
    if (outLeft != 0) return 0;
    return char32_t(out[0]) << 24 | char32_t(out[1]) << 16 | char32_t(out[2]) << 8 | out[3];
}

}  // namespace

std::optional<HighByteCharacters> HighByteCharactersOf(const std::string& codeset) {
    if (codeset.empty()) return std::nullopt;
    const iconv_t converter = iconv_open("UTF-32BE", codeset.c_str());
    if (converter == iconv_t(-1)) return std::nullopt;
    std::optional<HighByteCharacters> characters = HighByteCharacters{};
    for (size_t i = 0; characters && i < characters->size(); ++i) {
        const std::optional<char32_t> c = CharacterOfByte(converter, uint8_t(0x80 + i));
        if (c)
            (*characters)[i] = *c;
        else
            characters.reset();  // a codeset of longer characters (UTF-8, EUC, GB18030)
    }
    iconv_close(converter);
    // An ASCII codeset has no high bytes at all: as the C locale, its input is read as UTF-8.
    if (characters && std::ranges::all_of(*characters, [](char32_t c) { return c == 0; }))
        characters.reset();
    return characters;
}

}  // namespace hosts::terminal
