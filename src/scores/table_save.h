// The save's work, shared by the save when the game loop ends, the silent one after each name
// entry and the one when the program leaves early. Never replaces the old file before the new
// one is whole on the disk, and never loses a result that another program saved meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "pc/disk.h"
#include "scores/high_score_table.h"

namespace scores {

// Asked after an attempt failed, with the message for the player: true to try again.
using RetryQuestion = bool (*)(std::string_view message);

// Writes the table to the file, attempt after attempt as long as `retry` says so. True when the
// file was written, false when `retry` gave up.
bool SaveTable(RetryQuestion retry);
// One attempt, without a word, after each name entry and in the exit handler (unless the game's
// own save already ran).
void SaveSilently();
void SaveOnLeaving();

// What the player is told about a failed attempt.
std::string_view MessageOf(pc::DiskStatus status);

// The steps of one attempt, each giving Ok or the fault that stopped it; the caller holds the
// file's lock. `path` names the file itself, links followed.

// The table as the file holds it now with this run's unsaved results taken in; without a file,
// the table in memory.
pc::DiskStatus TableAsItStands(const std::string& path, HighScoreTable& table);
// At least 1680 bytes free where the file goes; a query that fails counts as too little.
pc::DiskStatus CheckFreeSpace(const std::string& path);

}  // namespace scores
