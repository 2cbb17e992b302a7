// Framed windows that nest and give back the screen under them, and the text cursor's shapes.
// Every dialog opens its window here and closes it in the same dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/toolkit_state.h"

namespace ui {

constexpr size_t MaxTitleLength = 80;

// The frame characters of styles 1 to 3, in the order top-left corner, top edge, top-right
// corner, left edge, right edge, bottom-left corner, bottom edge, bottom-right corner.
enum FramePart {
    TopLeft,
    TopEdge,
    TopRight,
    LeftEdge,
    RightEdge,
    BottomLeft,
    BottomEdge,
    BottomRight
};
extern const std::array<std::array<uint8_t, 8>, 3> FrameChars;

// Start-up, once: finds the display (colour or monochrome), no window open.
void InitWindowToolkit();

// A frame with corners (x1, y1) and (x2, y2), screen columns and rows in either order, drawn
// into the screen cells in TextAttribute. Too small a frame or a style other than 1..3 writes
// "Bad parameter(s)" at the console cursor instead.
void DrawFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t style);

// The title on a window's top edge (up to MaxTitleLength characters kept), in its own attribute.
struct WindowTitle {
    std::string_view text;  // empty for none
    uint8_t attribute = 7;
};

// Saves the screen under the rectangle (x1, y1)-(x2, y2), frame included, clears it, draws the
// frame in TextAttribute with the title centred on its top edge, and makes the interior the
// console window with the cursor at its top-left. Corners out of order or off the screen, or no
// memory for the record, leave everything as it was and return false; the matching CloseWindow
// then does nothing, so the dialog goes on without its window. Dialogs open theirs through
// ui::Dialog (dialog.h).
bool OpenWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t style,
                WindowTitle title = {});

// A window without a frame or title, from one cell up (the menu bar): saves and clears the
// rectangle and makes all of it the console window. CloseWindow gives it back like any other.
bool OpenPlainWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);

// Closes the top window: gives back the cells under it, draws the window below again in its own
// attributes and makes its interior the console window. Returns the number of windows still open;
// with none open it does nothing and returns 0.
uint8_t CloseWindow();

void HideCursor();
void ShowCursor();

}  // namespace ui
