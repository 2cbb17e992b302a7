#include "app/run_on_host.h"

#include <cstdlib>

#include "game/program.h"
#include "pc/machine.h"

namespace app {

int RunOnHost(pc::Host& host) {
    pc::PowerOn(host);
    // A display library that gives up ends the process with exit(): the results are saved first.
    std::atexit(pc::RunExitHandlers);
    // The host learns where the screen is at once, so that a dump due before the first frame
    // reads the machine's own text memory.
    host.Present(pc::Video());
    const int exitCode = game::ProgramEntry();
    // The screen the program leaves is what the host shows, and what the script's last dumps read.
    host.Present(pc::Video());
    return host.Finish(exitCode);
}

}  // namespace app
