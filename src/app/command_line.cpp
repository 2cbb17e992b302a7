#include "app/command_line.h"

#include <cstdlib>

#include "engine/program_version.h"

namespace app {
namespace {

CommandLine Error(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    bool chosen = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (chosen)
            return Error("one option at a time, but \"" + std::string(argument) + "\" follows");
        chosen = true;
        if (argument == "--window") {
            line.host = HostChoice::Window;
        } else if (argument == "--terminal") {
            line.host = HostChoice::Terminal;
        } else if (argument == "--help") {
            line.action = CommandLine::Action::Help;
        } else if (argument == "--version") {
            line.action = CommandLine::Action::Version;
        } else if (argument == "--script") {
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                return Error("--script needs a FILE (\"-\" for standard input)");
            line.host = HostChoice::Script;
            line.scriptPath = arguments[++i];
        } else {
            return Error("unknown argument \"" + std::string(argument) + "\"");
        }
    }
    return line;
}

HostKind ChooseHost(HostChoice choice, bool displayAvailable, bool windowHostInstalled) {
    switch (choice) {
        case HostChoice::Window:
            return HostKind::Window;
        case HostChoice::Terminal:
            return HostKind::Terminal;
        case HostChoice::Script:
            return HostKind::Headless;
        case HostChoice::Automatic:
            break;
    }
    return displayAvailable && windowHostInstalled ? HostKind::Window : HostKind::Terminal;
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::string Usage(std::string_view programName) {
    const std::string name(programName);
    return "usage: " + name +
           " [--window | --terminal | --script FILE | --help | --version]\n"
           "  (no option)     play in a window where there is a display, else in the terminal\n"
           "  --window        play in a window\n"
           "  --terminal      play in this terminal: at least 80x24 for the 25-row screen,\n"
           "                  80x49 for the 50-row one\n"
           "  --script FILE   run headless, driven by the key script FILE (\"-\": standard "
           "input);\n"
           "                  dumps go to standard output\n"
           "  --help          show this help\n"
           "  --version       show the version\n"
           "The high scores are kept in BLOXEN.HI3 beside the program file where that may be\n"
           "written, else in $XDG_DATA_HOME/bloxen/ (by default ~/.local/share/bloxen/);\n"
           "BLOXEN_HI3=PATH names the file.\n";
}

std::string VersionLine() {
    return "BLOXEN! version " + std::string(engine::ProgramVersion);
}

}  // namespace app
