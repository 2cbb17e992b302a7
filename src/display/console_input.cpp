// The BIOS keyboard as the dialogs read it, and line input with its echo.
#include <string>

#include "display/console.h"
#include "display/screen_memory.h"
#include "pc/machine.h"

namespace display {
namespace {

constexpr uint8_t Backspace = 8, Enter = 13, CtrlBackspace = 127;
// As a DOS line input: a line holds up to 255 characters, whatever the caller keeps of it.
constexpr size_t LongestLine = 255;

bool Printable(uint8_t character) {
    return character >= ' ' && character != CtrlBackspace;
}

// Takes back the last echoed character, also across a row that the echo wrapped onto.
void EraseLastEcho() {
    ScreenPosition p = BiosCursor();
    if (p.column > console.windowLeft) {
        --p.column;
    } else if (p.row > console.windowTop) {
        p.column = console.windowRight;
        --p.row;
    }
    PutCellAt(CellOffset(p.column, p.row), {' ', console.textAttribute});
    SetBiosCursor(p);
}

}  // namespace

uint8_t WaitForKey() {
    if (console.pendingScanCode) {
        const uint8_t scanCode = console.pendingScanCode;
        console.pendingScanCode = 0;
        return scanCode;
    }
    pc::Registers regs;
    regs.set_ah(0x00);
    pc::Int16(regs);
    if (regs.al() == 0) console.pendingScanCode = regs.ah();
    return regs.al();
}

bool KeyWaiting() {
    if (console.pendingScanCode) return true;
    pc::Registers regs;
    regs.set_ah(0x01);
    pc::Int16(regs);
    return !regs.zero;
}

std::string ReadLineText(uint8_t max) {
    std::string line;
    for (;;) {
        const uint8_t key = WaitForKey();
        if (key == 0) {
            WaitForKey();  // an extended key's scan code: no character for the line
        } else if (key == Enter) {
            break;
        } else if (key == Backspace) {
            if (!line.empty()) {
                line.pop_back();
                EraseLastEcho();
            }
        } else if (Printable(key) && line.size() < LongestLine) {
            line.push_back(char(key));
            WriteText(std::string_view(&line.back(), 1));
        }
    }
    WriteLineEnd();
    return line.substr(0, max);
}

}  // namespace display
