// The exit confirmation: one question, answered with Y or N.
#include "display/console.h"
#include "display/screen.h"
#include "screens/dialog_looks.h"
#include "screens/information_screens.h"
#include "screens/key_answers.h"
#include "ui/windows.h"

namespace screens {

void ConfirmExit(bool& exitRequested) {
    ui::toolkit.windowTitle = " Exit BLOXEN! ";
    ui::toolkit.titleAttribute = ui::DialogTitleAttribute();
    display::TextAttribute() = DialogTextAttribute;
    ui::OpenWindow(29, 11, 52, 13, 1);
    ui::toolkit.windowTitle.clear();  // the frame shows it already
    ui::toolkit.titleAttribute = NormalAttribute;

    // The cursor waits behind the question.
    ui::ShowCursor();
    display::WriteText(" Are you sure (y/n)?");
    display::StatusLine("Y-Yes, I want to exit now.  N-No, I still want to play BLOXEN!");
    const uint8_t answer = AskYesNo();

    ui::CloseWindow();
    if (answer == 'Y') exitRequested = true;
    ui::HideCursor();
    display::TextAttribute() = NormalAttribute;
}

}  // namespace screens
