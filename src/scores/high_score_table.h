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
// Copies the places from `place` to 9 one place down (entries, or what is known of them); the
// tenth drops out and the one at `place` stays as it was, for the caller to overwrite.
template <typename Place>
void MakeRoomAt(std::array<Place, PlacesPerRow>& row, size_t place) {
    for (size_t k = PlacesPerRow - 1; k >= place && k >= 1; --k) row[k] = row[k - 1];
}

// Which places of a table hold results entered in this run that its file may not hold yet.
using EntryMarks = std::array<std::array<bool, PlacesPerRow>, RowsInTable>;

// Makes room for a new score in `row` by the insertion rule and marks its place as entered in
// this run: the entry there with the score set, for the caller to name, or null when the score
// does not beat the tenth place.
HighScoreEntry* MakeRoomForResult(HighScoreTable& table, EntryMarks& marked, size_t row,
                                  int32_t score);

// Puts the marked entries of `from` into `into` by the insertion rule, best first, so that this
// run's results join the table as the file holds it now, whoever saved it last.
void TakeInEnteredResults(const HighScoreTable& from, const EntryMarks& marked,
                          HighScoreTable& into);

}  // namespace scores
