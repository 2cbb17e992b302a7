// The exit confirmation: one question, answered with Y or N.
#include "display/console.h"
#include "display/screen.h"
#include "screens/information_screens.h"
#include "screens/key_answers.h"
#include "ui/dialog.h"
#include "ui/windows.h"

namespace screens {

void ConfirmExit(bool& exitRequested) {
    uint8_t answer;
    {
        const ui::Dialog window(29, 11, 52, 13, ui::StandardDialogLook(" Exit BLOXEN! "));
        // The cursor waits behind the question.
        ui::ShowCursor();
        display::WriteText(" Are you sure (y/n)?");
        display::StatusLine("Y-Yes, I want to exit now.  N-No, I still want to play BLOXEN!");
        answer = AskYesNo();
    }
    if (answer == 'Y') exitRequested = true;
    ui::HideCursor();
}

}  // namespace screens
