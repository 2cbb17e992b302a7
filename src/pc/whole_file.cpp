// Writing a whole file so that what was there stands until the new contents are whole on the
// disk, and so that a file shared between users stays theirs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/disk.h"
#include "pc/disk_detail.h"

namespace pc {
namespace {

using detail::InjectedFault;
using detail::Result;

DiskStatus Write(File& file, std::span<const uint8_t> data) {
    if (const DiskStatus fault = InjectedFault(DiskStep::Write); fault != DiskStatus::Ok)
        return fault;
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(file.descriptor, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return StatusOfErrno(errno);
        written += size_t(n);
    }
    return DiskStatus::Ok;
}

// Flushed onto the disk itself, then closed; a close can report a write that failed late (a
// network disk, say).
DiskStatus FlushAndClose(File& file, DiskStatus status) {
    if (status == DiskStatus::Ok) status = Result(fsync(file.descriptor));
    const DiskStatus closed = CloseFile(file);
    return status == DiskStatus::Ok ? closed : status;
}

DiskStatus Delete(const std::string& path) {
    if (const DiskStatus fault = InjectedFault(DiskStep::Delete); fault != DiskStatus::Ok)
        return fault;
    return Result(unlink(path.c_str()));
}

// Ok for `rc` 0 or more, else the fault of errno, with `refused` set where it is this user who may
// not (a folder that takes no new file, a group that cannot be given): the file itself may still
// take the contents. A read-only disk, say, takes them nowhere.
DiskStatus Refusable(int rc, bool& refused) {
    if (rc >= 0) return DiskStatus::Ok;
    refused = errno == EACCES || errno == EPERM;
    return StatusOfErrno(errno);
}

// A new, empty file for the next contents of `path`: `path`.new, a leftover of a save cut short
// removed first, or, where another user's leftover holds that name, one with this process's
// number.
DiskStatus CreateNewFile(const std::string& path, File& file, std::string& newPath, bool& refused) {
    if (const DiskStatus fault = InjectedFault(DiskStep::Create); fault != DiskStatus::Ok)
        return fault;
    for (const std::string& candidate :
         {path + ".new", path + ".new-" + std::to_string(getpid())}) {
        Delete(candidate);
        file.descriptor =
            open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.IsOpen()) {
            newPath = candidate;
            return DiskStatus::Ok;
        }
        if (errno != EEXIST) return Refusable(-1, refused);
    }
    refused = true;  // both names are files we may not remove
    return DiskStatus::WriteProtected;
}

// The old file's permissions and group, so that a shared table stays shared; changed only where
// they differ, as some file systems (FAT) refuse any change.
DiskStatus LikeTheOldFile(File& file, const struct stat& old, bool& refused) {
    struct stat info;
    if (fstat(file.descriptor, &info) != 0) return StatusOfErrno(errno);
    if ((info.st_mode & 0777) != (old.st_mode & 0777))
        if (const DiskStatus changed =
                Refusable(fchmod(file.descriptor, old.st_mode & 0777), refused);
            changed != DiskStatus::Ok)
            return changed;
    if (info.st_gid == old.st_gid) return DiskStatus::Ok;
    return Refusable(fchown(file.descriptor, uid_t(-1), old.st_gid), refused);
}

// The rename is durable only once the folder is on the disk too.
void SyncFolderOf(const std::string& path) {
    const int fd = open(detail::FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

DiskStatus ReplaceThroughNewFile(const std::string& path, std::span<const uint8_t> data,
                                 const struct stat* old, bool& refused) {
    File file;
    std::string newPath;
    DiskStatus status = CreateNewFile(path, file, newPath, refused);
    if (status != DiskStatus::Ok) return status;
    if (old) status = LikeTheOldFile(file, *old, refused);
    if (status == DiskStatus::Ok) status = Write(file, data);
    status = FlushAndClose(file, status);
    if (status == DiskStatus::Ok) status = InjectedFault(DiskStep::Replace);
    if (status == DiskStatus::Ok)
        status = Refusable(rename(newPath.c_str(), path.c_str()), refused);
    if (status != DiskStatus::Ok) {
        Delete(newPath);
        return status;
    }
    SyncFolderOf(path);
    return DiskStatus::Ok;
}

DiskStatus WriteInPlace(const std::string& path, std::span<const uint8_t> data) {
    File file;
    file.descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (!file.IsOpen()) return StatusOfErrno(errno);
    struct stat info;
    DiskStatus status = Result(fstat(file.descriptor, &info));
    if (status == DiskStatus::Ok && !S_ISREG(info.st_mode)) status = DiskStatus::NotAFile;
    // One write of the whole, then the file cut to it, so that it is never shorter than a table.
    if (status == DiskStatus::Ok) status = Write(file, data);
    if (status == DiskStatus::Ok && uint64_t(info.st_size) > data.size())
        status = Result(ftruncate(file.descriptor, off_t(data.size())));
    return FlushAndClose(file, status);
}

}  // namespace

DiskStatus WriteWholeFile(const std::string& path, std::span<const uint8_t> data) {
    struct stat old;
    bool refused = false;
    if (stat(path.c_str(), &old) != 0) {
        const DiskStatus missing = StatusOfErrno(errno);
        return missing == DiskStatus::NotFound ? ReplaceThroughNewFile(path, data, nullptr, refused)
                                               : missing;
    }
    if (!S_ISREG(old.st_mode)) return DiskStatus::NotAFile;
    // A new file would be ours: another user's file is written where it stands.
    if (old.st_uid != geteuid()) return WriteInPlace(path, data);
    const DiskStatus status = ReplaceThroughNewFile(path, data, &old, refused);
    return refused ? WriteInPlace(path, data) : status;
}

}  // namespace pc
