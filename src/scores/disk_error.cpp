#include "scores/disk_error.h"

#include "display/console.h"
#include "ui/windows.h"

namespace scores {

namespace {
constexpr uint8_t EnterKey = 13, EscapeKey = 27;
}  // namespace

bool ShowDiskError(std::string_view message) {
    ui::toolkit.windowTitle = " ERROR! ";
    ui::OpenWindow(25, 10, 55, 13, 1);
    display::WriteText(message);
    display::WriteLineEnd();
    display::WriteText("ESC-Abort ENTER-Retry");
    // The second byte of an extended key counts as a character too, as with any BIOS read.
    uint8_t key = 0;
    do {
        key = display::WaitForKey();
    } while (key != EnterKey && key != EscapeKey);
    ui::CloseWindow();
    return key == EnterKey;
}

}  // namespace scores
