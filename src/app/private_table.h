// A high-score file of the run's own, for a replay and for a script that gives its own table:
// written into a private temporary folder and named to the program by BLOXEN_HI3, so that the
// program shows that table, saves into it, and never writes the player's own. The folder goes
// when the process ends, or when a later run makes its own, if the process could not remove it
// (app/private_folder.h).
#pragma once

#include <string>

#include "scores/high_score_table.h"

namespace app {

// False with the reason when the folder or the file cannot be made.
bool UsePrivateTable(const scores::HighScoreTable& table, std::string& error);

}  // namespace app
