// The keyboard help, the about box (followed by the high-score table) and the exit confirmation.
// The caller switches the keyboard capture off around them and writes its status line back.
#pragma once

namespace screens {

void ShowKeyboardHelp();
void ShowAboutBox();
// Sets exitRequested when the player answers Y; leaves it on N.
void ConfirmExit(bool& exitRequested);

}  // namespace screens
