// The high-score table: in memory exactly the 2400-byte image of the file, a header row and one
// row of ten entries for each of the nine modes, with the operations on single entries.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace scores {

constexpr size_t MaxNameLength = 18;
constexpr size_t PlacesPerRow = 10;
constexpr size_t RowsInTable = 10;  // row 0 is the header area, rows 1..9 the modes
constexpr size_t RecordSize = 2400;
constexpr std::string_view HeaderText = "BLOXEN! High Score File.";
constexpr uint8_t HeaderEnd = 0x1A;

// One result as it stands in the file: 24 bytes, the score least significant byte first.
struct HighScoreEntry {
    uint8_t nameLength;
    std::array<uint8_t, MaxNameLength> name;  // the bytes behind the length carry no meaning
    std::array<uint8_t, 4> score;
    uint8_t check;  // XOR of the 23 bytes before it
};
static_assert(sizeof(HighScoreEntry) == 24);

using HighScoreRow = std::array<HighScoreEntry, PlacesPerRow>;
using HighScoreTable = std::array<HighScoreRow, RowsInTable>;
static_assert(sizeof(HighScoreTable) == RecordSize);

std::span<uint8_t, RecordSize> TableBytes(HighScoreTable& table);
std::span<const uint8_t, RecordSize> TableBytes(const HighScoreTable& table);

// The XOR of bytes 0 to 22 of the entry.
uint8_t EntryCheckByte(const HighScoreEntry& entry);
// All 24 bytes XOR to zero and the name length is one the name field can hold.
bool EntryIntact(const HighScoreEntry& entry);

int32_t EntryScore(const HighScoreEntry& entry);
void SetEntryScore(HighScoreEntry& entry, int32_t score);
// The name's characters, never more than the field holds.
std::string EntryName(const HighScoreEntry& entry);
// Writes the length and the characters (cut to 18); the bytes behind them keep what they held.
void SetEntryName(HighScoreEntry& entry, std::string_view name);

// Rows 1 to 9 as on a first run: blank names, 10000 down to 1000, with their check bytes; the
// header row zero.
HighScoreTable DefaultTable();

// The place (1..10) a new score would take in the row, below every equal or higher score, or 0
// when it does not beat the tenth place.
size_t PlaceForScore(const HighScoreRow& row, int32_t score);
// Copies the entries from `place` to 9 one place down; the tenth drops out and the entry at
// `place` stays as it was, for the caller to overwrite.
void MakeRoomAt(HighScoreRow& row, size_t place);

// Puts the results that players entered into `from` (every entry but the blank-named defaults)
// into `into` by the same rule, best first, so a table started from the defaults can join the
// scores of a file that could not be read at start-up.
void TakeInEnteredResults(const HighScoreTable& from, HighScoreTable& into);

}  // namespace scores
