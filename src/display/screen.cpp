// The screen memory as the drawing sees it: the direct string write, the status line, the screen
// size and single cells.
#include "display/screen.h"

#include "display/console.h"
#include "display/screen_memory.h"
#include "engine/settings.h"
#include "pc/layout.h"
#include "pc/machine.h"

namespace display {

bool colourDisplay = false;
uint16_t screenSegment = 0;

namespace {

constexpr uint8_t Columns = 80;
constexpr uint8_t StatusAttribute = 0x70;

bool BiosSaysColour() {
    return pc::ReadWord(pc::BiosDataSegment, pc::CrtBasePortWord) != pc::MonochromeCrtPort;
}

}  // namespace

uint16_t SegmentOfBiosDisplay() {
    return BiosSaysColour() ? pc::ColourTextSegment : pc::MonoTextSegment;
}

void InitScreen() {
    colourDisplay = BiosSaysColour();
    screenSegment = SegmentOfBiosDisplay();
}

void WriteAt(uint8_t x, uint8_t y, std::string_view text) {
    // Not clipped: past column 80 the text runs on into the next screen row.
    uint16_t offset = CellOffset(console.windowLeft + x - 1, console.windowTop + y - 1);
    for (const char c : text) {
        PutCellAt(offset, {uint8_t(c), console.textAttribute});
        offset = uint16_t(offset + 2);
    }
    MoveCursorInWindow(x + int(text.size()), y);
}

void StatusLine(std::string_view text) {
    for (uint8_t column = 1; column <= Columns; ++column) {
        const char c = column <= text.size() ? text[column - 1] : ' ';
        WriteCell(column, ScreenRows(), {uint8_t(c), StatusAttribute});
    }
}

uint8_t ScreenColumns() {
    return Columns;
}
uint8_t ScreenRows() {
    return console.lastMode > Font8x8 ? 50 : 25;
}

void SwitchColourOn() {
    engine::gameSettings.colourOn = true;
}

Cell ReadCell(uint8_t x, uint8_t y) {
    return CellAt(CellOffset(x, y));
}
void WriteCell(uint8_t x, uint8_t y, Cell cell) {
    PutCellAt(CellOffset(x, y), cell);
}

}  // namespace display
