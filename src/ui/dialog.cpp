/*
 * Ties a window to the lifetime of an object: the constructor saves the text attribute and opens
 * the window, the destructor undoes both in reverse order.
 */
#include "ui/dialog.h"

#include "display/console.h"
#include "display/screen.h"
#include "ui/windows.h"

namespace ui {

namespace {
constexpr uint8_t DialogTextAttribute = 0x70;  // black on light grey
}  // namespace

DialogLook StandardDialogLook(std::string_view title) {
    return DialogLook{title, uint8_t(display::colourDisplay ? 0x7E : 0x70), DialogTextAttribute};
}

Dialog::Dialog(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const DialogLook& look)
    : attributeBefore_(display::TextAttribute()) {
    // Set before the window opens, because OpenWindow is passed an attribute for the title alone.
    display::TextAttribute() = look.textAttribute;
    OpenWindow(x1, y1, x2, y2, 1, WindowTitle{look.title, look.titleAttribute});
}

Dialog::~Dialog() {
    CloseWindow();
    display::TextAttribute() = attributeBefore_;
}

}  // namespace ui
