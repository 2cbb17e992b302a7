// The main routine: loads the scores, plays the title, asks the setup questions, runs the game
// loop, and puts the machine back with the closing lines on a cleared 80x25 screen.
#pragma once

#include "pc/types.h"

namespace game {

struct ProgramState {
    pc::FarPointer tickChainVector;  // INT 1Ch as it stood before the game loop started
};
extern ProgramState program;

// Runs once, from ProgramEntry.
void RunProgram();

}  // namespace game
