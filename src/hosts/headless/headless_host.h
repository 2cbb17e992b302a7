// The headless host: virtual time, and a key script as its timeline. The program runs between the
// script's commands as it would in real time, but a whole run takes only as long as the work.
#pragma once

#include <deque>
#include <functional>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hosts/headless/script.h"
#include "pc/host.h"

namespace hosts::headless {

// Exit statuses of a run that the script ends rather than the program.
constexpr int ExpectFailedStatus = 1;  // also a dump that could not be written
constexpr int ScriptEndedStatus = 3;

// Where the host's text goes: standard output or error in the program, a string in tests. Each
// piece goes out at once, so that dumps and messages keep their order.
using TextSink = std::function<void(std::string_view)>;
// Writes to a C stream at once.
TextSink StreamSink(std::FILE* stream);

class HeadlessHost final : public pc::Host {
  public:
    // `scriptName` names the script in messages; dumps go to `out`, messages to `errors`.
    HeadlessHost(Script script, std::string scriptName, TextSink out, TextSink errors);

    pc::MachineConfig Configuration() override { return script.machine; }
    pc::HostTime Now() override { return now; }
    // Runs the commands due by now, then hands out the next scripted key event, if any, without
    // letting time pass; else lets time pass up to `until` or the next command, whichever is first.
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override;
    // The machine's own state, live for the whole run: the dumps read it when they come due.
    void Present(const pc::VideoState& video) override { shown = &video; }
    void Tone(unsigned) override {}
    // The status to end with once the script has ended, an expectation failed or `quit` came.
    std::optional<int> QuitRequested() override { return stopStatus ? stopStatus : leaveStatus; }
    pc::DiskState Disk(pc::DiskStep step) override;
    // Runs what is left of the script against the last screen (keys ignored, no time passes).
    int Finish(int exitCode) override;

    // Where `scores` reads the table the program holds; without it `scores` prints no entries.
    using TableSource = std::function<std::vector<ScoreEntry>()>;
    void SetTableSource(TableSource source) { tableSource = std::move(source); }

  private:
    std::optional<pc::KeyEvent> TakeKey();
    void RunDueCommands();
    void Run(const ScriptCommand& command, bool programRunning);
    void Stop(const ScriptCommand& command, const std::string& message);
    const pc::VideoState& Screen() const;

    Script script;
    std::string scriptName;
    TextSink out;
    TextSink errors;
    size_t nextCommand = 0;
    pc::HostTime now{};
    // Scripted and not yet handed out: key events, and text whose characters are still to type.
    std::deque<std::variant<pc::KeyEvent, std::string_view>> keys;
    const pc::VideoState* shown = nullptr;
    pc::DiskState disk;
    std::optional<int> stopStatus;
    std::optional<int> leaveStatus;  // from `quit`: the rest of the script still runs at the end
    TableSource tableSource;
};


}  // namespace hosts::headless
