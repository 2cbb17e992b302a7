#include "app/start_host.h"

#include "app/window_module.h"
#include "hosts/headless/headless_host.h"
#include "hosts/terminal/terminal_host.h"

namespace app {

StartedHost StartHost(const CommandLine& line) {
    StartedHost started;
    const bool windowHostInstalled = !FindWindowModule().empty();
    switch (ChooseHost(line.host, DisplayAvailable(), windowHostInstalled)) {
        case HostKind::Headless: {
            hosts::headless::LoadedScript loaded;
            started.failureStatus = 2;
            if (hosts::headless::LoadScript(line.scriptPath, loaded, started.error))
                started.host = std::make_unique<hosts::headless::HeadlessHost>(
                    std::move(loaded.script), loaded.name, hosts::headless::StreamSink(stdout),
                    hosts::headless::StreamSink(stderr));
            break;
        }
        case HostKind::Window:
            started.host = OpenWindowModule(started.error);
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
