// What the console and the screen writes share inside this folder: where a cell lies in the
// screen memory, the BIOS cursor and the number of rows the BIOS shows.
#pragma once

#include <cstdint>

#include "display/screen.h"

namespace display {

// A position on the whole screen, 1-based; int so that sums past 255 are not wrapped.
struct ScreenPosition {
    int column, row;
};

// The screen memory's segment by the BIOS word at 0040:0063: 0xB000 when it names the
// monochrome CRT controller (0x3B4), else 0xB800.
uint16_t SegmentOfBiosDisplay();

// The byte offset of a cell in the screen memory. It wraps at 64 KiB as a real-mode offset does,
// so that no position, however far off the screen, leaves the screen segment.
uint16_t CellOffset(int column, int row);
void PutCellAt(uint16_t offset, Cell cell);
Cell CellAt(uint16_t offset);

// The BIOS cursor of page 0.
ScreenPosition BiosCursor();
void SetBiosCursor(ScreenPosition position);

// Rows of the current mode as the BIOS counts them (0040:0084 holds rows - 1).
uint8_t BiosRows();

// Moves the cursor to window position (x, y) unless that lies outside the window.
void MoveCursorInWindow(int x, int y);

}  // namespace display
