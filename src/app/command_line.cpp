/*
 * Turns the arguments into one CommandLine value, settles which kind of host that means, and
 * builds the usage and version texts. ParseCommandLine walks the arguments once and stops at the
 * first fault; it opens no file and prints nothing, so its caller acts on the result. A host left
 * Automatic there is decided by ChooseHost from the two facts passed to it. What an option may do
 * is spread over Known, TakesFile, GoTogether and the assignments in the parsing loop, so these
 * and the usage text change together.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <vector>

#include "engine/program_version.h"

namespace app {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool Known(std::string_view option) {
    for (const std::string_view known : {"--window", "--terminal", "--script", "--record",
                                         "--replay", "--help", "--version"})
        if (option == known) return true;
    return false;
}

bool TakesFile(std::string_view option) {
    return option == "--script" || option == "--record" || option == "--replay";
}

// Options that may stand together: a recording of any session, a replay in the window or the
// terminal; everything else alone.
bool GoTogether(std::string_view a, std::string_view b) {
    // Tried both ways round, since the arguments may give the two options in either order.
    const auto pair = [&](std::string_view x, std::string_view y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    for (const std::string_view host : {"--window", "--terminal", "--script"})
        if (pair("--record", host)) return true;
    // An option never pairs with itself, which is how a repeat is caught, and --record with
    // --replay is refused as well.
    return pair("--replay", "--window") || pair("--replay", "--terminal");
}

// Starts from a fresh CommandLine, so nothing parsed before the fault reaches the caller.
CommandLine Error(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    std::vector<std::string_view> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (!Known(option)) return Error("unknown argument " + Quoted(option));
        // A file's name follows, whatever it looks like.
        std::string_view file;
        if (TakesFile(option)) {
            // The bounds test must come before the look at the next argument. An empty name is
            // refused because StartHost takes an empty recordPath or replayPath to mean that the
            // option was not given.
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                return Error(std::string(option) + " needs a FILE" +
                             (option == "--script" ? " (\"-\" for standard input)" : ""));
            file = arguments[++i];
        }
        // Compared with each earlier option, not just the last: in `--record a --window
        // --terminal`, --terminal suits --record but is refused against --window.
        for (const std::string_view before : given)
            if (!GoTogether(before, option))
                return Error(before == option ? Quoted(option) + " is given twice"
                                              : Quoted(option) + " cannot go with " + Quoted(before));
        given.push_back(option);
        if (option == "--help") line.action = CommandLine::Action::Help;
        if (option == "--version") line.action = CommandLine::Action::Version;
        if (option == "--window") line.host = HostChoice::Window;
        if (option == "--terminal") line.host = HostChoice::Terminal;
        if (option == "--script") line.host = HostChoice::Script, line.scriptPath = file;
        if (option == "--record") line.recordPath = file;
        if (option == "--replay") line.replayPath = file;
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
    // Only Automatic gets here; an explicit choice has returned above without a look at either
    // flag.
    return displayAvailable && windowHostInstalled ? HostKind::Window : HostKind::Terminal;
}

bool DisplayAvailable() {
    // A variable that is set but empty counts as no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::string Usage(std::string_view programName) {
    const std::string name(programName);
    // Lines the later forms up under the first: 7 for "usage: " and 1 for the space after the
    // name, so 14 spaces for a six-letter name.
    const std::string indent(name.size() + 8, ' ');
    return "usage: " + name + " [--window | --terminal | --script FILE] [--record FILE]\n" +
           indent + "[--window | --terminal] --replay FILE\n" + indent +
           "--help | --version\n"
           "  (no option)     play in a window where there is a display, else in the terminal\n"
           "  --window        play in a window\n"
           "  --terminal      play in this terminal: at least 80x24 for the 25-row screen,\n"
           "                  80x49 for the 50-row one\n"
           "  --script FILE   run headless, driven by the key script FILE (\"-\": standard "
           "input);\n"
           "                  dumps go to standard output\n"
           "  --record FILE   write the session to FILE as a key script, as it goes\n"
           "  --replay FILE   watch the key script FILE in real time, in a window where there\n"
           "                  is a display, else in the terminal; Escape stops it\n"
           "  --help          show this help\n"
           "  --version       show the version\n"
           "The high scores are kept in BLOXEN.HI3 beside the program file where that may be\n"
           "written, else in $XDG_DATA_HOME/bloxen/ (by default ~/.local/share/bloxen/);\n"
           "BLOXEN_HI3=PATH names the file. A script with its own table (score lines) and a\n"
           "replay never touch it.\n";
}

std::string VersionLine() {
    return "BLOXEN! version " + std::string(engine::ProgramVersion);
}

}  // namespace app
