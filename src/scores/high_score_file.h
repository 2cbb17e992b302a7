// The high-score file BLOXEN.HI3 beside the program: ten results of each of the nine modes in
// one 2400-byte record, read once at start-up and written once when the game loop ends.
#pragma once

namespace scores {

// Fills the table from the file; a missing or damaged file gives defaults without a word.
void LoadHighScores();
// Writes the table back, with an error window offering retry or give-up. The caller switches the
// keyboard capture off first; never loses the file that was there when the save fails.
void SaveHighScores();

}  // namespace scores
