// The disk work of one save, each step reporting the fault class that stopped it.
#include "scores/high_score_file.h"
#include "scores/high_score_state.h"
#include "scores/table_save.h"

namespace scores {

pc::DiskStatus TakeInFileNotLoaded(const std::string& path) {
    if (!highScores.fileNotLoaded) return pc::DiskStatus::Ok;
    HighScoreTable onDisk{};
    const pc::DiskStatus status = ReadHighScoreFile(path, onDisk);
    if (status == pc::DiskStatus::NotFound) {
        // Gone since start-up: nothing left to lose.
        highScores.fileNotLoaded = false;
        return pc::DiskStatus::Ok;
    }
    if (status != pc::DiskStatus::Ok) return status;
    TakeInEnteredResults(highScores.table, onDisk);
    highScores.table = onDisk;
    highScores.fileNotLoaded = false;
    return pc::DiskStatus::Ok;
}

pc::DiskStatus CheckFreeSpace(const std::string& path) {
    const auto freeBytes = pc::FreeDiskBytes(path);
    return freeBytes && *freeBytes >= LeastFreeBytesForSave ? pc::DiskStatus::Ok
                                                            : pc::DiskStatus::NoSpace;
}

pc::DiskStatus ReplaceFile(const std::string& path, const HighScoreTable& table) {
    const std::string newPath = path + ".new";
    // A save cut short may have left one behind; the new file starts fresh.
    pc::DeleteFile(newPath);
    pc::File file;
    pc::DiskStatus status = pc::CreateFile(newPath, file);
    if (status != pc::DiskStatus::Ok) return status;
    status = pc::WriteFile(file, TableBytes(table));
    if (status == pc::DiskStatus::Ok) status = pc::FlushFile(file);
    // A close can report a write that failed late (a network disk, say).
    if (const pc::DiskStatus closed = pc::CloseFile(file); status == pc::DiskStatus::Ok)
        status = closed;
    if (status == pc::DiskStatus::Ok) {
        status = pc::RenameFile(newPath, path);
    }
    if (status != pc::DiskStatus::Ok) pc::DeleteFile(newPath);
    return status;
}

}  // namespace scores
