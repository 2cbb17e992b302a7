// Reading the table at start-up: the file's first 2400 bytes, header untested, damaged entries
// replaced one by one, so a damaged file never stops the game.
#include <algorithm>
#include <limits>

#include "pc/machine.h"
#include "scores/high_score_file.h"
#include "scores/high_score_location.h"
#include "scores/high_score_state.h"
#include "scores/table_save.h"

namespace scores {

namespace {

// A damaged entry's score from its neighbour's; a hostile neighbour at the end of the range
// must not wrap round to the other end.
int32_t ScoreBeside(int32_t neighbour, int32_t step) {
    const int64_t score = int64_t(neighbour) + step;
    return int32_t(std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ReplaceDamagedEntries(HighScoreTable& table) {
    for (size_t row = 1; row < RowsInTable; ++row) {
        HighScoreRow& entries = table[row];
        const int32_t secondAsRead = EntryScore(entries[1]);
        for (size_t place = 1; place <= PlacesPerRow; ++place) {
            HighScoreEntry& entry = entries[place - 1];
            if (EntryIntact(entry)) continue;
            SetEntryName(entry, "Nobody");
            SetEntryScore(entry, place == 1 ? ScoreBeside(secondAsRead, +1)
                                            : ScoreBeside(EntryScore(entries[place - 2]), -1));
        }
    }
}

pc::DiskStatus ReadHighScoreFile(const std::string& path, HighScoreTable& table, FileOpener open) {
    pc::File file;
    if (const pc::DiskStatus opened = open(path, file); opened != pc::DiskStatus::Ok) return opened;
    HighScoreTable image{};
    size_t bytesRead = 0;
    const pc::DiskStatus read = pc::ReadFile(file, TableBytes(image), bytesRead);
    pc::CloseFile(file);
    if (read != pc::DiskStatus::Ok) return read;
    // Too short to be a table: nothing in it is worth keeping.
    if (bytesRead < RecordSize) image = DefaultTable();
    ReplaceDamagedEntries(image);
    table = image;
    return pc::DiskStatus::Ok;
}

pc::DiskStatus ReadTableAtStartUp(HighScoreTable& table) {
    // Under a shared lock, so that a table being written where it stands is never read half way.
    const std::string path = pc::FollowLinks(HighScoreFilePath());
    pc::FileLock lock;
    pc::DiskStatus status = pc::LockFile(path, pc::LockKind::Shared, lock);
    if (status == pc::DiskStatus::Ok) status = ReadHighScoreFile(path, table);
    pc::UnlockFile(lock);
    if (status != pc::DiskStatus::Ok) table = StartingTable();
    return status;
}

void LoadHighScores() {
    ReadTableAtStartUp(highScores.table);
    if (!highScores.leavingHandlerRegistered) {
        pc::AtExit(SaveOnLeaving);
        highScores.leavingHandlerRegistered = true;
    }
}

}  // namespace scores
