// What a terminal in a locale of single-byte characters (ISO 8859, KOI8-R, the Windows code
// pages) sends for a character outside ASCII: one byte above 0x7F.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace hosts::terminal {

// The character of each byte 0x80..0xFF; 0 for a byte that is no character on its own.
using HighByteCharacters = std::array<char32_t, 128>;

// The high bytes of the codeset a locale names ("ISO-8859-1"), through the C library's
// converters. None for a codeset of longer characters (UTF-8, EUC), for ASCII and for one the
// converters do not know: such input is read as UTF-8, as in the C locale.
std::optional<HighByteCharacters> HighByteCharactersOf(const std::string& codeset);

}  // namespace hosts::terminal
