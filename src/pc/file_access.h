// What this process may do with a file before it tries, and folders made for the user alone.
#pragma once

#include <string>

#include "pc/disk.h"

namespace pc {

// True when the file at `path` may be opened for writing, or, where there is none, made in its
// folder. A read-only file system counts as not writable.
bool MayWriteFile(const std::string& path);

// Makes the folder `path` and every missing folder above it, each for the user alone (mode
// 0700); Ok when they all stand.
DiskStatus MakeFolders(const std::string& path);

}  // namespace pc
