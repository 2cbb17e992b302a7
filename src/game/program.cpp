#include "game/program.h"

#include "display/console.h"
#include "game/run_program.h"
#include "input/keyboard_driver.h"
#include "ui/windows.h"

namespace game {

int ProgramEntry() {
    display::InitConsole();
    ui::InitWindowToolkit();
    // The title sequence needs no start-up of its own.
    input::InitKeyboardDriver();
    RunProgram();
    input::RestoreKeyboardVectors();
    return 0;
}

}  // namespace game
