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
    Other,
};

struct File {
    int descriptor = -1;
    bool IsOpen() const { return descriptor >= 0; }
};

// Directory of the program file (with a trailing '/'), whatever the current directory.
std::string ProgramDirectory();

DiskStatus OpenExistingFile(const std::string& path, File& file);  // for reading and writing
DiskStatus OpenFileForReading(const std::string& path, File& file);
DiskStatus ReadFile(File& file, std::span<uint8_t> buffer, size_t& bytesRead);
DiskStatus CreateFile(const std::string& path, File& file);  // a new, empty file
DiskStatus WriteFile(File& file, std::span<const uint8_t> data);
DiskStatus FlushFile(File& file);  // onto the disk itself
DiskStatus CloseFile(File& file);
DiskStatus RenameFile(const std::string& from, const std::string& to);  // replaces `to`
DiskStatus DeleteFile(const std::string& path);
// Free bytes on the file system that holds `path`; nothing when it cannot be asked.
std::optional<uint64_t> FreeDiskBytes(const std::string& path);
// The fault class of an errno value.
DiskStatus StatusOfErrno(int error);

}  // namespace pc
