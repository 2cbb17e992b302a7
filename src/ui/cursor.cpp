// The text cursor's two shapes, through the video BIOS.
#include "pc/machine.h"
#include "ui/windows.h"

namespace ui {

namespace {

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
    pc::Registers regs;
    regs.set_ah(0x01);
    regs.set_ch(startLine);
    regs.set_cl(endLine);
    pc::Int10(regs);
}

}  // namespace

// A start line below the end line shows no cursor.
void HideCursor() {
    SetCursorShape(0x14, 0);
}
void ShowCursor() {
    SetCursorShape(12, 13);
}

}  // namespace ui
