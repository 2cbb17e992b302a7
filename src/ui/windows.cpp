// The window stack: opening saves the cells under a window, closing gives them back.
#include "ui/windows.h"

#include <new>

#include "display/console.h"

namespace ui {

namespace {

void UseWholeScreen() {
    display::SetWindow(1, 1, display::ScreenColumns(), display::ScreenRows());
}

// A plain window's interior is all of it.
void UseInterior(const WindowRecord& window) {
    const int inset = window.framed ? 1 : 0;
    display::SetWindow(uint8_t(window.left + inset), uint8_t(window.top + inset),
                       uint8_t(window.right - inset), uint8_t(window.bottom - inset));
}

// The frame and title of a window from its own record, with the console window on the whole
// screen; TextAttribute is put back afterwards.
void DrawFrameAndTitle(const WindowRecord& window) {
    if (!window.framed) return;
    uint8_t& attribute = display::TextAttribute();
    const uint8_t remembered = attribute;
    attribute = window.frameAttribute;
    DrawFrame(window.left, window.top, window.right, window.bottom, window.style);
    if (!window.title.empty()) {
        const int column = (window.left + window.right - int(window.title.size())) / 2 + 1;
        // A title too long to centre leaves the cursor where it is, as MoveCursor refuses it.
        display::MoveCursor(uint8_t(column > 0 ? column : 0), window.top);
        attribute = window.savedTitleAttribute;
        display::WriteText(window.title);
    }
    attribute = remembered;
}

int CellCount(const WindowRecord& window) {
    return (window.right - window.left + 1) * (window.bottom - window.top + 1);
}

void SaveCells(WindowRecord& window) {
    display::Cell* cell = window.cells.get();
    for (uint8_t y = window.top; y <= window.bottom; ++y)
        for (uint8_t x = window.left; x <= window.right; ++x) *cell++ = display::ReadCell(x, y);
}

void RestoreCells(const WindowRecord& window) {
    const display::Cell* cell = window.cells.get();
    for (uint8_t y = window.top; y <= window.bottom; ++y)
        for (uint8_t x = window.left; x <= window.right; ++x) display::WriteCell(x, y, *cell++);
}

// A frame needs two columns and two rows at least; a plain window one cell.
bool FitsOnScreen(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed) {
    const int least = framed ? 1 : 0;
    return x1 >= 1 && y1 >= 1 && x2 - x1 >= least && y2 - y1 >= least &&
           x2 <= display::ScreenColumns() && y2 <= display::ScreenRows();
}

// Everything the record needs is had before the screen is touched, so a failure changes nothing.
std::unique_ptr<WindowRecord> MakeRecord(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2,
                                         uint8_t style, WindowTitle title, bool framed) {
    try {
        std::unique_ptr<WindowRecord> window(
            new WindowRecord{.left = x1,
                             .top = y1,
                             .right = x2,
                             .bottom = y2,
                             .frameAttribute = display::TextAttribute(),
                             .savedTitleAttribute = title.attribute,
                             .style = style,
                             .framed = framed,
                             .title = std::string(title.text.substr(0, MaxTitleLength))});
        window->cells = std::make_unique<display::Cell[]>(size_t(CellCount(*window)));
        return window;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool Open(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t style, WindowTitle title,
          bool framed) {
    std::unique_ptr<WindowRecord> window;
    if (FitsOnScreen(x1, y1, x2, y2, framed))
        window = MakeRecord(x1, y1, x2, y2, style, title, framed);
    if (!window) {
        ++toolkit.refusedOpens;
        return false;
    }
    SaveCells(*window);
    window->refusedOpensBelow = toolkit.refusedOpens;
    toolkit.refusedOpens = 0;
    window->below = std::move(toolkit.topWindow);
    toolkit.topWindow = std::move(window);
    ++toolkit.openWindowCount;

    const WindowRecord& opened = *toolkit.topWindow;
    display::SetWindow(x1, y1, x2, y2);
    display::ClearWindow();
    UseWholeScreen();
    DrawFrameAndTitle(opened);
    UseInterior(opened);
    return true;
}

}  // namespace

void InitWindowToolkit() {
    display::InitScreen();
    toolkit = ToolkitState{};
}

bool OpenWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t style, WindowTitle title) {
    return Open(x1, y1, x2, y2, style, title, true);
}

bool OpenPlainWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
    return Open(x1, y1, x2, y2, 0, {}, false);
}

uint8_t CloseWindow() {
    if (toolkit.refusedOpens > 0) {
        --toolkit.refusedOpens;
        return toolkit.openWindowCount;
    }
    if (!toolkit.topWindow) return 0;
    UseWholeScreen();
    std::unique_ptr<WindowRecord> closing = std::move(toolkit.topWindow);
    RestoreCells(*closing);
    toolkit.topWindow = std::move(closing->below);
    toolkit.refusedOpens = closing->refusedOpensBelow;
    --toolkit.openWindowCount;
    closing.reset();

    if (const WindowRecord* window = toolkit.topWindow.get()) {
        DrawFrameAndTitle(*window);
        UseInterior(*window);
    }
    return toolkit.openWindowCount;
}

}  // namespace ui
