// What the files of the disk services share: the faults that the host injects, and path helpers.
#pragma once

#include <optional>
#include <string>

#include "pc/disk.h"
#include "pc/host.h"

namespace pc::detail {

// The fault the host makes `step` fail with, or Ok.
DiskStatus InjectedFault(DiskStep step);
// The free-space answer the host gives instead of the file system's, if any.
std::optional<uint64_t> InjectedFreeBytes();
// Ok, or the fault class of errno when `rc` is negative.
DiskStatus Result(int rc);
// The folder that holds `path`, with its trailing '/' ("./" for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace pc::detail
