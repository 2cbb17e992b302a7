#include "app/start_host.h"

#include "hosts/headless/headless_host.h"
#include "hosts/terminal/terminal_host.h"
#ifdef BLOXEN_HAVE_WINDOW_HOST
#include "hosts/sdl/window_host.h"
#endif

namespace app {
namespace {

#ifdef BLOXEN_HAVE_WINDOW_HOST
constexpr bool WindowHostBuilt = true;
#else
constexpr bool WindowHostBuilt = false;
#endif

std::unique_ptr<pc::Host> StartWindow([[maybe_unused]] std::string& error) {
#ifdef BLOXEN_HAVE_WINDOW_HOST
    return hosts::sdl::MakeWindowHost(error);
#else
    error = "this program was built without the window host";
    return nullptr;
#endif
}

}  // namespace

StartedHost StartHost(const CommandLine& line) {
    StartedHost started;
    switch (ChooseHost(line.host, DisplayAvailable(), WindowHostBuilt)) {
        case HostKind::Headless:
            started.host = hosts::headless::MakeHeadlessHost(line.scriptPath, started.error);
            started.failureStatus = 2;
            break;
        case HostKind::Window:
            started.host = StartWindow(started.error);
            // Unasked for, a window that cannot open (a stale DISPLAY, say) gives way to the
            // terminal.
            if (!started.host && line.host == HostChoice::Automatic) {
                started.error.clear();
                started.host = hosts::terminal::MakeTerminalHost(started.error);
            }
            break;
        case HostKind::Terminal:
            started.host = hosts::terminal::MakeTerminalHost(started.error);
            break;
    }
    return started;
}

}  // namespace app
