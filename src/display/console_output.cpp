// Text and number output at the console cursor: wrapping at the window's right edge and
// scrolling at its bottom.
#include <algorithm>
#include <string>

#include "display/console.h"
#include "display/screen_memory.h"

namespace display {
namespace {

constexpr uint8_t Bell = 7, Backspace = 8, LineFeed = 10, CarriageReturn = 13;
constexpr unsigned BellHz = 750;
constexpr uint16_t BellMs = 50;

// The cursor as a starting point for output; one left outside the window by a direct BIOS call
// is brought to the nearest window cell, so that output never runs outside the window.
ScreenPosition OutputPosition() {
    ScreenPosition p = BiosCursor();
    p.column = std::clamp<int>(p.column, console.windowLeft, console.windowRight);
    p.row = std::clamp<int>(p.row, console.windowTop, console.windowBottom);
    return p;
}

// Moves the window's rows up by one; the new bottom row is blank in the text attribute.
void ScrollWindowUp() {
    for (int row = console.windowTop; row < console.windowBottom; ++row)
        for (int column = console.windowLeft; column <= console.windowRight; ++column)
            PutCellAt(CellOffset(column, row), CellAt(CellOffset(column, row + 1)));
    for (int column = console.windowLeft; column <= console.windowRight; ++column)
        PutCellAt(CellOffset(column, console.windowBottom), {' ', console.textAttribute});
}

void NextRow(ScreenPosition& p) {
    if (p.row < console.windowBottom)
        ++p.row;
    else
        ScrollWindowUp();
}

void Beep() {
    ToneOn(BellHz);
    DelayMs(BellMs);
    ToneOff();
}

}  // namespace

void WriteText(std::string_view text) {
    ScreenPosition p = OutputPosition();
    for (const char c : text) {
        const uint8_t code = uint8_t(c);
        switch (code) {
            case Bell:
                SetBiosCursor(p);
                Beep();
                break;
            case Backspace:
                if (p.column > console.windowLeft) --p.column;
                break;
            case LineFeed:
                NextRow(p);
                break;
            case CarriageReturn:
                p.column = console.windowLeft;
                break;
            default:
                PutCellAt(CellOffset(p.column, p.row), {code, console.textAttribute});
                if (++p.column > console.windowRight) {
                    p.column = console.windowLeft;
                    NextRow(p);
                }
                break;
        }
    }
    SetBiosCursor(p);
}

void WriteNumber(int32_t value, uint8_t width) {
    const std::string digits = std::to_string(value);
    // Right-aligned in width; a wider number is written whole.
    if (digits.size() < width) WriteText(std::string(width - digits.size(), ' '));
    WriteText(digits);
}

void WriteLineEnd() {
    WriteText("\r\n");
}

}  // namespace display
