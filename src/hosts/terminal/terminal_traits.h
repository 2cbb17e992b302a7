// What the environment says of the terminal before any query: whether it takes 24-bit colour,
// whether it is the Linux console (no alternate screen, no cursor shapes), and the locale's
// codeset: UTF-8 or another.
#pragma once

#include <functional>
#include <string>

#include "hosts/terminal/colour_map.h"

namespace hosts::terminal {

struct TerminalTraits {
    ColourDepth depth = ColourDepth::Ansi16;
    bool linuxConsole = false;
    std::string codeset;  // as the locale names it ("ISO-8859-1"), empty for none
    bool utf8 = true;
};

// `environment` gives a variable's value, empty when it is not set.
TerminalTraits TraitsFromEnvironment(const std::function<std::string(const char*)>& environment);

}  // namespace hosts::terminal
