// Starts the host that the command line chose, before the machine is powered on.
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

StartedHost StartHost(const CommandLine& line);

}  // namespace app
