/*
 * Converts between the byte layout of the high-score file and usable scores and names, and keeps
 * each mode's row in descending order. A new result finds its place with PlaceForScore, and
 * MakeRoomForResult shifts the lower places and their marks together. At a save,
 * TakeInEnteredResults replays the marked results into another table by the same search. Check
 * bytes are not kept current by the setters, so whoever changes an entry recomputes them before
 * the table is written.
 */
#include "scores/high_score_table.h"

#include <algorithm>

namespace scores {

std::span<uint8_t, RecordSize> TableBytes(HighScoreTable& table) {
    return std::span<uint8_t, RecordSize>(reinterpret_cast<uint8_t*>(table.data()), RecordSize);
}

std::span<const uint8_t, RecordSize> TableBytes(const HighScoreTable& table) {
    return std::span<const uint8_t, RecordSize>(reinterpret_cast<const uint8_t*>(table.data()),
                                                RecordSize);
}

namespace {

std::span<const uint8_t, sizeof(HighScoreEntry)> EntryBytes(const HighScoreEntry& entry) {
    return std::span<const uint8_t, sizeof(HighScoreEntry)>(
        reinterpret_cast<const uint8_t*>(&entry), sizeof(HighScoreEntry));
}

}  // namespace

uint8_t EntryCheckByte(const HighScoreEntry& entry) {
    uint8_t check = 0;
    for (const uint8_t byte : EntryBytes(entry).first<sizeof(HighScoreEntry) - 1>()) check ^= byte;
    return check;
}

bool EntryIntact(const HighScoreEntry& entry) {
    // An entry of 24 zero bytes passes too, as an empty name with score 0.
    return (EntryCheckByte(entry) ^ entry.check) == 0 && entry.nameLength <= MaxNameLength;
}

int32_t EntryScore(const HighScoreEntry& entry) {
    // Built unsigned so that the top byte can reach the sign bit; negative scores survive the
    // round trip.
    const uint32_t bits = uint32_t(entry.score[0]) | uint32_t(entry.score[1]) << 8 |
                          uint32_t(entry.score[2]) << 16 | uint32_t(entry.score[3]) << 24;
    return int32_t(bits);
}

void SetEntryScore(HighScoreEntry& entry, int32_t score) {
    const uint32_t bits = uint32_t(score);
    for (size_t i = 0; i < entry.score.size(); ++i) entry.score[i] = uint8_t(bits >> (8 * i));
}

std::string EntryName(const HighScoreEntry& entry) {
    const size_t length = std::min<size_t>(entry.nameLength, MaxNameLength);
    return std::string(entry.name.begin(), entry.name.begin() + length);
}

void SetEntryName(HighScoreEntry& entry, std::string_view name) {
    const size_t length = std::min(name.size(), MaxNameLength);
    entry.nameLength = uint8_t(length);
    std::copy_n(name.begin(), length, entry.name.begin());
}

HighScoreTable DefaultTable() {
    HighScoreTable table{};
    for (size_t row = 1; row < RowsInTable; ++row) {
        for (size_t place = 1; place <= PlacesPerRow; ++place) {
            HighScoreEntry& entry = table[row][place - 1];
            SetEntryName(entry, std::string(MaxNameLength, ' '));
            SetEntryScore(entry, int32_t(11000 - 1000 * place));
            // Comes last because the check byte covers the name and score set above.
            entry.check = EntryCheckByte(entry);
        }
    }
    return table;
}

size_t PlaceForScore(const HighScoreRow& row, int32_t score) {
    // Testing the tenth place alone is enough only while the row is in descending order.
    if (EntryScore(row[PlacesPerRow - 1]) >= score) return 0;
    // From the ninth place upwards, as long as the new score beats the entry there.
    size_t place = PlacesPerRow - 1;
    while (place > 0 && EntryScore(row[place - 1]) < score) --place;
    return place + 1;
}

HighScoreEntry* MakeRoomForResult(HighScoreTable& table, EntryMarks& marked, size_t row,
                                  int32_t score) {
    const size_t place = PlaceForScore(table[row], score);
    if (place == 0) return nullptr;
    MakeRoomAt(table[row], place);
    // The marks move with their entries, or a later save would take in the wrong results.
    MakeRoomAt(marked[row], place);
    marked[row][place - 1] = true;
    SetEntryScore(table[row][place - 1], score);
    return &table[row][place - 1];
}

void TakeInEnteredResults(const HighScoreTable& from, const EntryMarks& marked,
                          HighScoreTable& into) {
    for (size_t row = 1; row < RowsInTable; ++row) {
        // Going from the top keeps equal scores in their order, since each goes below its equals.
        // A result already in `into` would be entered twice, so marks must be cleared once saved.
        for (size_t place = 1; place <= PlacesPerRow; ++place) {
            if (!marked[row][place - 1]) continue;
            const HighScoreEntry& entry = from[row][place - 1];
            const size_t placeThere = PlaceForScore(into[row], EntryScore(entry));
            if (placeThere == 0) continue;
            MakeRoomAt(into[row], placeThere);
            into[row][placeThere - 1] = entry;
        }
    }
}

}  // namespace scores
