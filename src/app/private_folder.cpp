#include "app/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app {
namespace {

constexpr std::string_view Prefix = "bloxen-table-";
constexpr std::string_view Unique = "XXXXXX";

// The process that made the folder of this name; none for a name not made here.
std::optional<pid_t> OwnerOf(std::string_view name) {
    if (!name.starts_with(Prefix)) return std::nullopt;
    name.remove_prefix(Prefix.size());
    pid_t pid = 0;
    const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const std::string_view rest(end, size_t(name.data() + name.size() - end));
    if (fault != std::errc() || pid <= 0 || rest.size() != 1 + Unique.size() || rest[0] != '-')
        return std::nullopt;
    return pid;
}

bool Alive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;  // EPERM: alive, another user's
}

// Each name in the open folder but "." and "..", read through a descriptor of its own.
template <typename Action>
void ForEachName(int folder, Action act) {
    const int listing = dup(folder);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") act(entry->d_name);
    }
    closedir(entries);
}

// The folder `name` under the open `parent` removed when this user's, and its lock free.
void RemoveIfAbandoned(int parent, const char* name) {
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    struct stat info;
    if (fstat(folder, &info) == 0 && info.st_uid == geteuid() &&
        flock(folder, LOCK_EX | LOCK_NB) == 0) {
        // Unlinked, never followed; a subfolder (never made here) stays, and so the folder.
        ForEachName(folder, [folder](const char* entry) { unlinkat(folder, entry, 0); });
        unlinkat(parent, name, AT_REMOVEDIR);
    }
    close(folder);
}

}  // namespace

std::string TemporaryParent() {
    const char* temporary = std::getenv("TMPDIR");
    return temporary && *temporary ? temporary : "/tmp";
}

std::optional<std::string> MakePrivateFolder(const std::string& parent, std::string& error) {
    std::string path =
        parent + "/" + std::string(Prefix) + std::to_string(getpid()) + "-" + std::string(Unique);
    if (!mkdtemp(path.data())) {
        error =
            "cannot make a folder for the high scores in " + parent + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Left open for the process's life: the lock goes only when the process does. Where the
    // file system takes no lock, the live owner's pid still keeps the folder from the sweep.
    const int held = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held >= 0 && flock(held, LOCK_EX | LOCK_NB) != 0) close(held);
    return path;
}

void RemoveAbandonedFolders(const std::string& parent) {
    const int folder = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ForEachName(folder, [folder](const char* name) {
        const std::optional<pid_t> owner = OwnerOf(name);
        if (owner && !Alive(*owner)) RemoveIfAbandoned(folder, name);
    });
    close(folder);
}

}  // namespace app
