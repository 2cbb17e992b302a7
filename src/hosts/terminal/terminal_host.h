// The terminal host's factory, called by the command line; null with a one-line reason on failure.
#pragma once

#include <memory>
#include <string>

#include "pc/host.h"

namespace hosts::terminal {

std::unique_ptr<pc::Host> MakeTerminalHost(std::string& error);

}  // namespace hosts::terminal
