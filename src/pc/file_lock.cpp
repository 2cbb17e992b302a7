// Locks between programs that share a file, as flock gives them: the system drops a lock when its
// process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "pc/disk.h"

namespace pc {
namespace {

constexpr auto LongestWait = std::chrono::seconds(1);
constexpr auto RetryEvery = std::chrono::milliseconds(10);

// A regular file opened without following a link or waiting, else -1.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
    const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

// The lock file beside `path`, made if need be; any user who may read it can lock it.
int OpenLockFile(const std::string& path) {
    const std::string lockPath = path + ".lock";
    const int fd = OpenRegular(lockPath, O_RDWR | O_CREAT, 0666);
    return fd >= 0 ? fd : OpenRegular(lockPath, O_RDONLY);
}

}  // namespace

DiskStatus LockFile(const std::string& path, LockKind kind, FileLock& lock) {
    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    // Nothing is made beside a device or a pipe.
    if (exists && !S_ISREG(info.st_mode)) return DiskStatus::NotAFile;
    if (!exists && kind == LockKind::Shared) return DiskStatus::Ok;  // nothing there to read
    lock.descriptor = OpenLockFile(path);
    // A folder that takes no lock file: the file itself, which is then never replaced, only
    // written where it stands.
    if (lock.descriptor < 0 && exists) lock.descriptor = OpenRegular(path, O_RDONLY);
    if (lock.descriptor < 0) return DiskStatus::Ok;  // nothing there to read or to guard
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto giveUpAt = std::chrono::steady_clock::now() + LongestWait;
    while (flock(lock.descriptor, operation) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        if (held && std::chrono::steady_clock::now() < giveUpAt) {
            std::this_thread::sleep_for(RetryEvery);
            continue;
        }
        UnlockFile(lock);
        // A file system without locks (some network disks) is used without.
        return held ? DiskStatus::InUse : DiskStatus::Ok;
    }
    return DiskStatus::Ok;
}

void UnlockFile(FileLock& lock) {
    if (lock.descriptor < 0) return;
    close(lock.descriptor);  // drops the lock
    lock.descriptor = -1;
}

}  // namespace pc
