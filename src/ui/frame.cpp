// Window frames drawn straight into the screen cells.
#include "display/console.h"
#include "ui/windows.h"

namespace ui {

// Row n holds style n + 1. The number of rows is also the highest style DrawFrame accepts, so a
// row added here becomes usable without another change.
const std::array<std::array<uint8_t, 8>, 3> FrameChars = {{
    {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},  // single line
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},  // double line
    {0x98, 0x96, 0x99, 0x95, 0x95, 0x9A, 0x96, 0x9B},
}};

// The corners may come in either order. At least one column must lie between the sides, while two
// adjacent rows are enough: columns 5 to 7 pass, 5 to 6 are refused. The interior is left as it
// is.
void DrawFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t style) {
    if (x1 >= x2) std::swap(x1, x2);
    if (y1 >= y2) std::swap(y1, y2);
    // Style 0 has no characters; it is refused like an unknown style.
    if (x2 - 2 < x1 || y2 - 1 < y1 || style < 1 || style > FrameChars.size()) {
        display::WriteText("Bad parameter(s)");
        display::WriteLineEnd();
        return;
    }
    const std::array<uint8_t, 8>& chars = FrameChars[style - 1];
    const uint8_t attribute = display::TextAttribute();
    auto put = [attribute](int x, int y, uint8_t character) {
        display::WriteCell(uint8_t(x), uint8_t(y), {character, attribute});
    };
    put(x1, y1, chars[TopLeft]);
    for (int x = x1 + 1; x <= x2 - 1; ++x) put(x, y1, chars[TopEdge]);
    put(x2, y1, chars[TopRight]);
    // With adjacent rows this loop does not run, and the frame is its top and bottom alone.
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        put(x1, y, chars[LeftEdge]);
        put(x2, y, chars[RightEdge]);
    }
    put(x1, y2, chars[BottomLeft]);
    for (int x = x1 + 1; x <= x2 - 1; ++x) put(x, y2, chars[BottomEdge]);
    put(x2, y2, chars[BottomRight]);
}

}  // namespace ui
