/*
 * Picks what a terminal that does not take UTF-8 is sent for a Unicode character. NarrowGlyphOf
 * passes printable ASCII through, finds the rest by binary search in one constant table sorted by
 * character, and falls back to a question mark. NarrowCharset puts a second sorted list in front
 * of that table, built once from the high bytes of the locale's charset, so that a character the
 * locale can show exactly is not reduced to a lookalike. Lookups change nothing, and both lists
 * must stay sorted for the searches to find their entries.
 */
#include "hosts/terminal/narrow_charset.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace hosts::terminal {

namespace {

// One row of the table: the character is the search key, the glyph is what a match returns.
struct Entry {
    char32_t character;
    NarrowGlyph glyph;
};

// Byte and plain form are the same here, so the glyph reads alike on the terminal and in plain
// text.
constexpr NarrowGlyph Ascii(char c) {
    return {c, false, c};
}
// The first argument is an ordinary ASCII code that draws a line only while DEC Special Graphics
// is selected: 'q' is a horizontal line there and the letter q in ASCII. The flag must therefore
// travel with the byte. The second argument is what plain text gets, such as '-' for that line.
constexpr NarrowGlyph Line(char dec, char plain) {
    return {dec, true, plain};
}

// Sorted by character. Double and mixed lines become single ones; every block and shade the
// checkerboard, the nearest the set has.
constexpr Entry Entries[] = {
    {0x00A0, Ascii(' ')},     {0x00A1, Ascii('!')},     {0x00A2, Ascii('c')},
    {0x00A3, Line('}', 'L')}, {0x00A5, Ascii('Y')},     {0x00A7, Ascii('S')},
    {0x00AA, Ascii('a')},     {0x00AB, Ascii('<')},     {0x00AC, Ascii('-')},
    {0x00B0, Line('f', 'o')}, {0x00B1, Line('g', '+')}, {0x00B2, Ascii('2')},
    {0x00B5, Ascii('u')},     {0x00B6, Ascii('P')},     {0x00B7, Line('~', '.')},
    {0x00BA, Ascii('o')},     {0x00BB, Ascii('>')},     {0x00BC, Ascii('/')},
    {0x00BD, Ascii('/')},     {0x00BF, Ascii('?')},     {0x00C4, Ascii('A')},
    {0x00C5, Ascii('A')},     {0x00C6, Ascii('A')},     {0x00C7, Ascii('C')},
    {0x00C9, Ascii('E')},     {0x00D1, Ascii('N')},     {0x00D6, Ascii('O')},
    {0x00DC, Ascii('U')},     {0x00DF, Ascii('B')},     {0x00E0, Ascii('a')},
    {0x00E1, Ascii('a')},     {0x00E2, Ascii('a')},     {0x00E4, Ascii('a')},
    {0x00E5, Ascii('a')},     {0x00E6, Ascii('a')},     {0x00E7, Ascii('c')},
    {0x00E8, Ascii('e')},     {0x00E9, Ascii('e')},     {0x00EA, Ascii('e')},
    {0x00EB, Ascii('e')},     {0x00EC, Ascii('i')},     {0x00ED, Ascii('i')},
    {0x00EE, Ascii('i')},     {0x00EF, Ascii('i')},     {0x00F1, Ascii('n')},
    {0x00F2, Ascii('o')},     {0x00F3, Ascii('o')},     {0x00F4, Ascii('o')},
    {0x00F6, Ascii('o')},     {0x00F7, Ascii('/')},     {0x00F9, Ascii('u')},
    {0x00FA, Ascii('u')},     {0x00FB, Ascii('u')},     {0x00FC, Ascii('u')},
    {0x00FF, Ascii('y')},     {0x0192, Ascii('f')},     {0x0393, Ascii('G')},
    {0x0398, Ascii('O')},     {0x03A3, Ascii('S')},     {0x03A6, Ascii('F')},
    {0x03A9, Ascii('O')},     {0x03B1, Ascii('a')},     {0x03B4, Ascii('d')},
    {0x03B5, Ascii('e')},     {0x03C0, Line('{', 'n')}, {0x03C3, Ascii('s')},
    {0x03C4, Ascii('t')},     {0x03C6, Ascii('f')},     {0x2022, Line('~', '*')},
    {0x203C, Ascii('!')},     {0x207F, Ascii('n')},     {0x20A7, Ascii('P')},
    {0x2190, Ascii('<')},     {0x2191, Ascii('^')},     {0x2192, Ascii('>')},
    {0x2193, Ascii('v')},     {0x2194, Ascii('-')},     {0x2195, Ascii('|')},
    {0x21A8, Ascii('|')},     {0x2219, Line('~', '.')}, {0x221A, Ascii('v')},
    {0x221E, Ascii('8')},     {0x221F, Ascii('L')},     {0x2229, Ascii('n')},
    {0x2248, Ascii('~')},     {0x2261, Ascii('=')},     {0x2264, Line('y', '<')},
    {0x2265, Line('z', '>')}, {0x2302, Ascii('^')},     {0x2310, Ascii('-')},
    {0x2320, Ascii('(')},     {0x2321, Ascii(')')},     {0x2500, Line('q', '-')},
    {0x2502, Line('x', '|')}, {0x250C, Line('l', '+')}, {0x2510, Line('k', '+')},
    {0x2514, Line('m', '+')}, {0x2518, Line('j', '+')}, {0x251C, Line('t', '+')},
    {0x2524, Line('u', '+')}, {0x252C, Line('w', '+')}, {0x2534, Line('v', '+')},
    {0x253C, Line('n', '+')}, {0x2550, Line('q', '=')}, {0x2551, Line('x', '|')},
    {0x2552, Line('l', '+')}, {0x2553, Line('l', '+')}, {0x2554, Line('l', '+')},
    {0x2555, Line('k', '+')}, {0x2556, Line('k', '+')}, {0x2557, Line('k', '+')},
    {0x2558, Line('m', '+')}, {0x2559, Line('m', '+')}, {0x255A, Line('m', '+')},
    {0x255B, Line('j', '+')}, {0x255C, Line('j', '+')}, {0x255D, Line('j', '+')},
    {0x255E, Line('t', '+')}, {0x255F, Line('t', '+')}, {0x2560, Line('t', '+')},
    {0x2561, Line('u', '+')}, {0x2562, Line('u', '+')}, {0x2563, Line('u', '+')},
    {0x2564, Line('w', '+')}, {0x2565, Line('w', '+')}, {0x2566, Line('w', '+')},
    {0x2567, Line('v', '+')}, {0x2568, Line('v', '+')}, {0x2569, Line('v', '+')},
    {0x256A, Line('n', '+')}, {0x256B, Line('n', '+')}, {0x256C, Line('n', '+')},
    {0x2580, Line('a', '#')}, {0x2581, Line('s', '_')}, {0x2582, Line('s', '_')},
    {0x2583, Line('a', '#')}, {0x2584, Line('a', '#')}, {0x2585, Line('a', '#')},
    {0x2586, Line('a', '#')}, {0x2587, Line('a', '#')}, {0x2588, Line('a', '#')},
    {0x2589, Line('a', '#')}, {0x258A, Line('a', '#')}, {0x258B, Line('a', '#')},
    {0x258C, Line('a', '#')}, {0x258D, Line('a', '#')}, {0x258E, Line('a', '#')},
    {0x258F, Line('x', '|')}, {0x2590, Line('a', '#')}, {0x2591, Line('a', '#')},
    {0x2592, Line('a', '#')}, {0x2593, Line('a', '#')}, {0x2594, Line('o', '-')},
    {0x2595, Line('x', '|')}, {0x2596, Line('a', '#')}, {0x2597, Line('a', '#')},
    {0x2598, Line('a', '#')}, {0x2599, Line('a', '#')}, {0x259A, Line('a', '#')},
    {0x259B, Line('a', '#')}, {0x259C, Line('a', '#')}, {0x259D, Line('a', '#')},
    {0x259E, Line('a', '#')}, {0x259F, Line('a', '#')}, {0x25A0, Line('`', '#')},
    {0x25AC, Ascii('_')},     {0x25B2, Ascii('^')},     {0x25BA, Ascii('>')},
    {0x25BC, Ascii('v')},     {0x25C4, Ascii('<')},     {0x25CB, Ascii('o')},
    {0x25D8, Line('a', '#')}, {0x25D9, Line('a', '#')}, {0x263A, Ascii('o')},
    {0x263B, Ascii('O')},     {0x263C, Ascii('*')},     {0x2640, Ascii('+')},
    {0x2642, Ascii('o')},     {0x2660, Ascii('^')},     {0x2663, Ascii('%')},
    {0x2665, Ascii('v')},     {0x2666, Line('`', '*')}, {0x266A, Ascii('d')},
    {0x266B, Ascii('d')},
};

// NarrowGlyphOf searches by halves, so an entry added out of order could make it miss characters
// that are in the table. The check turns such a slip into a build error.
static_assert(std::is_sorted(std::begin(Entries), std::end(Entries),
                             [](const Entry& a, const Entry& b) {
                                 // A strict comparison lets equal neighbours pass; of two entries
                                 // for one character the search would return the first.
                                 return a.character < b.character;
                             }));

}  // namespace

