// Saving the table: when the game loop ends, with the error window; after each name entry and
// when the program leaves early, silently.
#include <algorithm>

#include "scores/disk_error.h"
#include "scores/high_score_file.h"
#include "scores/high_score_location.h"
#include "scores/high_score_state.h"
#include "scores/table_save.h"

namespace scores {

namespace {

void WriteHeader(HighScoreTable& table) {
    const auto bytes = TableBytes(table);
    std::copy(HeaderText.begin(), HeaderText.end(), bytes.begin());
    bytes[HeaderText.size()] = HeaderEnd;
}

void RecomputeCheckBytes(HighScoreTable& table) {
    for (size_t row = 1; row < RowsInTable; ++row)
        for (HighScoreEntry& entry : table[row]) entry.check = EntryCheckByte(entry);
}

bool GiveUp(std::string_view) {
    return false;
}

// Under the file's lock: the table as the file holds it now, this run's results taken in, written
// back. The lock is let go before any window waits for the player.
pc::DiskStatus SaveOnce() {
    if (const pc::DiskStatus made = MakeHighScoreFolder(); made != pc::DiskStatus::Ok) return made;
    const std::string path = pc::FollowLinks(HighScoreFilePath());
    pc::FileLock lock;
    pc::DiskStatus status = pc::LockFile(path, pc::LockKind::Exclusive, lock);
    HighScoreTable table;
    if (status == pc::DiskStatus::Ok) status = TableAsItStands(path, table);
    if (status == pc::DiskStatus::Ok) status = CheckFreeSpace(path);
    if (status == pc::DiskStatus::Ok) {
        WriteHeader(table);
        RecomputeCheckBytes(table);
        status = pc::WriteWholeFile(path, TableBytes(table));
    }
    pc::UnlockFile(lock);
    if (status == pc::DiskStatus::Ok) {
        highScores.table = table;
        highScores.unsaved = {};
    }
    return status;
}

}  // namespace

std::string_view MessageOf(pc::DiskStatus status) {
    switch (status) {
        case pc::DiskStatus::WriteProtected:
            return "Disk is write protected";
        case pc::DiskStatus::NotReady:
            return "Drive not ready";
        case pc::DiskStatus::NoSpace:
            return "Not enough disk space";
        case pc::DiskStatus::InUse:
            return "File is in use";
        default:
            return "Cannot write the file";
    }
}

bool SaveTable(RetryQuestion retry) {
    pc::DiskStatus status;
    while ((status = SaveOnce()) != pc::DiskStatus::Ok)
        if (!retry(MessageOf(status))) return false;
    return true;
}

void SaveHighScores() {
    SaveTable(ShowDiskError);
    highScores.saveFinished = true;
}

void SaveSilently() {
    SaveTable(GiveUp);
}

void SaveOnLeaving() {
    if (!highScores.saveFinished) SaveSilently();
}

}  // namespace scores
