#include "game/program.h"

#include "display/console.h"
#include "display/screen.h"
#include "game/run_program.h"

namespace game {

int ProgramEntry() {
    display::InitConsole();
    display::InitScreen();
    RunProgram();
    return 0;
}

}  // namespace game
