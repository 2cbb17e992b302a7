// Work done by another, unprivileged user: a child process as nobody, with no groups, so that
// the file system's permissions hold for it (they do not for root, who runs the tests here).
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

constexpr uid_t NobodyId = 65534;
constexpr gid_t NoGroupId = 65534;

// True when this process may become another user (it runs as root).
inline bool CanBecomeAnotherUser() {
    return geteuid() == 0;
}

// Runs `work` as nobody in a child process and gives its result (0 to 255), or -1 when the child
// could not become nobody or did not end by itself.
inline int AsNobody(const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NoGroupId) != 0 || setuid(NobodyId) != 0)
            _exit(255);
        _exit(work());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace testsupport
