// Temporary folders of a run's own ("bloxen-table-PID-XXXXXX" in the temporary folder), and the
// sweep of those that a run could not remove itself (killed with SIGKILL, a power cut). A folder
// is held by a lock on it for its process's life, which the system lets go however the process
// ends; the sweep removes only folders of this user whose owner is gone and whose lock is free.
#pragma once

#include <optional>
#include <string>

namespace app {

// Where the folders go: TMPDIR, else /tmp.
std::string TemporaryParent();

// A new folder under `parent`, only this user's, locked until the process ends; none with the
// reason when it cannot be made.
std::optional<std::string> MakePrivateFolder(const std::string& parent, std::string& error);

// Removes the folders under `parent` that dead runs of this user left; the files in them go
// with them. A folder of a live run, of another user, a link or anything unexpected stays.
void RemoveAbandonedFolders(const std::string& parent);

}  // namespace app
