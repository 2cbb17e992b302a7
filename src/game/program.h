// The program's entry: brings the modules up in order, runs RunProgram, puts the machine back.
#pragma once

namespace game {

// Runs the whole program on the machine that pc::PowerOn built; returns the exit code (0).
int ProgramEntry();

}  // namespace game
