// The console's window, cursor and attribute, and the text modes.
#include "display/console.h"

#include "display/screen_memory.h"
#include "pc/layout.h"
#include "pc/machine.h"

namespace display {

ConsoleState console{};

namespace {

constexpr uint8_t NormalAttribute = 7;
constexpr uint8_t Columns = 80;

void WholeScreenWindow() {
    console.windowLeft = 1;
    console.windowTop = 1;
    console.windowRight = Columns;
    console.windowBottom = BiosRows();
}

// Takes window-relative coordinates, so the limits are the window's width and height: a window
// over columns 10 to 30 accepts x from 1 to 21.
bool InsideWindow(int x, int y) {
    return x >= 1 && y >= 1 && x <= console.windowRight - console.windowLeft + 1 &&
           y <= console.windowBottom - console.windowTop + 1;
}

void FillRow(int row, int fromColumn, int toColumn) {
    for (int column = fromColumn; column <= toColumn; ++column)
        PutCellAt(CellOffset(column, row), {' ', console.textAttribute});
}

}  // namespace

void InitConsole() {
    const uint8_t biosMode = pc::ReadByte(pc::BiosDataSegment, pc::VideoModeByte);
    // Above 25 rows the Font8x8 bit is added, 3 becoming 259, because ScreenRows tells 50 rows
    // from 25 by lastMode alone.
    console.lastMode = uint16_t(biosMode + (BiosRows() > 25 ? Font8x8 : 0));
    WholeScreenWindow();
    console.textAttribute = NormalAttribute;
    console.pendingScanCode = 0;
    console.delayCountPerMs = DelayCountPerMs(pc::CountDelayLoopPassesOfOneTick());
}

void SetTextMode(uint16_t mode) {
    pc::Registers regs;
    regs.set_ah(0x00);
    // The cast drops the Font8x8 flag, which the BIOS mode number has no room for: 259 is sent as
    // 3.
    regs.set_al(uint8_t(mode));
    pc::Int10(regs);
    if (mode & Font8x8) {
        // The 8x8 font gives 50 rows on a VGA; older adapters ignore the call and stay at 25.
        pc::Registers font;
        font.ax = 0x1112;
        font.set_bl(0);
        pc::Int10(font);
    }
    console.lastMode = mode;
    // Must follow the font call, since the window's bottom is taken from the row count the BIOS
    // holds at this moment.
    WholeScreenWindow();
    SetBiosCursor({1, 1});
}

void SetWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
    // A rejected rectangle leaves the previous window and the cursor as they were.
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > Columns || y2 > BiosRows()) return;
    console.windowLeft = x1;
    console.windowTop = y1;
    console.windowRight = x2;
    console.windowBottom = y2;
    SetBiosCursor({x1, y1});
}

void ClearWindow() {
    for (int row = console.windowTop; row <= console.windowBottom; ++row)
        FillRow(row, console.windowLeft, console.windowRight);
    SetBiosCursor({console.windowLeft, console.windowTop});
}

void ClearToLineEnd() {
    const ScreenPosition cursor = BiosCursor();
    FillRow(cursor.row, cursor.column, console.windowRight);
}

void MoveCursorInWindow(int x, int y) {
    // WriteAt reaches this when its text ends in column 80: it asks for column 81, and the cursor
    // then stays where it was.
    if (!InsideWindow(x, y)) return;
    SetBiosCursor({console.windowLeft + x - 1, console.windowTop + y - 1});
}

void MoveCursor(uint8_t x, uint8_t y) {
    MoveCursorInWindow(x, y);
}

uint8_t CursorColumn() {
    return uint8_t(BiosCursor().column - console.windowLeft + 1);
}
uint8_t CursorRow() {
    return uint8_t(BiosCursor().row - console.windowTop + 1);
}

uint8_t& TextAttribute() {
    return console.textAttribute;
}

void SetTextColour(uint8_t colour) {
    // Only the low four bits change, so the background survives: 0x70 with colour 4 becomes 0x74.
    console.textAttribute = uint8_t((console.textAttribute & 0xF0) | (colour & 0x0F));
}

}  // namespace display