// Gives an answer for any value: control characters and characters without an entry end as a
// question mark, so no control code gets through to the terminal from here.
NarrowGlyph NarrowGlyphOf(char32_t character) {
    // The table holds no ASCII, so this range has to be answered before the search. 0x7F is left
    // out because it is the DEL control, not a printable character.
    if (character >= 0x20 && character < 0x7F) return Ascii(char(character));
    // Finds the first entry not below the character, which may be the end of the table or a
    // neighbour. For U+00A4 it stops at U+00A5, so the equality test below is what rejects it.
    const auto it =
        std::lower_bound(std::begin(Entries), std::end(Entries), character,
                         [](const Entry& entry, char32_t c) { return entry.character < c; });
    if (it != std::end(Entries) && it->character == character) return it->glyph;
    return Ascii('?');
}

// Turns the table from byte to character around into a list from character to byte, the direction
// in which Glyph asks.
NarrowCharset::NarrowCharset(const std::optional<HighByteCharacters>& highBytes) {
    // Without a charset the list stays empty, as after default construction, and Glyph gives just
    // what NarrowGlyphOf gives.
    if (!highBytes) return;
    // The index counts from byte 0x80, so this is 32, and the loop covers indices 32 to 127, the
    // bytes 0xA0 to 0xFF.
    constexpr size_t FirstPrintable = 0xA0 - 0x80;
    // In ISO 8859-1, index 105 holds U+00E9 and becomes the byte 0x80 + 105 = 0xE9. Zeros are
    // skipped because they mark bytes that are no character on their own.
    for (size_t i = FirstPrintable; i < highBytes->size(); ++i)
        if (const char32_t c = (*highBytes)[i]; c != 0) natives_.push_back({c, char(0x80 + i)});
    // The entries were added in byte order. Should two bytes stand for the same character, the
    // stable sort keeps the lower one first, and that is the one the search in Glyph finds.
    std::ranges::stable_sort(natives_, {}, &Native::character);
}

// The order of the tries matters: the locale's own byte comes before the table, so that é goes out
// as 0xE9 in ISO 8859-1 and becomes a plain e only where the charset lacks it.
NarrowGlyph NarrowCharset::Glyph(char32_t character) const {
    if (character >= 0x20 && character < 0x7F) return Ascii(char(character));
    // Relies on the sort at the end of the constructor; nothing changes the list afterwards.
    const auto it = std::ranges::lower_bound(natives_, character, {}, &Native::character);
    if (it != natives_.end() && it->character == character) return Ascii(it->byte);
    return NarrowGlyphOf(character);
}

}  // namespace hosts::terminal
