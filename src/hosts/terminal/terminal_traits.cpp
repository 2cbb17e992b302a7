#include "hosts/terminal/terminal_traits.h"

#include <cstdlib>

namespace hosts::terminal {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TerminalTraits TraitsFromEnvironment(const std::function<std::string(const char*)>& environment) {
    TerminalTraits traits;
    const std::string term = environment("TERM"), colorTerm = environment("COLORTERM");
    const std::string program = environment("TERM_PROGRAM");
    traits.linuxConsole = term == "linux";
    if (traits.linuxConsole) return traits;  // its colours are the 16 of the VGA's text mode anyway
    bool trueColour = Contains(colorTerm, "truecolor") || Contains(colorTerm, "24bit");
    // Terminals known to take 24-bit colour, whether or not they say so in COLORTERM.
    for (const char* name :
         {"kitty", "alacritty", "foot", "wezterm", "ghostty", "iterm", "-direct"})
        trueColour = trueColour || Contains(term, name);
    for (const char* name : {"iTerm.app", "WezTerm", "ghostty", "vscode"})
        trueColour = trueColour || program == name;
    trueColour =
        trueColour || !environment("WT_SESSION").empty() || !environment("KONSOLE_VERSION").empty();
    const std::string vte = environment("VTE_VERSION");
    trueColour = trueColour || (!vte.empty() && std::atoi(vte.c_str()) >= 3600);
    if (trueColour) traits.depth = ColourDepth::TrueColour;
    return traits;
}

}  // namespace hosts::terminal
