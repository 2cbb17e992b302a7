// Starts the host that the command line chose, before the machine is powered on: a window, the
// terminal or a script, with a recording around it or a replay on it.
#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "pc/host.h"

namespace app {

struct StartedHost {
    std::unique_ptr<pc::Host> host;  // null when it could not start
    std::string error;               // then one line saying why
    int failureStatus = 1;           // 2 for a script that cannot be read or parsed
};

// `programName` goes into a recording's first line.
StartedHost StartHost(const CommandLine& line, std::string_view programName);

}  // namespace app
