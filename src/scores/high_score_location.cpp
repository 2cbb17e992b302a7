#include "scores/high_score_location.h"

#include "pc/environment.h"
#include "pc/file_access.h"
#include "scores/high_score_file.h"

namespace scores {

HighScoreLocation LocateHighScoreFile() {
    if (const auto named = pc::EnvironmentVariable(HighScoreFileVariable)) return {*named, "", ""};
    const std::string beside = pc::ProgramDirectory() + HighScoreFileName;
    const std::string data = pc::UserDataDirectory();
    // With nowhere else to go, the save tells the player why the file cannot be written.
    if (pc::MayWriteFile(beside) || data.empty()) return {beside, "", ""};
    const std::string folder = data + DataFolderName;
    return {folder + HighScoreFileName, beside, folder};
}

std::string HighScoreFilePath() {
    return LocateHighScoreFile().file;
}

HighScoreTable StartingTable() {
    HighScoreTable table = DefaultTable();
    const std::string startingTable = LocateHighScoreFile().startingTable;
    // Never written, so read-only is enough; a table that cannot be read leaves the defaults.
    if (!startingTable.empty()) ReadHighScoreFile(startingTable, table, pc::OpenFileForReading);
    return table;
}

pc::DiskStatus MakeHighScoreFolder() {
    const std::string folder = LocateHighScoreFile().folder;
    return folder.empty() ? pc::DiskStatus::Ok : pc::MakeFolders(folder);
}

}  // namespace scores
