// The program's command line: it only chooses where the screen and keys come from, and whether
// the session is recorded or a recording replayed; the game itself takes no options.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

enum class HostChoice { Automatic, Window, Terminal, Script };

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    HostChoice host = HostChoice::Automatic;
    std::string scriptPath;  // with HostChoice::Script; "-" is standard input
    std::string recordPath;  // --record: the session is written there as a key script
    std::string replayPath;  // --replay: a key script watched in the window or the terminal
    std::string error;       // with Action::UsageError: one line
};

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

enum class HostKind { Window, Terminal, Headless };

// Where the program runs: without an option, in a window when there is a display and the window
// host is installed, else in the terminal.
HostKind ChooseHost(HostChoice choice, bool displayAvailable, bool windowHostInstalled);

// A display is there when DISPLAY or WAYLAND_DISPLAY names one.
bool DisplayAvailable();

// The usage text for --help and after a usage error, and the line that --version prints.
std::string Usage(std::string_view programName);
std::string VersionLine();

}  // namespace app
