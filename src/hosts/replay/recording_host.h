// A host around another that writes the session as a key script as it goes: the machine, the
// high-score table the program started with, every key event the program received with the
// waits before it, a checksum of the screen every few seconds, and the end.
//
// The program runs on the recording's own clock, which follows the inner host's. It moves to a
// wait's end once the inner host's clock has got there, and a key comes at a time that a script
// can say: in the game's waits for a tick, at the edge of the tick it came in; in a key wait or
// a delay, at its millisecond, where the program's delays can tell. So a replay shows exactly
// what the program showed here, however late the inner host woke or however many ticks it let
// pass at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "hosts/replay/script_file.h"
#include "pc/host.h"

namespace hosts::replay {

struct RecordingOptions {
    std::vector<std::string> header;  // comment lines at the top, without their "# "
    // The high-score table the program starts with; asked at its first wait.
    std::function<std::vector<headless::ScoreEntry>()> table;
    uint64_t checkpointTicks = 91;  // about 5 seconds
};

class RecordingHost final : public pc::Host {
  public:
    // Writes to `file`, already open; `path` names it in the message about a failed write.
    RecordingHost(std::unique_ptr<pc::Host> inner, std::unique_ptr<ScriptFile> file,
                  std::string path, RecordingOptions options);

    pc::MachineConfig Configuration() override;
    pc::HostTime Now() override { return now_; }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override;
    void Present(const pc::VideoState& video) override;
    void Tone(unsigned hertz) override { inner_->Tone(hertz); }
    std::optional<int> QuitRequested() override { return leaving_; }
    pc::DiskState Disk(pc::DiskStep step) override;
    void KeyboardUseChanged(pc::KeyboardUse use) override { inner_->KeyboardUseChanged(use); }
    // Writes the end (a wait to the time the program ended and the last screen's checksum) and
    // closes the file; a recording that could not be written whole is told on standard error
    // and ends the run with status 1.
    int Finish(int exitCode) override;

  private:
    struct Arrival {
        pc::KeyEvent event;
        pc::HostTime at;  // on the inner host's clock, counted like the recording's
    };
    struct Placed {
        pc::KeyEvent event;
        pc::HostTime at;  // where the script gives it
        bool atStart;     // at the start of the wait: the program's clock stays there
    };

    pc::HostTime InnerNow() { return inner_->Now() - origin_; }
    void WriteBeginning();
    void CheckpointIfDue(pc::HostTime start);
    std::optional<Placed> NextEvent(pc::HostTime start, pc::HostTime until);
    std::optional<Placed> Place(const Arrival& arrival, pc::HostTime start, pc::HostTime until,
                                pc::HostTime end);
    // When, on the inner host's clock counted from the recording's start, a wait for `until`
    // ends: later by the lag for a delay's end.
    pc::HostTime Deadline(pc::HostTime until) const;
    void Leave(int status, pc::HostTime start);
    void WriteAt(pc::HostTime at, const std::string& line);

    std::unique_ptr<pc::Host> inner_;
    std::unique_ptr<ScriptFile> file_;
    std::string path_;
    RecordingOptions options_;
    pc::HostTime origin_;          // the inner host's time when the recording began
    pc::MachineConfig config_;
    pc::HostTime now_{};           // the recording's clock, which the program runs on
    pc::HostTime written_{};       // where the waits written so far reach
    // Where the previous wait began, and whether it ended by reaching its `until`.
    pc::HostTime previousStart_ = pc::HostTime(-1);
    bool previousReachedUntil_ = false;
    // How far the program's clock trails the inner host's after a key placed at the start of its
    // wait: delays that the key starts last as long as they should. Gone at the next tick.
    pc::HostTime lag_{};
    std::deque<Arrival> arrivals_;  // from the inner host, not yet given to the program
    const pc::VideoState* shown_ = nullptr;
    pc::DiskState disk_;
    std::optional<int> leaving_;
    uint64_t nextCheckpointTick_;
    bool begun_ = false;
};

}  // namespace hosts::replay
