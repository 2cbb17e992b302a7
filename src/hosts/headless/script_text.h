// Reading the words of a key-script line: names in any letter case, counts, UTF-8 text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hosts::headless {

bool SameIgnoringCase(std::string_view a, std::string_view b);

// A count of plain decimal digits (no sign, no spaces), or nothing when it is not one or does
// not fit.
std::optional<uint64_t> ParseCount(std::string_view word);

// Eight hex digits, in either letter case.
std::optional<uint32_t> ParseHex32(std::string_view word);
// A decimal number with an optional minus sign that fits 32 bits with its sign.
std::optional<int32_t> ParseSigned32(std::string_view word);

// The code page 437 code (1..255) of the one character `word` holds, as UTF-8 or as U+XXXX;
// nothing for anything else.
std::optional<uint8_t> TypedCharacter(std::string_view word);

// Cuts the first word (ended by a space or a tab) off `text` and returns it; `text` keeps what
// follows the one blank after the word.
std::string_view CutWord(std::string_view& text);

// Trims blanks (spaces, tabs) from both ends, or from one.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

// Decodes the UTF-8 character at `pos` and moves `pos` past it; nothing (and `pos` unchanged) when
// the bytes there are not well-formed UTF-8 or `pos` is at the end.
std::optional<char32_t> DecodeUtf8At(std::string_view text, size_t& pos);

}  // namespace hosts::headless
