// What an emulated terminal must hold for a video state, worked out apart from the renderer: the
// code page 437 character of each cell (or the nearest one for a glyph the program loaded), its
// colours through the palette registers and the DAC, its blink, and the cursor.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/terminal/colour_map.h"
#include "hosts/terminal/glyph_matcher.h"
#include "pc/cp437.h"
#include "pc/rom_fonts.h"
#include "pc/video.h"
#include "vterm_screen.h"

namespace hosts::terminal::testing {

// A DAC register as 24-bit colour: each 6-bit level scaled to 0..255, rounded.
inline uint32_t Scaled(const pc::Rgb6& c) {
    auto s = [](uint8_t v) { return uint32_t((v * 255 + 31) / 63); };
    return s(c.red) << 16 | s(c.green) << 8 | s(c.blue);
}

// The colour the terminal should show for PC colour `index` (0..15).
inline uint32_t ExpectedColour(const pc::VideoState& video, int index, ColourDepth depth) {
    const uint32_t rgb = Scaled(video.dac[video.palette[index] & 0x3F]);
    return depth == ColourDepth::Ansi16 ? IndexedColour | uint32_t(NearestAnsiColour(rgb)) : rgb;
}

// The character each code should show as: its own, unless the program loaded a glyph of its own
// over the ROM font's.
inline std::array<char32_t, 256> ShownCharacters(const pc::VideoState& video) {
    std::array<char32_t, 256> characters = pc::Cp437ToUnicode;
    const int height = video.glyphHeight;
    if (height != 16 && height != 8) return characters;  // no ROM font to tell a loaded glyph by
    const uint8_t* rom = height == 16 ? pc::RomFont8x16.data() : pc::RomFont8x8.data();
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = &video.font[size_t(code) * pc::FontBytesPerGlyph];
        if (std::memcmp(glyph, rom + code * height, size_t(height)) != 0)
            characters[code] = NearestCharacter(std::span(glyph, size_t(height)), height);
    }
    return characters;
}

// The video rows that the terminal's rows show, and where it does not hold the video memory (the
// first few cells told; empty when it holds it exactly). A terminal with fewer rows than the
// screen may leave out rows that show nothing (blanks on black, not the cursor's row) and, only
// when every other row shows something, the status line (the last row); the rest stand in
// order. Rows of the terminal below the screen must be blank.
struct RowMatch {
    std::vector<int> rows;
    std::string difference;
};

inline RowMatch MatchRows(const VtermScreen& vt, const pc::VideoState& video, ColourDepth depth,
                          const std::array<char32_t, 256>& characters = pc::Cp437ToUnicode) {
    std::array<uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = ExpectedColour(video, i, depth);
    // The cells of terminal row `row` that differ from video row `from`, told into `out`.
    auto compare = [&](int row, int from, std::ostringstream* out) {
        int count = 0;
        auto note = [&](int c, const std::string& what) {
            if (out && count < 8) *out << "(" << c << "," << row << ") " << what << "; ";
            ++count;
        };
        for (int column = 0; column < pc::TextColumns; ++column) {
            const VTermScreenCell cell = vt.Cell(column, row);
            const char32_t shown = cell.chars[0] == 0 ? U' ' : char32_t(cell.chars[0]);
            if (from < 0) {
                if (shown != U' ') note(column, "not blank below the screen");
                continue;
            }
            const uint8_t code = video.Character(column, from),
                          attribute = video.Attribute(column, from);
            const char32_t want = characters[code];
            if (shown != want) note(column, "character");
            const int back = (attribute >> 4) & (video.blink ? 7 : 15);
            if (VtermScreen::ColourOf(cell.bg, true) != colours[back]) note(column, "background");
            if (want == U' ' || want == 0xA0) continue;  // no foreground to be seen
            if (VtermScreen::ColourOf(cell.fg, false) != colours[attribute & 15])
                note(column, "foreground");
            if (bool(cell.attrs.blink) != (video.blink && (attribute & 0x80)))
                note(column, "blink");
        }
        return count;
    };
    const bool cursorShown = !video.CursorHidden() && video.cursorRow < video.rows &&
                             video.cursorColumn < pc::TextColumns;
    auto blank = [&](int row) {
        if (cursorShown && row == video.cursorRow) return false;
        for (int column = 0; column < pc::TextColumns; ++column) {
            const char32_t c = characters[video.Character(column, row)];
            const int back = (video.Attribute(column, row) >> 4) & (video.blink ? 7 : 15);
            if ((c != U' ' && c != 0xA0) || colours[back] != colours[0]) return false;
        }
        return true;
    };
    int blankOthers = 0;
    for (int row = 0; row + 1 < video.rows; ++row) blankOthers += blank(row);
    const int toLeaveOut = std::max(video.rows - vt.Rows(), 0);
    RowMatch match;
    std::ostringstream out;
    int left = 0, row = 0, from = 0;
    auto mayLeave = [&](int r) {
        const bool status = r == video.rows - 1;
        return left < toLeaveOut && (blank(r) || (status && blankOthers == 0 && toLeaveOut == 1));
    };
    for (; from < video.rows && row < vt.Rows(); ++from) {
        if (mayLeave(from) && compare(row, from, nullptr) != 0) {
            ++left;
            continue;
        }
        compare(row, from, &out);
        match.rows.push_back(from);
        ++row;
    }
    for (; from < video.rows; ++from) {
        if (!mayLeave(from)) out << "screen row " << from << " not shown; ";
        ++left;
    }
    for (; row < vt.Rows(); ++row) compare(row, -1, &out);
    match.difference = out.str();
    return match;
}

inline std::string Differences(const VtermScreen& vt, const pc::VideoState& video,
                               ColourDepth depth,
                               const std::array<char32_t, 256>& characters = pc::Cp437ToUnicode) {
    return MatchRows(vt, video, depth, characters).difference;
}

// How the terminal's cursor differs from the program's, or empty; `rows` are the video rows
// that the terminal's rows show.
inline std::string CursorDifference(const VtermScreen& vt, const pc::VideoState& video,
                                    const std::vector<int>& rows) {
    const bool visible = !video.CursorHidden() && video.cursorRow < video.rows &&
                         video.cursorColumn < pc::TextColumns;
    if (vt.cursorVisible != visible)
        return visible ? "the cursor is hidden" : "the cursor shows, though the program hid it";
    if (!visible) return {};
    const VTermPos at = vt.Cursor();
    if (at.row < int(rows.size()) && rows[size_t(at.row)] == video.cursorRow &&
        at.col == video.cursorColumn)
        return {};
    return "the cursor is at row " + std::to_string(at.row) + " column " + std::to_string(at.col) +
           ", not " + std::to_string(video.cursorRow) + " " + std::to_string(video.cursorColumn);
}

}  // namespace hosts::terminal::testing
