// Turns the video state into the bytes that bring the terminal up to date: only the cells that
// changed since the last frame, the cursor where and as the program set it, the whole frame in
// one piece (synchronized where the terminal supports it). A terminal too small for the screen
// gets a plain message of the size needed instead.
#pragma once

#include <array>
#include <string>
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
};

class ScreenRenderer {
  public:
    explicit ScreenRenderer(RenderOptions options) : options_(options), writer_(options.depth) {}

    // The bytes of the next frame; empty when the terminal already shows this state.
    std::string Frame(const pc::VideoState& video, TerminalSize size);
    // The terminal's contents are unknown (start, resize, resume): the next frame repaints all.
    void Invalidate();
    // The message shown while the terminal is smaller than `needed`, cut to fit `size`.
    static std::vector<std::string> SizeMessage(TerminalSize needed, TerminalSize size);

  private:
    struct Cell {
        char32_t character = 0;
        Pen pen;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    bool SameAsLastFrame(const pc::VideoState& video, TerminalSize size) const;
    // The last frame was drawn with this frame's font, palette, DAC and modes, so a cell whose
    // character and attribute have not changed still shows right.
    bool SameLookAsLastFrame(const pc::VideoState& video) const;
    void Remember(const pc::VideoState& video, TerminalSize size);
    void ShowSizeMessage(const pc::VideoState& video, TerminalSize size);
    // Brings the changed cells up to date; with `before`, the text of the last frame drawn in the
    // same look, the cells equal to it are known to show right and are not looked at again.
    void DrawCells(const pc::VideoState& video, const uint8_t* before);
    void DrawCursor(const pc::VideoState& video);

    RenderOptions options_;
    FrameWriter writer_;
    GlyphTable glyphs_;
    std::vector<Cell> shown_;  // what the terminal holds, row after row; empty when unknown
    int shownRows_ = 0;
    bool cursorVisibilityKnown_ = false;
    bool cursorVisible_ = false;
    int cursorShape_ = 0;  // the DECSCUSR shape last sent, 0 when unknown
    bool messageShown_ = false;
    TerminalSize messageSize_, messageNeeded_;
    int resizeAskedRows_ = 0;

    // The inputs of the last frame, so that an unchanged screen costs only a comparison.
    bool lastValid_ = false;
    TerminalSize lastSize_;
    std::vector<uint8_t> lastText_;
    std::vector<uint8_t> textBefore_;  // the frame's before the last
    pc::VideoState lastVideo_;
};

}  // namespace hosts::terminal
