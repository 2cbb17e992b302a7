// What the environment says of the terminal before any query: whether it takes 24-bit colour,
// whether it is the Linux console (no alternate screen, no cursor shapes), and whether the
// locale's characters are UTF-8.
#pragma once

#include <functional>
#include <string>

#include "hosts/terminal/colour_map.h"

namespace hosts::terminal {

struct TerminalTraits {
    ColourDepth depth = ColourDepth::Ansi16;
    bool linuxConsole = false;
    bool utf8 = true;
};

// `environment` gives a variable's value, empty when it is not set.
TerminalTraits TraitsFromEnvironment(const std::function<std::string(const char*)>& environment);

}  // namespace hosts::terminal
