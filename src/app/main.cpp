// bloxen and bloxen-classic: reads the command line, starts the chosen host, powers the machine
// on and runs the program on it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_on_host.h"
#include "app/shown_text.h"
#include "app/start_host.h"

namespace {

constexpr int UsageErrorStatus = 2;

// Through C's streams: C++'s would be set up at every start, for these few lines.
void Print(std::FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
}

std::string ProgramName(const char* path) {
    if (!path || !*path) return "bloxen";
    const std::string_view name(path);
    return std::string(name.substr(name.find_last_of('/') + 1));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string programName = ProgramName(argc > 0 ? argv[0] : nullptr);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::CommandLine line = app::ParseCommandLine(arguments);
    switch (line.action) {
        case app::CommandLine::Action::Help:
            Print(stdout, app::Usage(programName));
            return 0;
        case app::CommandLine::Action::Version:
            Print(stdout, app::VersionLine() + "\n");
            return 0;
        case app::CommandLine::Action::UsageError:
            Print(stderr, programName + ": " + app::ShownText(line.error) + "\n" + app::Usage(programName));
            return UsageErrorStatus;
        case app::CommandLine::Action::Run:
            break;
    }

    app::StartedHost started = app::StartHost(line, programName);
    if (!started.host) {
        Print(stderr, programName + ": " + app::ShownText(started.error) + "\n");
        return started.failureStatus;
    }
    return app::RunOnHost(*started.host);
}
