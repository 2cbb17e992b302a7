/*
 * Builds a frame's bytes while tracking the cursor, the pen and, without UTF-8, the selected
 * character set. Each write compares what it needs with that state, appends only the difference
 * and updates the state, so the frames must reach the terminal whole and in order. A part that is
 * unknown is first set outright, by an absolute move, a pen reset or a set selection. The cost
 * functions follow the same choices without writing, so a caller can weigh one way of drawing
 * against another.
 */
#include "hosts/terminal/frame_writer.h"

#include <charconv>
#include <iterator>

#include "pc/cp437.h"

namespace hosts::terminal {

namespace {

// The terminal's own colour, after a reset: equal to no colour that a cell asks for.
constexpr TerminalColour DefaultColour = 0xFE000000u;
// G0 as ASCII, or as DEC Special Graphics.
constexpr std::string_view AsciiSet = "\x1b(B", LineDrawingSet = "\x1b(0";

}  // namespace

void FrameWriter::Move::Add(char byte) {
    bytes[size++] = byte;
}

void FrameWriter::Move::AddNumber(int n) {
    size = uint8_t(std::to_chars(bytes + size, std::end(bytes), n).ptr - bytes);
}

// CSI n final, the count left out where it is 1, as the terminal takes it by default.
FrameWriter::Move FrameWriter::Csi(int n, char final) {
    Move move;
    move.Add('\x1b');
    move.Add('[');
    if (n != 1) move.AddNumber(n);
    move.Add(final);
    return move;
}

FrameWriter::Move FrameWriter::ToRowAndColumn(int column, int row) {
    Move move;
    move.Add('\x1b');
    move.Add('[');
    // The terminal counts from 1 and takes a missing number as 1: column 0 of row 4 is "CSI 5 H",
    // and the top left corner just "CSI H". A column needs the row written before it, even row 1.
    if (row != 0 || column != 0) move.AddNumber(row + 1);
    if (column != 0) {
        move.Add(';');
        move.AddNumber(column + 1);
    }
    move.Add('H');
    return move;
}

// Line feeds move straight down: output processing is off in raw mode.
FrameWriter::Move FrameWriter::LineFeeds(bool carriageReturn, int count) {
    Move move;
    if (carriageReturn) move.Add('\r');
    for (int i = 0; i < count; ++i) move.Add('\n');
    return move;
}

std::string_view FrameWriter::Take() {
    taken_.swap(out_);
    // After the swap this holds the frame taken before, which would otherwise be sent again.
    out_.clear();
    return taken_;
}

void FrameWriter::ClearScreen() {
    // The pen is reset before the clear, because many terminals fill the cleared screen with the
    // current background.
    out_ += "\x1b[0m\x1b[H\x1b[2J";
    if (!utf8_) {
        out_ += AsciiSet;
        charsetKnown_ = true;
        lineDrawing_ = false;
    }
    pen_ = Pen{DefaultColour, DefaultColour, false, false};
    penKnown_ = true;
    cursorKnown_ = true;
    column_ = row_ = 0;
}

// Starts from the absolute move, which is right from anywhere, and replaces it only with something
// shorter. From column 10 to column 12 in row 5, "CSI 6 ; 13 H" takes 7 bytes and "CSI 2 C" takes
// 4.
FrameWriter::Move FrameWriter::MoveSequence(int column, int row) const {
    Move best = ToRowAndColumn(column, row);
    if (!cursorKnown_) return best;
    auto consider = [&best](const Move& move) {
        if (move.size < best.size) best = move;
    };
    if (row == row_) {
        // Already there: an empty move, which costs nothing.
        if (column == column_) return {};
        if (column > column_)
            consider(Csi(column - column_, 'C'));
        else
            consider(column == 0 ? LineFeeds(true, 0) : Csi(column + 1, 'G'));
        if (column < column_) consider(Csi(column_ - column, 'D'));
    } else if (row > row_ && row - row_ <= 3) {
        if (column == column_)
            consider(LineFeeds(false, row - row_));
        else if (column == 0)
            consider(LineFeeds(true, row - row_));
    }
    // This sets the row alone, so it serves only when the column stays, upwards as well as
    // downwards.
    if (column == column_ && row != row_) consider(Csi(row + 1, 'd'));
    return best;
}

void FrameWriter::MoveTo(int column, int row) {
    out_ += MoveSequence(column, row).View();
    cursorKnown_ = true;
    column_ = column;
    row_ = row;
}

// A blank cell ignores the foreground and blink, but its background and underline still show and
// must match.
bool FrameWriter::Fits(const Pen& pen) const {
    if (!penKnown_) return false;
    const bool seen = pen.foreground != AnyColour;
    return (!seen || (pen.foreground == pen_.foreground && pen.blink == pen_.blink)) &&
           pen.background == pen_.background && pen.underline == pen_.underline;
}

void FrameWriter::AddColour(std::string& params, TerminalColour colour, bool background) const {
    if (!params.empty()) params += ';';
    if (depth_ == ColourDepth::TrueColour) {
        params += background ? "48;2;" : "38;2;";
        params += std::to_string(colour >> 16 & 0xFF) + ';' + std::to_string(colour >> 8 & 0xFF) +
                  ';' + std::to_string(colour & 0xFF);
    } else {
        // Colours 8 to 15 have codes of their own, from 90 and 100; taking 8 off the base lets the
        // index be added as it is, so foreground 9 is 82 + 9 = 91.
        const int base = colour < 8 ? (background ? 40 : 30) : (background ? 100 - 8 : 90 - 8);
        params += std::to_string(base + int(colour));
    }
}

void FrameWriter::SetPen(const Pen& pen) {
    if (Fits(pen)) return;
    std::string params;
    // The reset shares one sequence with the colours after it, such as "0;37;44". It has to come
    // first, or it would undo them.
    if (!penKnown_) {
        params = "0";
        pen_ = Pen{DefaultColour, DefaultColour, false, false};
        penKnown_ = true;
    }
    const bool seen = pen.foreground != AnyColour;
    // For a blank cell pen_ keeps its old foreground, as that is what the terminal still has.
    if (seen && pen.foreground != pen_.foreground) {
        AddColour(params, pen.foreground, false);
        pen_.foreground = pen.foreground;
    }
    if (pen.background != pen_.background) {
        AddColour(params, pen.background, true);
        pen_.background = pen.background;
    }
    // A blank cell shows no blinking, so its pen leaves the blink as it is.
    if (seen && pen.blink != pen_.blink) {
        params += params.empty() ? "" : ";";
        params += pen.blink ? "5" : "25";
        pen_.blink = pen.blink;
    }
    if (pen.underline != pen_.underline) {
        params += params.empty() ? "" : ";";
        params += pen.underline ? "4" : "24";
        pen_.underline = pen.underline;
    }
    // The parameters cannot be empty here, since a pen that differs in nothing has returned above;
    // an empty list would reset the whole pen.
    out_ += "\x1b[" + params + "m";
}

size_t FrameWriter::PutCost(char32_t character) const {
    if (utf8_) return pc::Utf8(character).size();
    const bool lineDrawing = narrow_.Glyph(character).lineDrawing;
    // A change of set adds its 3 bytes to the character's one; both selecting sequences are
    // equally long.
    return charsetKnown_ && lineDrawing == lineDrawing_ ? 1 : 1 + AsciiSet.size();
}

void FrameWriter::Put(char32_t character, int lastColumn) {
    if (utf8_) {
        out_ += pc::Utf8(character);
    } else {
        const NarrowGlyph glyph = narrow_.Glyph(character);
        if (!charsetKnown_ || glyph.lineDrawing != lineDrawing_)
            out_ += glyph.lineDrawing ? LineDrawingSet : AsciiSet;
        charsetKnown_ = true;
        lineDrawing_ = glyph.lineDrawing;
        out_ += glyph.byte;
    }
    // Once the cursor is unknown, the next move is an absolute one and the column counted below is
    // not used for it.
    if (column_ >= lastColumn) cursorKnown_ = false;  // terminals differ at the margin
    ++column_;
}

}  // namespace hosts::terminal
