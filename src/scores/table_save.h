// The save's work, shared by the save when the game loop ends and the silent one when the
// program leaves early. Never replaces the old file before the new one is whole on the disk.
#pragma once

#include <string>
#include <string_view>

#include "pc/disk.h"
#include "scores/high_score_table.h"

namespace scores {

// Asked after a step failed, with the message for the player: true to try the step again.
using RetryQuestion = bool (*)(std::string_view message);

// Writes the table to the file, step by step; a step that fails asks `retry`. True when the file
// was written, false when `retry` gave up.
bool SaveTable(RetryQuestion retry);
// The exit handler: one silent attempt, unless the game's own save already ran.
void SaveOnLeaving();

// What the player is told about a failed step.
std::string_view MessageOf(pc::DiskStatus status);

// The steps of a save, each giving Ok or the fault that stopped it.

// A file that was there but could not be read at start-up: reads it now and joins this run's
// results to it, or reports why it still cannot be opened.
pc::DiskStatus TakeInFileNotLoaded(const std::string& path);
// At least 1680 bytes free where the file goes; a query that fails counts as too little.
pc::DiskStatus CheckFreeSpace(const std::string& path);
// Writes the table to a new file beside `path`, flushes it to the disk and renames it over
// `path`; on a failure the new file is removed and `path` is as it was.
pc::DiskStatus ReplaceFile(const std::string& path, const HighScoreTable& table);

}  // namespace scores
