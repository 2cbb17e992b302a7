// Writing a key script: each line as the parser reads it back, and the times that a written
// script's waits can reach. A recording of a session is made of these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "pc/host.h"
#include "pc/types.h"

namespace hosts::headless {

// The times a written script gives: the edge of a tick, and whole milliseconds after it within
// the tick, so that `wait N` then `wait Mms` reach any of them from an earlier one.
bool OnGrid(pc::HostTime t);
// The latest of them at or before `t`, and the first one after `t`.
pc::HostTime GridAtOrBefore(pc::HostTime t);
pc::HostTime GridAfter(pc::HostTime t);
// The waits from one of them to a later one: the ticks to the tick of `to`, then the
// milliseconds within it. None when they are the same.
std::vector<std::string> WaitLines(pc::HostTime from, pc::HostTime to);

std::string ClockLine(const pc::TimeOfDay& time);
std::string AdapterLine(pc::Adapter adapter);
std::string DelayLoopLine(uint32_t passesPerTick);
std::string ScoreLine(const ScoreEntry& entry);
// `press KEY` or `release KEY`, with the character typed where `withCharacter` and the event has
// one; nothing for a key that the table of keys has no name for.
std::optional<std::string> KeyLine(const pc::KeyEvent& event, bool withCharacter);
std::string ChecksumLine(uint32_t checksum);
std::string QuitLine(int status);
// The `disk` lines that take the disk from behaving as `from` to behaving as `to`.
std::vector<std::string> DiskLines(const pc::DiskState& from, const pc::DiskState& to);

}  // namespace hosts::headless
