/*
 * Chooses a character for each of the 256 codes from the font memory. A glyph equal to the ROM's
 * keeps its code page 437 character; a changed one is compared, pixel by pixel, with a list of
 * candidate shapes of the same height, and the one with the fewest differing pixels is taken. The
 * table and the candidate lists are both kept between calls, as building them is far more work
 * than looking them up.
 */
#include "hosts/terminal/glyph_matcher.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "pc/cp437.h"
#include "pc/rom_fonts.h"

namespace hosts::terminal {

namespace {

constexpr int MaxHeight = pc::FontBytesPerGlyph;

struct Candidate {
    char32_t character;
    std::array<uint8_t, MaxHeight> rows{};
};

// A block element drawn on the cell grid: the pixels of columns [left, right) and rows
// [top, bottom), in eighths of the cell.
struct Block {
    char32_t character;
    int left, right, top, bottom;
};
constexpr Block Blocks[] = {
    {0x2588, 0, 8, 0, 8},  // █
    {0x2580, 0, 8, 0, 4},  // ▀
    {0x2584, 0, 8, 4, 8},  // ▄
    {0x258C, 0, 4, 0, 8},  // ▌
    {0x2590, 4, 8, 0, 8},  // ▐
    {0x2581, 0, 8, 7, 8}, {0x2582, 0, 8, 6, 8}, {0x2583, 0, 8, 5, 8}, {0x2585, 0, 8, 3, 8},
    {0x2586, 0, 8, 2, 8}, {0x2587, 0, 8, 1, 8}, {0x2594, 0, 8, 0, 1},  // lower eighths, upper
                                                                       // eighth
    {0x2589, 0, 7, 0, 8}, {0x258A, 0, 6, 0, 8}, {0x258B, 0, 5, 0, 8}, {0x258D, 0, 3, 0, 8},
    {0x258E, 0, 2, 0, 8}, {0x258F, 0, 1, 0, 8}, {0x2595, 7, 8, 0, 8},  // left eighths, right eighth
};
// Quadrants: which of upper left, upper right, lower left, lower right are set.
struct Quadrant {
    char32_t character;
    bool ul, ur, ll, lr;
};
constexpr Quadrant Quadrants[] = {
    {0x2598, 1, 0, 0, 0}, {0x259D, 0, 1, 0, 0}, {0x2596, 0, 0, 1, 0}, {0x2597, 0, 0, 0, 1},
    {0x259A, 1, 0, 0, 1}, {0x259E, 0, 1, 1, 0}, {0x2599, 1, 0, 1, 1}, {0x259B, 1, 1, 1, 0},
    {0x259C, 1, 1, 0, 1}, {0x259F, 0, 1, 1, 1},
};

uint8_t Span(int left, int right) {  // pixels [left, right) of a row, MSB leftmost
    uint8_t bits = 0;
    // Column 0 is the top bit, so columns 4 to 7 give 0x0F.
    for (int x = left; x < right; ++x) bits |= uint8_t(0x80 >> x);
    return bits;
}

// The candidates for one glyph height: the blank, the block elements, then the ROM's glyphs
// (so that at equal distance a block element wins).
std::vector<Candidate> MakeCandidates(int height) {
    std::vector<Candidate> list;
    list.push_back(Candidate{U' ', {}});
    // Rounds an edge in eighths to a row, the same way for all blocks, so halves that meet neither
    // overlap nor leave a gap: at height 14, edge 4 is 60 / 8 = row 7 for both. On very low cells
    // a thin block may have no rows; the blank, listed earlier, then wins over it.
    auto eighth = [height](int e) { return (e * height + 4) / 8; };
    for (const Block& b : Blocks) {
        Candidate c{b.character, {}};
        for (int y = eighth(b.top); y < eighth(b.bottom); ++y) c.rows[y] = Span(b.left, b.right);
        list.push_back(c);
    }
    for (const Quadrant& q : Quadrants) {
        Candidate c{q.character, {}};
        for (int y = 0; y < height; ++y) {
            // With an odd height the middle row belongs to the lower half: 3 rows above and 4
            // below at height 7.
            const bool upper = y < height / 2;
            c.rows[y] =
                uint8_t(((upper ? q.ul : q.ll) ? 0xF0 : 0) | ((upper ? q.ur : q.lr) ? 0x0F : 0));
        }
        list.push_back(c);
    }
    // Other heights have no ROM font here, so their list is the blank, the blocks and the
    // quadrants.
    const uint8_t* rom = height == 16  ? pc::RomFont8x16.data()
                         : height == 8 ? pc::RomFont8x8.data()
                                       : nullptr;
    if (rom) {
        for (int code = 1; code < 256; ++code) {
            Candidate c{pc::Cp437ToUnicode[code], {}};
            std::memcpy(c.rows.data(), rom + code * height, height);
            list.push_back(c);
        }
    }
    return list;
}

const std::vector<Candidate>& CandidatesFor(int height) {
    static const std::vector<Candidate> eight = MakeCandidates(8), sixteen = MakeCandidates(16);
    if (height == 8) return eight;
    if (height == 16) return sixteen;
    static std::vector<Candidate> other;
    static int otherHeight = -1;
    // One list is kept for all other heights, so a reference to it holds only until a call with a
    // different one.
    if (otherHeight != height) {
        other = MakeCandidates(height);
        otherHeight = height;
    }
    return other;
}

}  // namespace

char32_t NearestCharacter(std::span<const uint8_t> bitmap, int height) {
    // Keeps the row loop inside both the bitmap and the candidates' rows. The bitmap must have at
    // least one row, since clamp needs an upper bound no lower than 1.
    height = std::clamp(height, 1, std::min<int>(MaxHeight, int(bitmap.size())));
    char32_t best = U' ';
    // One more than the largest distance there can be (129 for 16 rows of 8 pixels), so the first
    // candidate is taken.
    int bestDistance = height * 8 + 1;
    for (const Candidate& c : CandidatesFor(height)) {
        int distance = 0;
        // The exclusive or leaves a bit set for each pixel that differs.
        for (int y = 0; y < height; ++y) distance += std::popcount(uint8_t(c.rows[y] ^ bitmap[y]));
        if (distance < bestDistance) {
            best = c.character;
            bestDistance = distance;
        }
    }
    return best;
}

const std::array<char32_t, 256>& GlyphTable::For(const pc::VideoState& video) {
    // The height counts as well as the font, because it decides which ROM font the glyphs are
    // compared with.
    if (valid_ && height_ == video.glyphHeight && font_ == video.font) return characters_;
    valid_ = true;
    height_ = video.glyphHeight;
    font_ = video.font;
    const uint8_t* rom = height_ == 16  ? pc::RomFont8x16.data()
                         : height_ == 8 ? pc::RomFont8x8.data()
                                        : nullptr;
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = &font_[code * pc::FontBytesPerGlyph];
        // Font memory has a fixed room per glyph while the ROM fonts are packed by height, hence
        // the two strides. Only the rows in use are compared. Without a ROM font for the height,
        // every code keeps its own character.
        const bool own = !rom || std::memcmp(glyph, rom + code * height_, height_) == 0;
        characters_[code] =
            own ? pc::Cp437ToUnicode[code]
                : NearestCharacter(std::span(glyph, pc::FontBytesPerGlyph), height_);
    }
    return characters_;
}

}  // namespace hosts::terminal
