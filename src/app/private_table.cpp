/*
 * Writes a given score table into a new temporary folder and points the program at it through an
 * environment variable, so this must run before the program looks up its high-score file.
 */
#include "app/private_table.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/private_folder.h"
#include "scores/high_score_file.h"
#include "scores/high_score_location.h"

namespace app {
namespace {

std::string privateFolder;

void RemovePrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(privateFolder, ignored);
}

}  // namespace

bool UsePrivateTable(const scores::HighScoreTable& table, std::string& error) {
    // Only a run that makes such a folder looks for those of dead runs: a game costs nothing.
    const std::string parent = TemporaryParent();
    RemoveAbandonedFolders(parent);
    const std::optional<std::string> folder = MakePrivateFolder(parent, error);
    if (!folder) return false;
    privateFolder = *folder;
    // Registered before the file is written, so that a failure below still clears the folder at
    // exit.
    std::atexit(RemovePrivateFolder);
    const std::string path = privateFolder + "/" + scores::HighScoreFileName;
    const auto bytes = scores::TableBytes(table);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, and its own result counts because buffered bytes may
    // fail only then.
    if (!file || std::fclose(file) != 0 || !written) {
        error = "cannot write the high scores to " + path;
        return false;
    }
    setenv(scores::HighScoreFileVariable, path.c_str(), 1);
    return true;
}

}  // namespace app
