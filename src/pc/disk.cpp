// DOS file services over the real file system, with failures in the three classes a DOS program
// tells apart, and the faults that the host may inject.
#include "pc/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "pc/machine_state.h"

namespace pc {

namespace {

DiskState Asked(DiskStep step) {
    return detail::machine.host ? detail::machine.host->Disk(step) : DiskState{};
}

// The fault that an injected condition gives to an operation that changes the disk.
DiskStatus InjectedFault(DiskStep step) {
    switch (Asked(step).condition) {
        case DiskCondition::WriteProtected: return DiskStatus::WriteProtected;
        case DiskCondition::NotReady: return DiskStatus::NotReady;
        case DiskCondition::Full: return step == DiskStep::Write ? DiskStatus::NoSpace : DiskStatus::Ok;
        default: return DiskStatus::Ok;
    }
}

DiskStatus Result(int rc) { return rc < 0 ? StatusOfErrno(errno) : DiskStatus::Ok; }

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
        default: return DiskStatus::Other;
    }
}

std::string ProgramDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    std::string full(path, size_t(n));
    const size_t slash = full.rfind('/');
    return slash == std::string::npos ? "./" : full.substr(0, slash + 1);
}

DiskStatus OpenExistingFile(const std::string& path, File& file) {
    file.descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
    return Result(file.descriptor);
}

DiskStatus OpenFileForReading(const std::string& path, File& file) {
    file.descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return Result(file.descriptor);
}

DiskStatus ReadFile(File& file, std::span<uint8_t> buffer, size_t& bytesRead) {
    bytesRead = 0;
    while (bytesRead < buffer.size()) {
        const ssize_t n = read(file.descriptor, buffer.data() + bytesRead, buffer.size() - bytesRead);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return StatusOfErrno(errno);
        if (n == 0) break;
        bytesRead += size_t(n);
    }
    return DiskStatus::Ok;
}

DiskStatus CreateFile(const std::string& path, File& file) {
    if (DiskStatus fault = InjectedFault(DiskStep::Create); fault != DiskStatus::Ok) return fault;
    file.descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return Result(file.descriptor);
}

DiskStatus WriteFile(File& file, std::span<const uint8_t> data) {
    if (DiskStatus fault = InjectedFault(DiskStep::Write); fault != DiskStatus::Ok) return fault;
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(file.descriptor, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return StatusOfErrno(errno);
        written += size_t(n);
    }
    return DiskStatus::Ok;
}

DiskStatus FlushFile(File& file) { return Result(fsync(file.descriptor)); }

DiskStatus CloseFile(File& file) {
    if (!file.IsOpen()) return DiskStatus::Ok;
    const int rc = close(file.descriptor);
    file.descriptor = -1;
    return Result(rc);
}

DiskStatus RenameFile(const std::string& from, const std::string& to) {
    if (DiskStatus fault = InjectedFault(DiskStep::Replace); fault != DiskStatus::Ok) return fault;
    if (rename(from.c_str(), to.c_str()) < 0) return StatusOfErrno(errno);
    // The rename is durable only once the directory is on the disk too.
    const size_t slash = to.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return DiskStatus::Ok;
}

DiskStatus DeleteFile(const std::string& path) {
    if (DiskStatus fault = InjectedFault(DiskStep::Delete); fault != DiskStatus::Ok) return fault;
    return Result(unlink(path.c_str()));
}

std::optional<uint64_t> FreeDiskBytes(const std::string& path) {
    const DiskState state = Asked(DiskStep::FreeSpace);
    if (state.condition == DiskCondition::Full) return 0;
    if (state.freeBytes) return state.freeBytes;
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct statvfs info;
    if (statvfs(directory.c_str(), &info) < 0) return std::nullopt;
    return uint64_t(info.f_bavail) * info.f_frsize;
}

}  // namespace pc
