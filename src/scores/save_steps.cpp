// The disk work of one save, each step reporting the fault class that stopped it.
#include "scores/high_score_file.h"
#include "scores/high_score_state.h"
#include "scores/table_save.h"

namespace scores {

pc::DiskStatus TableAsItStands(const std::string& path, HighScoreTable& table) {
    HighScoreTable onDisk{};
    const pc::DiskStatus status = ReadHighScoreFile(path, onDisk);
    // The table in memory already contains the unsaved results, so taking them in here would enter
    // them twice.
    if (status == pc::DiskStatus::NotFound) {
        table = highScores.table;
        return pc::DiskStatus::Ok;
    }
    if (status != pc::DiskStatus::Ok) return status;
    // Only the local copy changes; the table in memory and its marks stay as they were, so a retry
    // after a failed write starts from the same results.
    TakeInEnteredResults(highScores.table, highScores.unsaved, onDisk);
    table = onDisk;
    return pc::DiskStatus::Ok;
}

pc::DiskStatus CheckFreeSpace(const std::string& path) {
    const auto freeBytes = pc::FreeDiskBytes(path);
    return freeBytes && *freeBytes >= LeastFreeBytesForSave ? pc::DiskStatus::Ok
                                                            : pc::DiskStatus::NoSpace;
}

}  // namespace scores
