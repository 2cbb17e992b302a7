// The window host's factory, which the command line calls; null with a one-line reason on failure.
#pragma once

#include <memory>
#include <string>

#include "pc/host.h"

namespace hosts::sdl {

std::unique_ptr<pc::Host> MakeWindowHost(std::string& error);

}  // namespace hosts::sdl
