// A save killed half way (SIGKILL, a power cut as far as the program can tell): the file on the
// disk is always the old table or the new one, whole, never a torn mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scores_fixture.h"

namespace scores::testing {
namespace {

int reportFd = -1;  // the child's end of the pipe to the test

void Report() {
    const char done = 'd';
    if (write(reportFd, &done, 1) != 1) _exit(3);
}

void ReportAndWaitForTheKill() {
    Report();
    for (;;) pause();
}

class KilledSaveTest : public ScoresTest {
  protected:
    // Runs `child` in a child process with the report pipe, waits for `reports` bytes from it
    // and kills it.
    void KillAfterReports(void (*child)(), int reports) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            reportFd = fds[1];
            child();
            _exit(0);
        }
        close(fds[1]);
        char byte = 0;
        for (int i = 0; i < reports; ++i) ASSERT_EQ(read(fds[0], &byte, 1), 1) << "report " << i;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
};

TEST_F(KilledSaveTest, KilledWithTheNewFileWholeButNotInPlaceTheOldFileStands) {
    const Bytes old = ImageOf(SampleTable());
    WriteFileBytes(old);
    LoadHighScores();
    PutResult(1, "Kim", 60000);
    const Bytes newImage = SavedImageOf(highScores.table);
    host.onDisk = [](pc::DiskStep step) {
        if (step == pc::DiskStep::Replace) ReportAndWaitForTheKill();
    };
    KillAfterReports(SaveHighScores, 1);
    EXPECT_EQ(ReadFileBytes(), old);

    // The next run loads the old scores and its save clears the leftover away.
    host.onDisk = nullptr;
    highScores = {};
    LoadHighScores();
    EXPECT_EQ(ImageOf(highScores.table), old);
    PutResult(1, "Kim", 60000);
    SaveHighScores();
    EXPECT_EQ(ReadFileBytes(), newImage);
    EXPECT_EQ(DirectoryListing(), savedFiles);
}

// The result of turn `turn`: each a new best in mode Normal.
void EnterTurn(HighScoreTable& table, EntryMarks& marks, int32_t turn) {
    SetEntryName(*MakeRoomForResult(table, marks, 1, 60000 + turn), "T" + std::to_string(turn));
}

// Saves a new result a turn, for ever, reporting after each save.
void SaveTurnsForEver() {
    for (int32_t turn = 1;; ++turn) {
        EnterTurn(highScores.table, highScores.unsaved, turn);
        SaveHighScores();
        Report();
    }
}

// The file as the save of turn `turns` leaves it, or as it was before the first.
Bytes ImageAfterTurns(int32_t turns) {
    HighScoreTable table = SampleTable();
    if (turns == 0) return ImageOf(table);
    EntryMarks marks{};
    for (int32_t turn = 1; turn <= turns; ++turn) EnterTurn(table, marks, turn);
    return SavedImageOf(table);
}

TEST_F(KilledSaveTest, KilledAtAnyPointOfASaveTheFileIsOneTableOrTheNextWhole) {
    for (int round = 0; round < 24; ++round) {
        WriteFileBytes(ImageOf(SampleTable()));
        highScores = {};
        LoadHighScores();
        const int reports = 1 + round % 6;
        KillAfterReports(SaveTurnsForEver, reports);
        const auto onDisk = ReadFileBytes();
        ASSERT_TRUE(onDisk && onDisk->size() == RecordSize) << "round " << round;
        // The best score says how many turns the file holds; the rest must match them exactly.
        HighScoreTable read{};
        std::copy(onDisk->begin(), onDisk->end(), TableBytes(read).begin());
        const int32_t turns = std::max(0, EntryScore(read[1][0]) - 60000);
        ASSERT_GE(turns, reports) << "round " << round << ": a reported save is not on the disk";
        ASSERT_EQ(*onDisk, ImageAfterTurns(turns)) << "round " << round << ": torn file";
    }
}

}  // namespace
}  // namespace scores::testing
