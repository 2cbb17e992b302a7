/*
 * Turns the pieces of one script line into typed values, and takes the line apart without copying:
 * the views that the cutting and trimming functions return point into the caller's text, so that
 * text must outlive them. A parser accepts a word only when it is used up to its last byte, and
 * gives nothing otherwise. Signed numbers go through the plain count parser, and typed characters
 * through the UTF-8 decoder and then the code page table.
 */
#include "hosts/headless/script_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "pc/cp437.h"

namespace hosts::headless {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for a negative value, which a plain char
    // above 0x7F can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<uint64_t> ParseCount(std::string_view word) {
    if (word.empty()) return std::nullopt;
    for (char c : word)
        if (c < '0' || c > '9') return std::nullopt;
    uint64_t value = 0;
    // Overflow comes back as an error instead of wrapping: 18446744073709551615 passes, one more
    // gives nothing.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<uint32_t> ParseHex32(std::string_view word) {
    // Eight digits fill 32 bits exactly, so the value cannot overflow; a small one needs its
    // leading zeros, as in 0000002A.
    if (word.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseSigned32(std::string_view word) {
    const bool negative = !word.empty() && word.front() == '-';
    const auto magnitude = ParseCount(negative ? word.substr(1) : word);
    // The negative side reaches one further: -2147483648 passes, 2147483648 does not. The negation
    // below is done in 64 bits because that magnitude does not fit an int32_t. A lone minus sign
    // has already failed as an empty count.
    if (!magnitude || *magnitude > uint64_t(INT32_MAX) + (negative ? 1 : 0)) return std::nullopt;
    return int32_t(negative ? -int64_t(*magnitude) : int64_t(*magnitude));
}

std::optional<uint8_t> TypedCharacter(std::string_view word) {
    std::optional<char32_t> c;
    // A lone U is too short for this form and is decoded below as the letter itself.
    if (word.size() > 2 && (word[0] == 'U' || word[0] == 'u') && word[1] == '+') {
        uint32_t value = 0;
        const std::string_view digits = word.substr(2);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error == std::errc() && end == digits.data() + digits.size() && digits.size() <= 6)
            c = char32_t(value);
    } else {
        size_t pos = 0;
        c = DecodeUtf8At(word, pos);
        // The one character must fill the word, so "ab" stops at position 1 of 2 and is refused.
        if (pos != word.size()) c.reset();
    }
    if (!c) return std::nullopt;
    const int code = pc::Cp437FromUnicode(*c);
    // Code 0 is refused as well, since a key event uses 0 for no character.
    if (code <= 0) return std::nullopt;
    return uint8_t(code);
}

std::string_view CutWord(std::string_view& text) {
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    // Only one blank goes, so a second one stays at the front and the next cut would return an
    // empty word unless the text is trimmed first. Without a blank the text ends up empty.
    text.remove_prefix(end < text.size() ? end + 1 : end);
    return word;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimStart(TrimEnd(text));
}

std::optional<char32_t> DecodeUtf8At(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length;
    char32_t c;
    if (lead < 0x80) {
        length = 1, c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29, which is
        // 0xE9.
        c = c << 6 | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: C0 80 decodes to 0 in two bytes, below the 0x80 that needs
    // two, and is refused.
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += length;
    return c;
}

}  // namespace hosts::headless
