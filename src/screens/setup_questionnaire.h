// The setup questions asked before the first game and again from the game's setup key.
#pragma once

namespace screens {

// Asks every question and writes the answers into engine::gameSettings; the screen size only on
// the first run.
void RunSetupQuestionnaire();

}  // namespace screens
