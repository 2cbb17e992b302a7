/*
 * Keeps the shapes of the big letters in a constant table keyed by character and draws one of them
 * at a given place. A caller looks a letter up, writes it, then uses its width to find the column
 * of the next. The lookup hands out references to constants at namespace scope, so they stay good
 * after the call. The colour is whatever TextAttribute holds when the rows are written.
 */
#include "screens/big_letters.h"

#include <algorithm>

#include "display/screen.h"
#include "pc/cp437.h"

namespace screens {
namespace {

using pc::operator""_cp437;

struct NamedLetter {
    char name;
    BigLetter letter;
};

// A stroke is two columns wide, which is about as wide as a row is high; half blocks round the
// corners and make the slanting strokes.
const NamedLetter Letters[] = {
    {'B',
     {{"███████▄"_cp437, "██    ██"_cp437, "██    ██"_cp437, "███████"_cp437, "██    ██"_cp437,
       "██    ██"_cp437, "███████▀"_cp437}}},
    {'C',
     {{"▄██████▄"_cp437, "██    ▀▀"_cp437, "██"_cp437, "██"_cp437, "██"_cp437, "██    ▄▄"_cp437,
       "▀██████▀"_cp437}}},
    {'E',
     {{"████████"_cp437, "██"_cp437, "██"_cp437, "████████"_cp437, "██"_cp437, "██"_cp437,
       "████████"_cp437}}},
    {'F',
     {{"████████"_cp437, "██"_cp437, "██"_cp437, "██████"_cp437, "██"_cp437, "██"_cp437,
       "██"_cp437}}},
    {'L',
     {{"██"_cp437, "██"_cp437, "██"_cp437, "██"_cp437, "██"_cp437, "██"_cp437, "████████"_cp437}}},
    {'N',
     {{"██▄   ██"_cp437, "███▄  ██"_cp437, "██▀█▄ ██"_cp437, "██ ▀█▄██"_cp437, "██  ▀███"_cp437,
       "██   ▀██"_cp437, "██    ██"_cp437}}},
    {'O',
     {{"▄██████▄"_cp437, "██    ██"_cp437, "██    ██"_cp437, "██    ██"_cp437, "██    ██"_cp437,
       "██    ██"_cp437, "▀██████▀"_cp437}}},
    {'S',
     {{"▄██████▄"_cp437, "██    ▀▀"_cp437, "██"_cp437, "▀██████▄"_cp437, "      ██"_cp437,
       "▄▄    ██"_cp437, "▀██████▀"_cp437}}},
    {'T',
     {{"████████"_cp437, "   ██"_cp437, "   ██"_cp437, "   ██"_cp437, "   ██"_cp437, "   ██"_cp437,
       "   ██"_cp437}}},
    {'U',
     {{"██    ██"_cp437, "██    ██"_cp437, "██    ██"_cp437, "██    ██"_cp437, "██    ██"_cp437,
       "██    ██"_cp437, "▀██████▀"_cp437}}},
    {'X',
     {{"██    ██"_cp437, "▀██  ██▀"_cp437, " ▀████▀"_cp437, "  ████"_cp437, " ▄████▄"_cp437,
       "▄██  ██▄"_cp437, "██    ██"_cp437}}},
    {'!',
     {{"▄██▄"_cp437, "████"_cp437, "████"_cp437, "████"_cp437, " ██"_cp437, "   ", " ██"_cp437}}},
};

// Seven empty rows, so its width is 0; it stands at namespace scope so that BigLetterOf can return
// a reference to it.
const BigLetter BlankLetter{};

}  // namespace

// The widest row decides, since rows stop at their last glyph: 'L' has six rows of 2 and a last
// one of 8, which gives 8. CP437 text holds one byte a glyph, so size() counts columns.
uint8_t BigLetter::Width() const {
    size_t width = 0;
    for (std::string_view row : rows) width = std::max(width, row.size());
    return uint8_t(width);
}

const BigLetter& BigLetterOf(char c) {
    for (const NamedLetter& named : Letters)
        if (named.name == c) return named.letter;
    return BlankLetter;
}

// The rows land on top to top + 6: a top of 15 fills screen rows 15 to 21.
void WriteBigLetter(const BigLetter& letter, uint8_t column, uint8_t top) {
    for (int row = 0; row < BigLetterRows; ++row)
        display::WriteAt(column, uint8_t(top + row), letter.rows[row]);
}

}  // namespace screens
