// Real faults on a real file system: a read-only mount, a full one, and a save killed half way.
// The mounts are small tmpfs file systems in a mount namespace of the test's own, so nothing is
// left mounted whatever happens. Where mounting is not permitted the tests skip and say which
// tests with injected faults cover the same windows. A failing device (EIO, "Drive not ready")
// cannot be made here; InjectedFaultTest covers that message with the host's disk condition.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "scores_fixture.h"

namespace scores::testing {
namespace {

// Mounts of this process only; they vanish with it.
bool InPrivateMountNamespace(std::string& why) {
    static const std::string failure = [] {
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mount --make-rprivate: ") + std::strerror(errno);
        return std::string();
    }();
    why = failure;
    return failure.empty();
}

class RealDiskTest : public ScoresTest {
  protected:
    std::filesystem::path mountPoint;
    bool mounted = false;
    std::string cannotMount;  // why the machine would not mount, when it would not

    void SetUp() override {
        ScoresTest::SetUp();
        RecordErrorMessages();
    }
    void TearDown() override {
        if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
        ScoresTest::TearDown();
    }
    // A fresh tmpfs of `bytes` that holds the high-score file from now on.
    bool MountDisk(size_t bytes) {
        if (!InPrivateMountNamespace(cannotMount)) return false;
        mountPoint = directory / "disk";
        std::filesystem::create_directory(mountPoint);
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            cannotMount = std::string("mount tmpfs: ") + std::strerror(errno);
            return false;
        }
        mounted = true;
        directory = mountPoint;
        UseFileAt(mountPoint / HighScoreFileName);
        return true;
    }
    void Remount(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(mount(nullptr, mountPoint.c_str(), nullptr, flags, nullptr), 0)
            << std::strerror(errno);
    }
    // Fills the disk to the last byte with a file of its own.
    void FillDisk() {
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), std::streamsize(block.size()))) filler.flush();
    }
    // A result of this run that the save should keep: player 1 enters 99999 in mode Normal.
    void EnterAResult() {
        const auto record = host.beforeKey;
        host.beforeKey = nullptr;
        host.Type("Kim\n");
        bool entered = false;
        EnterHighScore(99999, 3, 0, entered);
        ASSERT_TRUE(entered);
        host.beforeKey = record;
    }
};

#define MOUNT_OR_SKIP(bytes, fallback)                                                      \
    if (!MountDisk(bytes))                                                                  \
    GTEST_SKIP() << "cannot mount a file system here (" << cannotMount << "); " << fallback \
                 << " covers it with the host's injected disk condition"

TEST_F(RealDiskTest, AReadOnlyFileSystemKeepsAFileThatCouldNotBeLoaded) {
    MOUNT_OR_SKIP(64 << 10, "FileNotLoadedTest with InjectedFaultTest/WriteProtected");
    const Bytes onDisk = ImageOf(SampleTable());
    WriteFileBytes(onDisk);
    Remount(true);
    LoadHighScores();
    EXPECT_EQ(ImageOf(highScores.table), ImageOf(DefaultTable())) << "good scores, not loaded";
    EnterAResult();
    Tap(scan::Enter);
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>(2, "Disk is write protected"));
    EXPECT_EQ(ReadFileBytes(), onDisk);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"BLOXEN.HI3"});
}

TEST_F(RealDiskTest, WrittenAgainAfterTheRetryTheFileKeepsItsScoresAndGetsTheNewResult) {
    MOUNT_OR_SKIP(64 << 10, "FileNotLoadedTest.OnceItCanBeReadTheRetryJoinsThisRunsResultsToIt");
    WriteFileBytes(ImageOf(SampleTable()));
    Remount(true);
    LoadHighScores();
    EnterAResult();
    host.beforeKey = [this](const pc::KeyEvent& key) {
        if (key.released) return;
        errorMessages.push_back(ErrorMessageShown());
        Remount(false);  // the player makes the disk writable and presses Enter
    };
    Tap(scan::Enter);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Disk is write protected"});
    HighScoreTable expected = SampleTable();
    MakeRoomAt(expected[1], 1);
    SetEntryName(expected[1][0], "Kim(3)");
    SetEntryScore(expected[1][0], 99999);
    EXPECT_EQ(ReadFileBytes(), SavedImageOf(expected));
}

TEST_F(RealDiskTest, AReadOnlyFileSystemWithoutAFileRefusesTheNewOne) {
    MOUNT_OR_SKIP(64 << 10, "InjectedFaultTest/WriteProtected");
    Remount(true);
    LoadHighScores();
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Disk is write protected"});
    EXPECT_TRUE(DirectoryListing().empty());
}

TEST_F(RealDiskTest, AFullFileSystemFailsTheFreeSpaceCheck) {
    MOUNT_OR_SKIP(16 << 10, "InjectedFaultTest/Full");
    const Bytes onDisk = ImageOf(SampleTable());
    WriteFileBytes(onDisk);
    FillDisk();
    LoadHighScores();
    PutResult(1, "Kim", 60000);
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Not enough disk space"});
    EXPECT_EQ(ReadFileBytes(), onDisk);
}

TEST_F(RealDiskTest, AWriteThatRunsOutOfRoomLeavesTheOldFileWholeAndRetriesOnceThereIsRoom) {
    MOUNT_OR_SKIP(16 << 10, "InjectedFaultTest/Full");
    const Bytes onDisk = ImageOf(SampleTable());
    WriteFileBytes(onDisk);
    FillDisk();
    LoadHighScores();
    PutResult(1, "Kim", 60000);
    // The free-space answer says there is room, so the real write is what fails.
    host.freeBytes = 1u << 30;
    std::optional<Bytes> fileAtTheWindow;
    std::vector<std::string> listingAtTheWindow;
    host.beforeKey = [&](const pc::KeyEvent& key) {
        if (key.released) return;
        errorMessages.push_back(ErrorMessageShown());
        fileAtTheWindow = ReadFileBytes();
        listingAtTheWindow = DirectoryListing();
        std::filesystem::remove(mountPoint / "filler");
    };
    Tap(scan::Enter);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Not enough disk space"});
    EXPECT_EQ(fileAtTheWindow, onDisk);
    EXPECT_EQ(listingAtTheWindow,
              (std::vector<std::string>{"BLOXEN.HI3", "BLOXEN.HI3.lock", "filler"}));
    EXPECT_EQ(ReadFileBytes(), SavedImageOf(highScores.table));
    EXPECT_EQ(DirectoryListing(), savedFiles);
}

}  // namespace
}  // namespace scores::testing
