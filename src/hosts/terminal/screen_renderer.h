// Turns the video state into the bytes that bring the terminal up to date: only the cells that
// changed since the last frame, the cursor where and as the program set it, the whole frame in
// one piece (synchronized where the terminal supports it). A terminal with fewer rows than the
// screen shows it without rows of blanks (see row_fit.h); one too small even for that gets a
// plain message of the size needed instead.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/colour_map.h"
#include "hosts/terminal/frame_writer.h"
#include "hosts/terminal/glyph_matcher.h"
#include "pc/video.h"

namespace hosts::terminal {

struct TerminalSize {
    int columns = 0, rows = 0;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

struct RenderOptions {
    ColourDepth depth = ColourDepth::Ansi16;
    bool synchronizedOutput = false;  // CSI ? 2026 h/l around each frame
    bool cursorShapes = true;         // DECSCUSR (the Linux console has none)
    bool utf8 = true;                 // else ASCII and the line-drawing set only,
    NarrowCharset narrow = {};        // and the locale's own high bytes
};

class ScreenRenderer {
  public:
    explicit ScreenRenderer(RenderOptions options)
        : options_(options), writer_(options.depth, options.utf8, options.narrow) {}

    // The bytes of the next frame, valid until the next call; empty when the terminal already
    // shows this state.
    std::string_view Frame(const pc::VideoState& video, TerminalSize size);
    // The terminal's contents are unknown (start, resize, resume): the next frame repaints all.
    void Invalidate();
    // False while the size message stands instead of the screen.
    bool ScreenShown() const { return !messageShown_; }
    // The message shown while a screen of `screenRows` rows does not fit `size`, cut to fit it.
    static std::vector<std::string> SizeMessage(int screenRows, TerminalSize size);

  private:
    struct Cell {
        char32_t character = 0;
        Pen pen;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    struct CursorState {
        uint8_t column = 0, row = 0, start = 0, end = 0;
        friend bool operator==(const CursorState&, const CursorState&) = default;
    };
    static CursorState CursorOf(const pc::VideoState& video);

    bool SameAsLastFrame(const pc::VideoState& video, TerminalSize size) const;
    // The last frame was drawn in this frame's look (font, palette, DAC and modes), so a cell
    // whose character and attribute have not changed still shows right.
    bool SameLookAsLastFrame(const pc::VideoState& video) const;
    void Remember(const pc::VideoState& video, TerminalSize size);
    void ShowSizeMessage(const pc::VideoState& video, TerminalSize size);
    // The screen rows the terminal's rows show (see row_fit.h), worked out again only when the
    // blank rows or the terminal's size changed; nothing when the size message must stand.
    const std::optional<std::vector<int>>& RowsShown(const pc::VideoState& video,
                                                     TerminalSize size);
    // The cell as the terminal should show it.
    Cell Wanted(const pc::VideoState& video, int column, int row);
    const Pen& PenFor(const pc::VideoState& video, uint8_t attribute);
    // Which rows show nothing (blanks on black); with `before`, the text of the last frame drawn
    // in the same look, only the rows that changed are looked at again.
    void FindBlankRows(const pc::VideoState& video, const uint8_t* before);
    // Brings the changed cells of the screen `rows` shown up to date; with `before`, the cells
    // equal to it are known to show right and are not looked at again.
    void DrawCells(const pc::VideoState& video, const std::vector<int>& rows,
                   const uint8_t* before);
    void DrawCursor(const pc::VideoState& video, const std::vector<int>& rows);

    RenderOptions options_;
    FrameWriter writer_;
    GlyphTable glyphs_;
    const std::array<char32_t, 256>* characters_ = nullptr;  // this frame's
    // The pens of the attributes this frame uses, each worked out when first needed.
    std::array<Pen, 256> pens_;
    std::bitset<256> penKnown_;
    std::vector<bool> blankRows_;   // of the last frame, by its text alone
    std::vector<int> shownRowsOf_;  // the screen rows the terminal's rows show
    // RowsShown's last question and answer.
    std::vector<bool> fitQuery_, fitBlank_;
    std::optional<TerminalSize> fitSize_;  // none before the first question
    std::optional<std::vector<int>> fit_;
    std::string synchronized_;  // the frame between the synchronized output marks
    std::vector<Cell> shown_;  // what the terminal's rows hold, row after row; empty when unknown
    int shownRows_ = 0;
    bool cursorVisibilityKnown_ = false;
    bool cursorVisible_ = false;
    int cursorShape_ = 0;  // the DECSCUSR shape last sent, 0 when unknown
    bool messageShown_ = false;
    TerminalSize messageSize_;
    int messageScreenRows_ = 0;
    int resizeAskedRows_ = 0;

    // The inputs of the last frame, so that an unchanged screen costs only a comparison.
    bool lastValid_ = false;
    TerminalSize lastSize_;
    uint64_t lastLook_ = 0;
    CursorState lastCursor_;
    std::vector<uint8_t> lastText_;
};

}  // namespace hosts::terminal
