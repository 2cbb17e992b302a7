// Cells in the screen memory and the BIOS cursor.
#include "display/screen_memory.h"

#include "pc/layout.h"
#include "pc/machine.h"

namespace display {
namespace {

constexpr int BytesPerRow = 160;

// Before InitScreen has chosen, take the segment the BIOS word points to, so that an early write
// lands on the screen and not in the interrupt vector table at segment 0.
uint16_t Segment() {
    return screenSegment ? screenSegment : SegmentOfBiosDisplay();
}

}  // namespace

uint16_t CellOffset(int column, int row) {
    return uint16_t((row - 1) * BytesPerRow + (column - 1) * 2);
}

void PutCellAt(uint16_t offset, Cell cell) {
    pc::WriteByte(Segment(), offset, cell.character);
    pc::WriteByte(Segment(), uint16_t(offset + 1), cell.attribute);
}

Cell CellAt(uint16_t offset) {
    return {pc::ReadByte(Segment(), offset), pc::ReadByte(Segment(), uint16_t(offset + 1))};
}

ScreenPosition BiosCursor() {
    return {pc::ReadByte(pc::BiosDataSegment, pc::CursorPositionWord) + 1,
            pc::ReadByte(pc::BiosDataSegment, pc::CursorPositionWord + 1) + 1};
}

void SetBiosCursor(ScreenPosition position) {
    pc::Registers regs;
    regs.set_ah(0x02);
    regs.set_bh(0);  // page 0
    regs.set_dl(uint8_t(position.column - 1));
    regs.set_dh(uint8_t(position.row - 1));
    pc::Int10(regs);
}

uint8_t BiosRows() {
    return uint8_t(pc::ReadByte(pc::BiosDataSegment, pc::VideoRowsByte) + 1);
}

}  // namespace display
