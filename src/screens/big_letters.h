// The big letters of the title, seven rows of block glyphs each (full, lower half and upper half
// blocks), up to 8 columns wide.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace screens {

constexpr int BigLetterRows = 7;

struct BigLetter {
    // One text per row, written at the letter's column; leading blanks shift a row right, and
    // nothing is written right of a row's last glyph.
    std::array<std::string_view, BigLetterRows> rows;
    uint8_t Width() const;
};

// The letter of `c`, one of "BCEFLNOSTUX!"; any other character is a mistake of the caller and
// gives the blank letter.
const BigLetter& BigLetterOf(char c);

// Two blank columns stand between one letter and the next; a narrow letter takes less room.
constexpr uint8_t LetterGap = 2;

// Writes the letter's rows with WriteAt from (column, top) in TextAttribute.
void WriteBigLetter(const BigLetter& letter, uint8_t column, uint8_t top);

}  // namespace screens
