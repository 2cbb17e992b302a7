// DOS file services over the real file system, with failures in the three classes a DOS program
// tells apart, and the faults that the host may inject.
#include "pc/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "pc/disk_detail.h"
#include "pc/machine_state.h"

namespace pc {

namespace detail {

namespace {

// With no host set, the default state (condition Ok, no free-space figure) stands in, so the disk
// works plainly.
DiskState Asked(DiskStep step) {
    return machine.host ? machine.host->Disk(step) : DiskState{};
}

}  // namespace

DiskStatus InjectedFault(DiskStep step) {
    switch (Asked(step).condition) {
        case DiskCondition::WriteProtected: return DiskStatus::WriteProtected;
        case DiskCondition::NotReady: return DiskStatus::NotReady;
        // A full disk refuses only the Write step. Create, Replace and Delete get Ok from it, so
        // the program learns of the lack of space when it writes.
        case DiskCondition::Full:
            return step == DiskStep::Write ? DiskStatus::NoSpace : DiskStatus::Ok;
        default: return DiskStatus::Ok;
    }
}

std::optional<uint64_t> InjectedFreeBytes() {
    const DiskState state = Asked(DiskStep::FreeSpace);
    // This zero is an answer, not an empty optional: FreeDiskBytes returns it and does not go on
    // to the file system. Full wins over any figure in freeBytes.
    if (state.condition == DiskCondition::Full) return 0;
    return state.freeBytes;
}

// Reads errno, so it must come straight after the failed call, before anything else can change it.
DiskStatus Result(int rc) { return rc < 0 ? StatusOfErrno(errno) : DiskStatus::Ok; }

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept: "a/b" gives "a/" and "/b" gives "/".
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace detail

namespace {

constexpr int MaxLinksFollowed = 40;  // as many as the kernel follows in one path

}  // namespace

DiskStatus StatusOfErrno(int error) {
    switch (error) {
        case 0: return DiskStatus::Ok;
        case ENOENT:
        case ENOTDIR: return DiskStatus::NotFound;
        case EROFS:
        case EACCES:
        case EPERM: return DiskStatus::WriteProtected;
        case EIO:
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: return DiskStatus::NotReady;
        case ENOSPC:
        case EDQUOT: return DiskStatus::NoSpace;
        case EISDIR: return DiskStatus::NotAFile;
        default: return DiskStatus::Other;
    }
}

std::string ProgramDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string full(path, size_t(n));
    const size_t slash = full.rfind('/');
    return slash == std::string::npos ? "./" : full.substr(0, slash + 1);
}

std::string FollowLinks(const std::string& path) {
    std::string target = path;
    // The limit ends a ring of links; the result is then itself still a link.
    for (int hop = 0; hop < MaxLinksFollowed; ++hop) {
        struct stat info;
        // lstat looks at the link, not at its target. It fails on a missing name and so ends the
        // walk there: a dangling link yields the name it points to, where a file can be made.
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        char link[4096];
        const ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
        if (n <= 0) break;
        const std::string next(link, size_t(n));
        // A relative link counts from the link's own folder, not the current one: "/a/b" pointing
        // to "../c" becomes "/a/../c".
        target = next.front() == '/' ? next : detail::FolderOf(target) + next;
    }
    return target;
}

namespace {

DiskStatus OpenRegularFile(const std::string& path, int access, File& file) {
    // Looked at before opening: opening a device can do things (rewind a tape, say).
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return StatusOfErrno(errno);
    if (!S_ISREG(info.st_mode)) return DiskStatus::NotAFile;
    // O_NONBLOCK keeps the open from waiting if a named pipe has taken the file's place since the
    // stat.
    file.descriptor = open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (!file.IsOpen()) return StatusOfErrno(errno);
    // It may have been swapped for something else in between.
    if (fstat(file.descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        CloseFile(file);
        return DiskStatus::NotAFile;
    }
    return DiskStatus::Ok;
}

}  // namespace

DiskStatus OpenExistingFile(const std::string& path, File& file) {
    return OpenRegularFile(path, O_RDWR, file);
}

DiskStatus OpenFileForReading(const std::string& path, File& file) {
    return OpenRegularFile(path, O_RDONLY, file);
}

DiskStatus ReadFile(File& file, std::span<uint8_t> buffer, size_t& bytesRead) {
    bytesRead = 0;
    // One read may bring less than asked, so it repeats until the buffer is full or the file ends.
    // Ok with bytesRead below the buffer's size therefore means end of file.
    while (bytesRead < buffer.size()) {
        const ssize_t n = read(file.descriptor, buffer.data() + bytesRead, buffer.size() - bytesRead);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return StatusOfErrno(errno);
        if (n == 0) break;
        bytesRead += size_t(n);
    }
    return DiskStatus::Ok;
}

DiskStatus CloseFile(File& file) {
    if (!file.IsOpen()) return DiskStatus::Ok;
    const int rc = close(file.descriptor);
    // Forgotten even when close fails, since Linux has released the number by then and another
    // open may already have it.
    file.descriptor = -1;
    return detail::Result(rc);
}

std::optional<uint64_t> FreeDiskBytes(const std::string& path) {
    if (const auto injected = detail::InjectedFreeBytes()) return injected;
    struct statvfs info;
    // Asks about the folder, as the file itself may not exist yet.
    if (statvfs(detail::FolderOf(path).c_str(), &info) < 0) return std::nullopt;
    // Counts the blocks open to ordinary users, widened before multiplying: 1000 blocks of 4096
    // bytes give 4096000.
    return uint64_t(info.f_bavail) * info.f_frsize;
}

}  // namespace pc
