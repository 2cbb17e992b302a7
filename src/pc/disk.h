// DOS file and disk services as the game needs them, over the real file system, with failures
// told apart as a DOS program sees them. The host may make the disk fail on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pc {

enum class DiskStatus : uint8_t {
    Ok,
    NotFound,
    WriteProtected,  // read-only file system or refused permission
    NotReady,        // a device that is gone or failing
    NoSpace,
    NotAFile,  // a pipe, a device, a socket or a folder stands where the file should be
    InUse,     // another program holds the file's lock
    Other,
};

struct File {
    int descriptor = -1;
    bool IsOpen() const { return descriptor >= 0; }
};

// Directory of the program file (with a trailing '/'), whatever the current directory.
std::string ProgramDirectory();

// The file that `path` names once symbolic links in its last part are followed, so that a save
// replaces the file a link points to and leaves the link a link; `path` itself when it is no
// link. The file need not exist.
std::string FollowLinks(const std::string& path);

// An existing regular file, for reading and writing, or for reading only; opening never waits
// (a named pipe, say), and anything but a regular file is NotAFile.
DiskStatus OpenExistingFile(const std::string& path, File& file);
DiskStatus OpenFileForReading(const std::string& path, File& file);
DiskStatus ReadFile(File& file, std::span<uint8_t> buffer, size_t& bytesRead);
DiskStatus CloseFile(File& file);

// Puts `data` into the regular file `path` (no link: see FollowLinks), flushed onto the disk.
// It goes to a new file beside it, renamed over it once whole, so the old file stands until then;
// the new file takes the old one's permissions and group. Where the folder refuses that, or the
// file is another user's (a shared table), it is written into the file itself in one write.
DiskStatus WriteWholeFile(const std::string& path, std::span<const uint8_t> data);

// Free bytes on the file system that holds `path`; nothing when it cannot be asked.
std::optional<uint64_t> FreeDiskBytes(const std::string& path);

// A lock between programs on the file `path` (no link): on `path`.lock beside it, made if need
// be, or on the file itself where none can be made. The system drops it when the process ends.
// Waits at most a second for another program's lock (InUse then); NotAFile for a device or a
// pipe; Ok without a lock where there is nothing to guard or the file system has no locks.
struct FileLock {
    int descriptor = -1;
};
enum class LockKind : uint8_t { Shared, Exclusive };
DiskStatus LockFile(const std::string& path, LockKind kind, FileLock& lock);
void UnlockFile(FileLock& lock);

// The fault class of an errno value.
DiskStatus StatusOfErrno(int error);

}  // namespace pc
