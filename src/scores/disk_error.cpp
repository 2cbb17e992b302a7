#include "scores/disk_error.h"

#include "display/console.h"
#include "ui/dialog.h"

namespace scores {

namespace {
constexpr uint8_t EnterKey = 13, EscapeKey = 27;
}  // namespace

bool ShowDiskError(std::string_view message) {
    // The window sets no colours of its own.
    const ui::Dialog window(25, 10, 55, 13,
                            {" ERROR! ", ui::PlainTitleAttribute, display::TextAttribute()});
    display::WriteText(message);
    display::WriteLineEnd();
    display::WriteText("ESC-Abort ENTER-Retry");
    // The second byte of an extended key counts as a character too, as with any BIOS read.
    uint8_t key = 0;
    do {
        key = display::WaitForKey();
    } while (key != EnterKey && key != EscapeKey);
    return key == EnterKey;
}

}  // namespace scores
