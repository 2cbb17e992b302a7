#include "pc/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

// The effective user's rights, as the open and the create will meet them.
bool MayAccess(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

bool MayWriteFile(const std::string& path) {
    if (MayAccess(path, W_OK)) return true;
    return errno == ENOENT && MayAccess(FolderOf(path), W_OK | X_OK);
}

DiskStatus MakeFolders(const std::string& path) {
    // Each folder from the top down; those that stand already are left as they are.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return StatusOfErrno(errno);
        if (end == std::string::npos) return DiskStatus::Ok;
    }
}

}  // namespace pc
