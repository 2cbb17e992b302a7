/*
 * Converts between the program's score table and the flat list of entries that key scripts use.
 * EntriesOf goes from table to list; TableOf goes back, starting from the defaults, so a partial
 * list still gives a full table.
 */
#include "app/score_lines.h"

#include "scores/high_score_file.h"
#include "scores/high_score_state.h"

namespace app {

using hosts::headless::ScoreEntry;

// Row 0 of the table has no script entry, hence one mode fewer than rows.
static_assert(hosts::headless::ScoreModes == scores::RowsInTable - 1);
static_assert(hosts::headless::ScorePlaces == scores::PlacesPerRow);
static_assert(hosts::headless::ScoreNameLength == scores::MaxNameLength);

std::vector<ScoreEntry> ProgramTable() {
    return EntriesOf(scores::highScores.table);
}

std::vector<ScoreEntry> TableAtStartUp() {
    scores::HighScoreTable table;
    scores::ReadTableAtStartUp(table);
    return EntriesOf(table);
}

std::vector<ScoreEntry> EntriesOf(const scores::HighScoreTable& table) {
    std::vector<ScoreEntry> entries;
    for (size_t row = 1; row < scores::RowsInTable; ++row)
        for (size_t place = 1; place <= scores::PlacesPerRow; ++place) {
            // Places count from 1 but the array from 0: mode 2, place 1 is table[2][0].
            const scores::HighScoreEntry& entry = table[row][place - 1];
            entries.push_back({int(row), int(place), scores::EntryScore(entry),
                               scores::EntryName(entry)});
        }
    return entries;
}

scores::HighScoreTable TableOf(const std::vector<ScoreEntry>& entries) {
    scores::HighScoreTable table = scores::DefaultTable();
    for (const ScoreEntry& given : entries) {
        scores::HighScoreEntry& entry = table[size_t(given.mode)][size_t(given.place - 1)];
        scores::SetEntryName(entry, given.name);
        scores::SetEntryScore(entry, given.points);
        // Set last, because the check byte is worked out from the entry as it now stands.
        entry.check = scores::EntryCheckByte(entry);
    }
    return table;
}

}  // namespace app
