// The high-score file BLOXEN.HI3 beside the program: ten results of each of the nine modes in
// one 2400-byte record, read at start-up and written after each name entry and when the game
// loop ends. Programs that share it lock it, so that none loses another's results.
#pragma once

#include <string>

#include "pc/disk.h"
#include "scores/high_score_table.h"

namespace scores {

constexpr const char* HighScoreFileName = "BLOXEN.HI3";
constexpr uint64_t LeastFreeBytesForSave = 1680;

// The file's full path (scores/high_score_location.h says where that is).
std::string HighScoreFilePath();

// The table as the file gives it now (read under a shared lock), else the starting table (the
// status says why); what the load at start-up takes, and what a recording of the session starts
// with.
pc::DiskStatus ReadTableAtStartUp(HighScoreTable& table);
// Fills the table from the file; a missing, damaged or odd file (a pipe, a device) gives defaults
// without a word. Registers the save that runs when the program leaves early.
void LoadHighScores();
// Writes the table back, with an error window offering retry or give-up. The caller switches the
// keyboard capture off first; never loses the file that was there when the save fails. A file
// that another program saved meanwhile keeps its results, with this run's taken in.
void SaveHighScores();

// Reads the first 2400 bytes of the file at `path` into `table` and replaces its damaged entries;
// a file too short to hold a table gives the defaults. Anything but Ok (NotAFile for anything but
// a regular file) leaves `table` alone. `open` opens it for reading and writing, as the game's
// own file is, unless the caller only reads.
using FileOpener = pc::DiskStatus (*)(const std::string& path, pc::File& file);
pc::DiskStatus ReadHighScoreFile(const std::string& path, HighScoreTable& table,
                                 FileOpener open = pc::OpenExistingFile);
// Replaces, mode by mode and place by place, every entry that is not intact by "Nobody" with a
// score one below the place above (one above the place-2 score as read, at place 1).
void ReplaceDamagedEntries(HighScoreTable& table);

}  // namespace scores
