#include "hosts/terminal/terminal_traits.h"

#include <cctype>
#include <cstdlib>

namespace hosts::terminal {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The codeset of the locale as the C library chooses it: LC_ALL, else LC_CTYPE, else LANG; the
// part after the dot ("ISO-8859-1" of "de_DE.ISO-8859-1@euro"), empty for none (the C locale).
std::string LocaleCodeset(const std::function<std::string(const char*)>& environment) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (locale.empty()) locale = environment(name);
    const size_t dot = locale.find('.');
    if (dot == std::string::npos) return "";
    return locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
}

bool IsUtf8(const std::string& codeset) {
    std::string name;
    for (char c : codeset)
        if (c != '-' && c != '_') name += char(std::tolower(static_cast<unsigned char>(c)));
    return name == "utf8";
}

}  // namespace

TerminalTraits TraitsFromEnvironment(const std::function<std::string(const char*)>& environment) {
    TerminalTraits traits;
    traits.codeset = LocaleCodeset(environment);
    traits.utf8 = IsUtf8(traits.codeset);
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
