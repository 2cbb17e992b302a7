// A dialog's window: opened with its title and colours, closed when the dialog ends, giving back
// the screen under it. Every dialog of the program opens its window so.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// How a dialog's window looks.
struct DialogLook {
    std::string_view title;  // on the top edge of the frame; empty for none
    uint8_t titleAttribute;
    uint8_t textAttribute;  // the frame, the interior and the dialog's text
};

// The game's dialogs: black on light grey, the title yellow on a colour display and black on a
// monochrome one.
DialogLook StandardDialogLook(std::string_view title);

// The title attribute of a window whose dialog sets none of its own.
constexpr uint8_t PlainTitleAttribute = 7;

// Opens a style-1 window with corners (x1, y1) and (x2, y2) in `look`, its interior the console
// window and TextAttribute the look's text attribute; at the end of the dialog closes it, giving
// back the cells under it, and puts TextAttribute back as it was. A window that could not open
// (see OpenWindow) leaves the dialog to run on the screen as it is.
class Dialog {
  public:
    Dialog(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const DialogLook& look);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

  private:
    uint8_t attributeBefore_;
};

}  // namespace ui
