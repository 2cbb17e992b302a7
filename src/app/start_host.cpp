#include "app/start_host.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/private_table.h"
#include "app/score_lines.h"
#include "app/shown_text.h"
#include "app/window_module.h"
#include "engine/program_version.h"
#include "hosts/headless/headless_host.h"
#include "hosts/replay/recording_host.h"
#include "hosts/replay/replay_host.h"
#include "hosts/terminal/terminal_host.h"

namespace app {
namespace {

constexpr int ScriptFailureStatus = 2;

std::unique_ptr<pc::Host> StartLiveHost(HostKind kind, HostChoice asked, std::string& error) {
    if (kind == HostKind::Window) {
        std::unique_ptr<pc::Host> host = OpenWindowModule(error);
        // Unasked for, a window that cannot open (a stale DISPLAY, say) gives way to the
        // terminal.
        if (host || asked != HostChoice::Automatic) return host;
        error.clear();
    }
    return hosts::terminal::MakeTerminalHost(error);
}

// A script gives the program a table of its own where it has `score` lines; a replay always
// does, so that it never writes the viewer's.
bool LoadScript(const std::string& path, bool ownTable, hosts::headless::LoadedScript& loaded,
                StartedHost& started) {
    started.failureStatus = ScriptFailureStatus;
    if (!hosts::headless::LoadScript(path, loaded, started.error)) return false;
    started.failureStatus = 1;
    if (!ownTable && loaded.script.scores.empty()) return true;
    return UsePrivateTable(TableOf(loaded.script.scores), started.error);
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Recording over the script being played would empty it before it is read.
bool RecordsOverItsScript(const CommandLine& line) {
    const std::string& played = line.replayPath.empty() ? line.scriptPath : line.replayPath;
    std::error_code error;
    return !line.recordPath.empty() && !played.empty() && played != "-" &&
           std::filesystem::equivalent(line.recordPath, played, error);
}

hosts::replay::RecordingOptions Recording(std::string_view programName, HostKind kind) {
    static constexpr const char* Where[] = {"in a window", "in the terminal", "headless"};
    hosts::replay::RecordingOptions options;
    options.header = {"BLOXEN! version " + std::string(engine::ProgramVersion) + ": " +
                          std::string(programName) + " " + Where[int(kind)] + ", recorded " + Now(),
                      "Replay it with --script (headless) or --replay (in real time)."};
    options.table = TableAtStartUp;
    return options;
}

// Messages that quote a script's words or a file's name, on standard error as shown text.
hosts::headless::TextSink ShownErrors() {
    return [sink = hosts::headless::StreamSink(stderr)](std::string_view text) {
        sink(ShownLines(text));
    };
}

}  // namespace

StartedHost StartHost(const CommandLine& line, std::string_view programName) {
    StartedHost started;
    const bool replay = !line.replayPath.empty();
    const HostKind kind =
        ChooseHost(line.host, DisplayAvailable(), !FindWindowModule().empty());
    if (RecordsOverItsScript(line)) {
        started.error = "the recording " + line.recordPath + " would overwrite the script it plays";
        started.failureStatus = ScriptFailureStatus;
        return started;
    }
    // Before anything shows, so that a file that cannot be written stops the run at once.
    auto recording = std::make_unique<hosts::replay::ScriptFile>();
    if (!line.recordPath.empty() && !recording->Open(line.recordPath, started.error)) {
        started.error = "cannot write the recording " + line.recordPath + ": " + started.error;
        return started;
    }
    hosts::headless::LoadedScript loaded;
    if ((replay || kind == HostKind::Headless) &&
        !LoadScript(replay ? line.replayPath : line.scriptPath, replay, loaded, started))
        return started;
    if (kind == HostKind::Headless && !replay) {
        auto host = std::make_unique<hosts::headless::HeadlessHost>(
            std::move(loaded.script), loaded.name, hosts::headless::StreamSink(stdout),
            ShownErrors());
        host->SetTableSource(ProgramTable);
        started.host = std::move(host);
    } else {
        started.host = StartLiveHost(kind, line.host, started.error);
        if (started.host && replay)
            started.host = std::make_unique<hosts::replay::ReplayHost>(
                std::move(started.host), std::move(loaded.script), loaded.name, ShownErrors());
    }
    if (started.host && !line.recordPath.empty())
        started.host = std::make_unique<hosts::replay::RecordingHost>(
            std::move(started.host), std::move(recording), line.recordPath,
            Recording(programName, kind));
    return started;
}

}  // namespace app
