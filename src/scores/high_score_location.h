// Where the high-score file is kept. Beside the program file wherever the player may write it
// there, so that a copy in its build tree or a folder of its own keeps its own table; otherwise
// in the player's data folder, starting from the table that stands beside the program (one
// shipped with the game or left by an administrator). BLOXEN_HI3 names the file outright.
#pragma once

#include <string>

#include "pc/disk.h"
#include "scores/high_score_table.h"

namespace scores {

constexpr const char* HighScoreFileVariable = "BLOXEN_HI3";
constexpr const char* DataFolderName = "bloxen/";

struct HighScoreLocation {
    std::string file;           // read at start-up, written by the save
    std::string startingTable;  // read instead while `file` is not there; empty for none
    std::string folder;         // made for the player alone before a save; empty for none
};

HighScoreLocation LocateHighScoreFile();

// The table of a player whose file could not be read: the starting table where one can be read,
// else the defaults.
HighScoreTable StartingTable();

// Makes the player's data folder, where the file goes there; the first step of every save.
pc::DiskStatus MakeHighScoreFolder();

}  // namespace scores
