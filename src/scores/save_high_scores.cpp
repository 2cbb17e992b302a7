// Saving the table: when the game loop ends, with the error window; when the program leaves
// early, silently and once.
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

}  // namespace

std::string_view MessageOf(pc::DiskStatus status) {
    switch (status) {
        case pc::DiskStatus::WriteProtected:
            return "Disk is write protected";
        case pc::DiskStatus::NotReady:
            return "Drive not ready";
        case pc::DiskStatus::NoSpace:
            return "Not enough disk space";
        default:
            return "Cannot write the file";
    }
}

bool SaveTable(RetryQuestion retry) {
    const std::string path = HighScoreFilePath();
    const auto untilDone = [&](auto step) {
        pc::DiskStatus status;
        while ((status = step()) != pc::DiskStatus::Ok)
            if (!retry(MessageOf(status))) return false;
        return true;
    };
    if (!untilDone(MakeHighScoreFolder)) return false;
    if (!untilDone([&] { return TakeInFileNotLoaded(path); })) return false;
    if (!untilDone([&] { return CheckFreeSpace(path); })) return false;
    WriteHeader(highScores.table);
    RecomputeCheckBytes(highScores.table);
    return untilDone([&] { return ReplaceFile(path, highScores.table); });
}

void SaveHighScores() {
    SaveTable(ShowDiskError);
    highScores.saveFinished = true;
}

void SaveOnLeaving() {
    if (!highScores.saveFinished) SaveTable(GiveUp);
}

}  // namespace scores
