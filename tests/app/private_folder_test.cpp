/*
 * Tries MakePrivateFolder and RemoveAbandonedFolders on real folders, processes and locks inside a
 * fresh temporary directory for each test. A folder's name carries the pid of the run that made
 * it, so the tests imitate dead runs with the pids of children that have already been reaped. The
 * cleanup is expected to remove a folder only if its name has the exact form, its process is gone,
 * nobody holds a lock on it, it is a real directory of this user, and no subfolder is in it. Each
 * condition is broken in turn to see that the folder then stays.
 */
#include "app/private_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

class PrivateFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/private-folder-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        parent_ = pattern;
    }
    void TearDown() override { fs::remove_all(parent_); }

    // A folder as a run that was then killed with SIGKILL leaves it, with a table, its lock file
    // and a save cut short in it.
    fs::path KilledRunsFolder() {
        // The child's memory is separate after the fork, so the folder's name comes back through
        // this pipe.
        int channel[2];
        EXPECT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        // The child must leave by _exit or the signal; returning would run the rest of the test a
        // second time in the copy.
        if (child == 0) {
            std::string error;
            const auto folder = MakePrivateFolder(parent_, error);
            if (!folder) _exit(1);
            // Each stream is a temporary that closes at the end of its statement. That matters
            // because SIGKILL runs no destructors and would lose buffered text.
            for (const char* name : {"BLOXEN.HI3", "BLOXEN.HI3.lock", "BLOXEN.HI3.new"})
                std::ofstream(*folder + "/" + name) << "table";
            const std::string path = *folder + "\n";
            if (write(channel[1], path.data(), path.size()) != ssize_t(path.size())) _exit(1);
            raise(SIGKILL);
        }
        // While the parent kept its own write end open, a child that died before writing would
        // leave the read below waiting forever instead of seeing the end of the pipe.
        close(channel[1]);
        std::string path;
        char c;
        while (read(channel[0], &c, 1) == 1 && c != '\n') path += c;
        close(channel[0]);
        int status = 0;
        // Until it is waited for, a killed child stays as a zombie and its pid still exists. The
        // status also tells a real SIGKILL from an early _exit(1).
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_TRUE(fs::is_directory(path)) << path;
        return path;
    }

    // A pid that no process has now: a child's, reaped.
    static pid_t DeadPid() {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }

    // The unique part must have six characters to pass for a real one. Callers that need several
    // folders give each its own, such as "link00" and "file00".
    fs::path NamedForDeadRun(const char* unique = "abcdef") const {
        return parent_ / ("bloxen-table-" + std::to_string(DeadPid()) + "-" + unique);
    }

    fs::path parent_;
};

TEST_F(PrivateFolderTest, MakesAFolderOfThisUserAloneNamedByItsProcess) {
    std::string error;
    const auto folder = MakePrivateFolder(parent_, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(fs::path(*folder).parent_path(), parent_);
    EXPECT_TRUE(fs::path(*folder).filename().string().starts_with("bloxen-table-" +
                                                                  std::to_string(getpid()) + "-"));
    struct stat info;
    ASSERT_EQ(lstat(folder->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: everything for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
}

TEST_F(PrivateFolderTest, SaysWhyAFolderCannotBeMade) {
    std::string error;
    EXPECT_FALSE(MakePrivateFolder((parent_ / "missing").string(), error));
    EXPECT_NE(error.find("cannot make a folder for the high scores in " +
                         (parent_ / "missing").string() + ": No such file or directory"),
              std::string::npos)
        << error;
}

TEST_F(PrivateFolderTest, RemovesWhatAKilledRunLeftWithItsFiles) {
    // Two folders show that the cleanup goes on after the first one it removes.
    const fs::path first = KilledRunsFolder(), second = KilledRunsFolder();
    RemoveAbandonedFolders(parent_);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_empty(parent_));
}

TEST_F(PrivateFolderTest, LeavesTheFolderOfALiveRun) {
    std::string error;
    const auto own = MakePrivateFolder(parent_, error);
    ASSERT_TRUE(own) << error;
    std::ofstream(*own + "/BLOXEN.HI3") << "table";
    // Another run whose pid this process cannot see (another pid namespace): its lock keeps it.
    const fs::path locked = NamedForDeadRun();
    fs::create_directory(locked);
    // A flock belongs to the open file description, not to the process. The lock taken here
    // therefore also stands against a second open of the folder by this same process, which lets
    // the test play the other run.
    const int held = open(locked.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    RemoveAbandonedFolders(parent_);
    EXPECT_TRUE(fs::exists(*own + "/BLOXEN.HI3"));
    EXPECT_TRUE(fs::exists(locked));
    // Closing the only descriptor drops the lock. The folder then goes at the next cleanup, which
    // proves that the lock alone had kept it.
    close(held);
    RemoveAbandonedFolders(parent_);
    EXPECT_FALSE(fs::exists(locked));
    EXPECT_TRUE(fs::exists(*own + "/BLOXEN.HI3"));
}

TEST_F(PrivateFolderTest, LeavesWhatIsNotADeadRunsFolderOfThisUser) {
    // A folder elsewhere that a link planted under a dead run's name points to.
    const fs::path elsewhere = parent_ / "elsewhere";
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "BLOXEN.HI3") << "the viewer's own";
    const fs::path link = NamedForDeadRun("link00");
    fs::create_directory_symlink(elsewhere, link);
    const fs::path file = NamedForDeadRun("file00");
    std::ofstream(file) << "a file";
    const fs::path withSubfolder = NamedForDeadRun("subdir");
    fs::create_directories(withSubfolder / "inside");
    const std::string dead = std::to_string(DeadPid());
    // Each name misses the form in one way: no pid, no unique part, seven characters instead of
    // six, a second dash that could be read as a negative pid, and another prefix.
    const fs::path unlike[] = {parent_ / "bloxen-table-abcdef", parent_ / ("bloxen-table-" + dead),
                               parent_ / ("bloxen-table-" + dead + "-abcdefg"),
                               parent_ / ("bloxen-table--" + dead + "-abcdef"),
                               parent_ / ("other-" + dead + "-abcdef")};
    for (const fs::path& folder : unlike) fs::create_directory(folder);
    // Another user's (only root can give it away).
    const fs::path othersFolder = NamedForDeadRun("others");
    fs::create_directory(othersFolder);
    // True only if the folder really changed hands. For an ordinary user it stays false and the
    // folder remains this user's own.
    const bool given = geteuid() == 0 && chown(othersFolder.c_str(), 54321, 54321) == 0;

    RemoveAbandonedFolders(parent_);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(elsewhere / "BLOXEN.HI3"));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(fs::exists(withSubfolder / "inside"));
    for (const fs::path& folder : unlike) EXPECT_TRUE(fs::exists(folder)) << folder;
    // Covers both outcomes: a folder given away must stay, while one still owned by this user is
    // an ordinary leftover and must be gone.
    EXPECT_EQ(fs::exists(othersFolder), given);
}

}  // namespace
}  // namespace app
