/*
 * Gathers lines in memory and writes them out through a file descriptor. Add only extends
 * pending_; Flush writes it, and Close flushes before closing. The first failure stays in error_,
 * stops later writes and makes Close return false.
 */
#include "hosts/replay/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosts::replay {

ScriptFile::~ScriptFile() {
    Close();
}

bool ScriptFile::Open(const std::string& path, std::string& error) {
    descriptor_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void ScriptFile::Add(const std::string& line) {
    pending_ += line;
    pending_ += '\n';
}

void ScriptFile::Flush() {
    size_t done = 0;
    // A write may take only part: after 60 of 100 bytes the next starts at byte 60. An interrupted
    // one is tried again.
    while (descriptor_ >= 0 && error_.empty() && done < pending_.size()) {
        const ssize_t n = write(descriptor_, pending_.data() + done, pending_.size() - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno != EINTR) error_ = std::strerror(errno);
    }
    pending_.clear();
}

bool ScriptFile::Close() {
    // Closing twice, as the destructor does after an explicit Close, repeats the earlier result.
    if (descriptor_ < 0) return error_.empty();
    Flush();
    if (close(descriptor_) != 0 && error_.empty()) error_ = std::strerror(errno);
    descriptor_ = -1;
    return error_.empty();
}

}  // namespace hosts::replay
