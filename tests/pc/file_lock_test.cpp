// Locks between programs on a real file system: who waits for whom, for how long at most, where
// the lock lives, and that a killed process lets its lock go.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "pc/disk.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// The file is written before each test because locking a missing file reports Ok without taking a
// lock, which would make the checks on waiting meaningless.
class FileLockTest : public ::testing::Test {
  protected:
    void SetUp() override { std::ofstream(path) << "table"; }
    // Each lock taken through its own descriptor, as another program's would be.
    DiskStatus Lock(LockKind kind, FileLock& lock) const { return LockFile(path, kind, lock); }

    const testsupport::TempFolder folder{"lock"};
    const std::string directory = folder.Path(), path = folder / "FILE";
};

TEST_F(FileLockTest, WhoWaitsForWhom) {
    using K = LockKind;
    const struct {
        K held, wanted;
        DiskStatus status;
    } cases[] = {
        {K::Shared, K::Shared, DiskStatus::Ok},
        {K::Shared, K::Exclusive, DiskStatus::InUse},
        {K::Exclusive, K::Shared, DiskStatus::InUse},
        {K::Exclusive, K::Exclusive, DiskStatus::InUse},
    };
    for (const auto& c : cases) {
        FileLock first, second;
        ASSERT_EQ(Lock(c.held, first), DiskStatus::Ok);
        EXPECT_EQ(Lock(c.wanted, second), c.status);
        EXPECT_EQ(second.descriptor >= 0, c.status == DiskStatus::Ok) << "held only when had";
        // Also runs when `second` was refused, so UnlockFile has to accept a FileLock that holds
        // nothing.
        UnlockFile(second);
        UnlockFile(first);
        FileLock again;
        EXPECT_EQ(Lock(c.wanted, again), DiskStatus::Ok) << "free once let go";
        UnlockFile(again);
    }
    // The lock file outlives the locks: it is still there after the last UnlockFile.
    EXPECT_TRUE(fs::is_regular_file(path + ".lock"));
}

TEST_F(FileLockTest, ALockLetGoWhileAnotherWaitsIsHadByIt) {
    FileLock first, second;
    ASSERT_EQ(Lock(LockKind::Exclusive, first), DiskStatus::Ok);
    // Holds the lock for 200 ms while the main thread asks for it. A LockFile that tried only once
    // would report InUse here.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        UnlockFile(first);
    });
    EXPECT_EQ(Lock(LockKind::Exclusive, second), DiskStatus::Ok);
    letGo.join();
    UnlockFile(second);
}

TEST_F(FileLockTest, AKilledProcessLetsItsLockGo) {
    // The child writes a byte once it holds the lock. Without that signal the parent could ask
    // first and get the lock itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FileLock lock;
        // The child leaves with _exit so that it does not run the exit handlers it inherited from
        // the test program.
        if (LockFile(path, LockKind::Exclusive, lock) != DiskStatus::Ok) _exit(1);
        const char locked = 'l';
        if (write(ready[1], &locked, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    FileLock lock;
    EXPECT_EQ(Lock(LockKind::Shared, lock), DiskStatus::InUse);
    kill(pid, SIGKILL);
    // Once the child has been reaped its descriptors are closed, and the kernel has dropped the
    // lock with them. Asking before this point would race with its death.
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(Lock(LockKind::Exclusive, lock), DiskStatus::Ok);
    UnlockFile(lock);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(FileLockTest, AFolderThatTakesNoLockFileLocksTheFileItself) {
    // Root may write to a folder whatever its mode says, so the read-only folder only has an
    // effect for another user.
    if (!testsupport::CanBecomeAnotherUser()) GTEST_SKIP() << "needs root, to lock as nobody";
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    // Nobody can open FILE for writing but cannot create FILE.lock beside it.
    ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
    // Nobody locks and reports whether the file itself is then locked against others.
    const int locked = testsupport::AsNobody([&] {
        FileLock lock;
        if (LockFile(path, LockKind::Exclusive, lock) != DiskStatus::Ok) return 1;
        // flock locks belong to an open file description, so a second open conflicts with the
        // first even within one process.
        const int other = open(path.c_str(), O_RDONLY);
        // 0 means the file itself is locked, 1 that LockFile failed and 2 that a shared lock was
        // not refused.
        return flock(other, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 2;
    });
    EXPECT_EQ(locked, 0);
    EXPECT_FALSE(fs::exists(path + ".lock"));
}

TEST_F(FileLockTest, NothingIsMadeBesideAPipeOrForAFileThatIsNotThere) {
    const std::string pipe = directory + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    FileLock lock;
    EXPECT_EQ(LockFile(pipe, LockKind::Exclusive, lock), DiskStatus::NotAFile);
    // Ok with a negative descriptor means there was nothing to lock, so callers cannot take Ok as
    // proof that a lock is held.
    EXPECT_EQ(LockFile(directory + "/missing", LockKind::Shared, lock), DiskStatus::Ok);
    EXPECT_LT(lock.descriptor, 0);
    EXPECT_FALSE(fs::exists(pipe + ".lock"));
    EXPECT_FALSE(fs::exists(directory + "/missing.lock"));
}

}  // namespace
}  // namespace pc
