#include "hosts/replay/recording_host.h"

#include <algorithm>
#include <cstdio>

#include "hosts/headless/dumps.h"
#include "hosts/headless/script_writer.h"
#include "pc/machine.h"

namespace hosts::replay {
namespace {

using headless::GridAfter;
using headless::GridAtOrBefore;
using headless::OnGrid;

bool IsTickEdge(pc::HostTime t) {
    return t == pc::TimeOfTick(pc::TicksBy(t));
}

bool NoDeadline(pc::HostTime until) {
    return until == pc::NoDeadline;
}

}  // namespace

RecordingHost::RecordingHost(std::unique_ptr<pc::Host> inner, std::unique_ptr<ScriptFile> file,
                             std::string path, RecordingOptions options)
    : inner_(std::move(inner)),
      file_(std::move(file)),
      path_(std::move(path)),
      options_(std::move(options)),
      origin_(inner_->Now()),
      nextCheckpointTick_(options_.checkpointTicks) {}

pc::MachineConfig RecordingHost::Configuration() {
    config_ = inner_->Configuration();
    return config_;
}

void RecordingHost::Present(const pc::VideoState& video) {
    shown_ = &video;
    inner_->Present(video);
}

std::optional<pc::KeyEvent> RecordingHost::WaitKeyEvent(pc::HostTime until) {
    if (leaving_) {
        // Only the exit handlers still run: their waits pass at once.
        if (!NoDeadline(until)) now_ = std::max(now_, until);
        return std::nullopt;
    }
    if (!begun_) WriteBeginning();
    const pc::HostTime start = now_;
    CheckpointIfDue(start);
    std::optional<Placed> placed = NextEvent(start, until);
    if (const std::optional<int> status = inner_->QuitRequested()) {
        Leave(*status, start);  // a key that came with it never reaches the program
        placed.reset();
    } else if (placed) {
        if (!placed->atStart) now_ = placed->at;
        const bool withCharacter = pc::TypedCharacterCounts(placed->event);
        if (const auto line = headless::KeyLine(placed->event, withCharacter))
            WriteAt(placed->at, *line);
    }
    previousStart_ = start;
    file_->Flush();
    if (!placed) return std::nullopt;
    return placed->event;
}

// Takes the next key event for the program from the inner host, or lets the recording's clock
// reach `until`; what comes too late for this wait waits for the next.
std::optional<RecordingHost::Placed> RecordingHost::NextEvent(pc::HostTime start,
                                                              pc::HostTime until) {
    previousReachedUntil_ = false;
    const bool poll = until <= start;
    // A wait that would sleep past the next check ends there, with nothing: a wait may, and the
    // replay's wait ends at the check's line just so.
    const pc::HostTime check = pc::TimeOfTick(nextCheckpointTick_);
    const pc::HostTime end = !poll && check > start && check < until ? check : until;
    for (;;) {
        if (!arrivals_.empty()) {
            if (auto placed = Place(arrivals_.front(), start, until, end)) {
                arrivals_.pop_front();
                return placed;
            }
            if (poll) return std::nullopt;
        }
        if (inner_->QuitRequested()) return std::nullopt;
        const pc::HostTime deadline = NoDeadline(end) ? end : Deadline(end);
        const std::optional<pc::KeyEvent> event = inner_->WaitKeyEvent(
            poll ? inner_->Now() : NoDeadline(end) ? end : origin_ + deadline);
        if (event) {
            arrivals_.push_back({*event, InnerNow()});
            continue;
        }
        if (poll) return std::nullopt;
        if (!NoDeadline(end) && InnerNow() >= deadline) {
            now_ = end;
            previousReachedUntil_ = true;
            if (IsTickEdge(end)) lag_ = {};
            return std::nullopt;
        }
        // The inner host woke for its own reasons (a blink, a key release it makes up): on.
    }
}

// Where a key that came at `arrival.at` goes in the script, when this wait (for `until`, ending
// at `end`, which a check may bring forward) can give it.
// At the start of this wait, where the previous wait moved the clock to a time a script can say
// (so that no earlier wait of a replay hands it out) and the key came in the same tick: the
// program's clock stays. Else later, before `until`: at the edge of the key's tick in a wait for
// a tick (the game's), at its millisecond in a key wait or a delay, where the milliseconds
// matter; the replay's wait ends there and its next one hands the key out, and a wait that ends
// without a key or a tick changes nothing for the program.
std::optional<RecordingHost::Placed> RecordingHost::Place(const Arrival& arrival,
                                                          pc::HostTime start, pc::HostTime until,
                                                          pc::HostTime end) {
    const bool poll = until <= start;
    const bool tickWait = !poll && !NoDeadline(until) && IsTickEdge(until);
    const bool atStartPossible = OnGrid(start) && previousStart_ < start &&
                                 pc::TicksBy(arrival.at) <= pc::TicksBy(start);
    const auto atStart = [&] {
        lag_ = std::max(arrival.at - start, pc::HostTime(0));
        return Placed{arrival.event, start, true};
    };
    if (atStartPossible && (poll || tickWait)) return atStart();
    if (poll) return std::nullopt;
    pc::HostTime at = tickWait ? pc::TimeOfTick(pc::TicksBy(arrival.at)) : GridAtOrBefore(arrival.at);
    if (at <= start) at = GridAfter(start);
    if (!NoDeadline(end) && at >= end) {
        if (atStartPossible) return atStart();
        return std::nullopt;
    }
    // A delay that the key starts lasts as long on the inner host's clock as it should.
    lag_ = std::max(arrival.at - at, pc::HostTime(0));
    return Placed{arrival.event, at, false};
}

pc::HostTime RecordingHost::Deadline(pc::HostTime until) const {
    return IsTickEdge(until) ? until : until + lag_;
}

// A checksum of the screen at the first tick edge of every few seconds that a wait reached, so
// that a replay that goes its own way says where.
void RecordingHost::CheckpointIfDue(pc::HostTime start) {
    if (!previousReachedUntil_ || !shown_ || !shown_->text || !IsTickEdge(start) ||
        pc::TicksBy(start) < nextCheckpointTick_)
        return;
    WriteAt(start, headless::ChecksumLine(headless::ScreenChecksum(*shown_)));
    nextCheckpointTick_ = pc::TicksBy(start) + options_.checkpointTicks;
}

void RecordingHost::Leave(int status, pc::HostTime start) {
    // As with a key: where the replay's wait that begins here runs it.
    const pc::HostTime at = OnGrid(start) && previousStart_ < start ? start : GridAfter(start);
    WriteAt(at, headless::QuitLine(status));
    now_ = at;
    leaving_ = status;
}

pc::DiskState RecordingHost::Disk(pc::DiskStep step) {
    const pc::DiskState state = inner_->Disk(step);
    for (const std::string& line : headless::DiskLines(disk_, state))
        WriteAt(GridAtOrBefore(now_), line);
    disk_ = state;
    file_->Flush();
    return state;
}

int RecordingHost::Finish(int exitCode) {
    if (!begun_) WriteBeginning();
    // After the start of the program's last wait, so that a replay reaches the last screen
    // before it checks it.
    if (!leaving_)
        WriteAt(GridAfter(now_), "# the program ends here, with exit status " +
                                     std::to_string(exitCode));
    if (shown_ && shown_->text)
        WriteAt(written_, headless::ChecksumLine(headless::ScreenChecksum(*shown_)));
    const bool whole = file_->Close();
    const int status = inner_->Finish(exitCode);
    if (whole) return status;
    std::fprintf(stderr, "bloxen: the recording %s is not whole: %s\n", path_.c_str(),
                 file_->Error().c_str());
    return status == 0 ? 1 : status;
}

void RecordingHost::WriteBeginning() {
    begun_ = true;
    for (const std::string& line : options_.header) file_->Add("# " + line);
    file_->Add(headless::ClockLine(config_.startTime));
    file_->Add(headless::AdapterLine(config_.adapter));
    file_->Add(headless::DelayLoopLine(config_.delayLoopPassesPerTick));
    if (options_.table)
        for (const headless::ScoreEntry& entry : options_.table())
            file_->Add(headless::ScoreLine(entry));
}

void RecordingHost::WriteAt(pc::HostTime at, const std::string& line) {
    at = std::max(at, written_);
    for (const std::string& wait : headless::WaitLines(written_, at)) file_->Add(wait);
    written_ = at;
    file_->Add(line);
}

}  // namespace hosts::replay
