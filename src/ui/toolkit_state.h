// The window toolkit's state: the stack of open windows and what the OK button's keyboard handler
// last saw. One instance, zero at start, so a test can reset it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/screen.h"

namespace ui {

// One open window: its corners (frame included, screen columns and rows), the attributes, frame
// and title it was opened with, the window under it and the screen cells it covers.
struct WindowRecord {
    uint8_t left, top, right, bottom;
    uint8_t frameAttribute;
    uint8_t savedTitleAttribute;
    uint8_t style;
    bool framed;  // false for a plain window (the menu bar), whose interior is all of it
    std::string title;
    std::unique_ptr<WindowRecord> below{};
    std::unique_ptr<display::Cell[]> cells{};  // row after row from the top-left
    // Opens that were refused while this window was on top, before it was opened; CloseWindow
    // owes them a close that does nothing once this window is gone.
    uint32_t refusedOpensBelow = 0;
};

struct ToolkitState {
    std::unique_ptr<WindowRecord> topWindow;
    uint8_t openWindowCount;
    // Opens refused (no memory for the record, impossible corners) since topWindow was opened:
    // their matching CloseWindow calls must leave topWindow alone.
    uint32_t refusedOpens;
    // Written by ButtonKeyHandler at interrupt time, read by OkButton while it waits.
    volatile uint8_t lastScanCode;
    volatile bool keyDown;
};
extern ToolkitState toolkit;

}  // namespace ui
