// Leaving early (a closed window, SIGTERM): the table is saved as it stands, once, silently,
// and never over a file that was not loaded or after the player gave the save up.
#include "scores_fixture.h"

namespace scores::testing {
namespace {

using ::testing::ExitedWithCode;

class LeavingEarlyTest : public ScoresTest {
  protected:
    void SetUp() override {
        ScoresTest::SetUp();
        WriteFileBytes(ImageOf(SampleTable()));
        LoadHighScores();
    }
    // Ends the program at the next key, as a host does when its window is closed, with the disk
    // working again by then.
    void LeaveAtTheNextKey() {
        host.beforeKey = [this](const pc::KeyEvent&) {
            host.disk = pc::DiskCondition::Ok;
            host.quit = 0;
        };
    }
    HighScoreTable TableOnDisk() const {
        HighScoreTable table{};
        const Bytes file = ReadFileBytes().value();
        std::copy_n(file.begin(), std::min(file.size(), RecordSize), TableBytes(table).begin());
        return table;
    }
};

TEST_F(LeavingEarlyTest, ClosedDuringTheErrorWindowTheTableIsSavedWithoutAnotherWindow) {
    PutResult(1, "Kim", 60000);
    host.disk = pc::DiskCondition::WriteProtected;
    LeaveAtTheNextKey();
    Tap(scan::Enter);
    EXPECT_EXIT(SaveHighScores(), ExitedWithCode(0), "");
    EXPECT_EQ(EntryScore(TableOnDisk()[1][0]), 60000);
    EXPECT_EQ(DirectoryListing(), savedFiles);
}

TEST_F(LeavingEarlyTest, ClosedDuringTheNameEntryTheResultKeepsTheNameEnterWouldHaveGiven) {
    LeaveAtTheNextKey();
    host.Type("Q");
    bool entered = false;
    EXPECT_EXIT(EnterHighScore(60000, 21, 0, entered), ExitedWithCode(0), "");
    EXPECT_EQ(EntryName(TableOnDisk()[1][0]), "Player 1(21)");
}

TEST_F(LeavingEarlyTest, ADisplayLibraryEndingTheProcessDuringTheNameEntryLosesNoResult) {
    host.beforeKey = [](const pc::KeyEvent&) { std::exit(1); };  // the display went away
    host.Type("Q");
    bool entered = false;
    EXPECT_EXIT(
        {
            std::atexit(pc::RunExitHandlers);  // as the program has it
            EnterHighScore(60000, 21, 0, entered);
        },
        ExitedWithCode(1), "");
    EXPECT_EQ(EntryName(TableOnDisk()[1][0]), "Player 1(21)");
}

TEST_F(LeavingEarlyTest, AfterTheSaveWasGivenUpNothingIsWritten) {
    const Bytes old = *ReadFileBytes();
    PutResult(1, "Kim", 60000);
    host.disk = pc::DiskCondition::NotReady;
    Tap(scan::Esc);
    SaveHighScores();
    host.disk = pc::DiskCondition::Ok;
    EXPECT_EXIT(pc::LeaveEarly(0), ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(), old);
}

TEST_F(LeavingEarlyTest, ADiskThatStillFailsGetsOneSilentAttemptAndKeepsTheOldFile) {
    const Bytes old = *ReadFileBytes();
    PutResult(1, "Kim", 60000);
    // A window waiting for a key would run out of the fake host's keys and end abnormally.
    host.disk = pc::DiskCondition::WriteProtected;
    EXPECT_EXIT(pc::LeaveEarly(0), ExitedWithCode(0), "");
    host.disk = pc::DiskCondition::Full;
    EXPECT_EXIT(pc::LeaveEarly(0), ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(), old);
    EXPECT_EQ(DirectoryListing(), savedFiles);
}

TEST_F(LeavingEarlyTest, AFileThatWasNotLoadedIsNotReplacedOnTheWayOut) {
    std::filesystem::remove(FilePath());
    std::filesystem::create_directory(FilePath());
    highScores = {};
    LoadHighScores();
    EXPECT_EXIT(pc::LeaveEarly(0), ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
}

}  // namespace
}  // namespace scores::testing
