// Writes into one frame's bytes while keeping track of what the terminal's cursor and pen are,
// so that every move and colour change takes the fewest bytes the terminal understands. Without a
// UTF-8 locale it writes only ASCII, the locale's own high bytes and the line-drawing set (see
// narrow_charset.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hosts/terminal/colour_map.h"
#include "hosts/terminal/narrow_charset.h"

namespace hosts::terminal {

class FrameWriter {
  public:
    explicit FrameWriter(ColourDepth depth, bool utf8 = true, NarrowCharset narrow = {})
        : depth_(depth), utf8_(utf8), narrow_(std::move(narrow)) {}

    // The frame built so far, valid until the next Take; taking it leaves the cursor and pen as
    // they will be after it. The two buffers change places, so that a frame costs no allocation.
    std::string_view Take();

    // What the terminal has become unknown (a fresh start, a resize, a resume).
    void Forget() {
        cursorKnown_ = false;
        penKnown_ = false;
        charsetKnown_ = false;
    }
    // Resets the pen and clears the whole screen to the terminal's own background.
    void ClearScreen();

    // Bytes that a move to (column, row) would take from where the cursor is.
    size_t MoveCost(int column, int row) const { return MoveSequence(column, row).size; }
    void MoveTo(int column, int row);
    // True when a cell of this pen can be written without changing the pen.
    bool Fits(const Pen& pen) const;
    void SetPen(const Pen& pen);
    // Writes a character at the cursor, which moves on by one (and is lost at the last column).
    void Put(char32_t character, int lastColumn);
    // Bytes that writing this character would take.
    size_t PutCost(char32_t character) const;
    // Any bytes that are not cell content (modes, cursor shape); the cursor stays where it is.
    void Raw(std::string_view bytes) { out_ += bytes; }

    bool CursorKnown() const { return cursorKnown_; }
    int Column() const { return column_; }
    int Row() const { return row_; }

  private:
    // A cursor move's bytes, built without the heap: room for CSI row ; column H of any int.
    struct Move {
        char bytes[32] = {};
        uint8_t size = 0;
        void Add(char byte);
        void AddNumber(int n);
        std::string_view View() const { return {bytes, size}; }
    };
    static Move ToRowAndColumn(int column, int row);
    static Move Csi(int n, char final);
    static Move LineFeeds(bool carriageReturn, int count);
    Move MoveSequence(int column, int row) const;
    void AddColour(std::string& params, TerminalColour colour, bool background) const;

    ColourDepth depth_;
    bool utf8_;
    NarrowCharset narrow_;  // without UTF-8
    std::string out_, taken_;
    bool cursorKnown_ = false;
    int column_ = 0, row_ = 0;
    bool penKnown_ = false;
    Pen pen_;
    bool charsetKnown_ = false;
    bool lineDrawing_ = false;  // the line-drawing set is selected (without UTF-8)
};

}  // namespace hosts::terminal
