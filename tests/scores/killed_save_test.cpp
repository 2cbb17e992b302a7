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
    static HighScoreTable Changed(HighScoreTable table, int32_t best) {
        SetEntryScore(table[1][0], best);
        return table;
    }
};

TEST_F(KilledSaveTest, KilledWithTheNewFileWholeButNotInPlaceTheOldFileStands) {
    const Bytes old = ImageOf(SampleTable());
    WriteFileBytes(old);
    LoadHighScores();
    highScores.table = Changed(highScores.table, 60000);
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
    highScores.table = Changed(highScores.table, 60000);
    SaveHighScores();
    EXPECT_EQ(ReadFileBytes(), newImage);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"BLOXEN.HI3"});
}

// Saves two tables in turn, for ever, reporting after each save.
void SaveInTurnForEver() {
    for (int32_t turn = 0;; ++turn) {
        SetEntryScore(highScores.table[1][0], turn % 2 == 0 ? 70000 : 80000);
        SaveHighScores();
        Report();
    }
}

TEST_F(KilledSaveTest, KilledAtAnyPointOfASaveTheFileIsOneTableOrTheOtherWhole) {
    WriteFileBytes(ImageOf(SampleTable()));
    LoadHighScores();
    const Bytes first = SavedImageOf(Changed(highScores.table, 70000));
    const Bytes second = SavedImageOf(Changed(highScores.table, 80000));
    for (int round = 0; round < 24; ++round) {
        KillAfterReports(SaveInTurnForEver, 1 + round % 6);
        const auto onDisk = ReadFileBytes();
        ASSERT_TRUE(onDisk) << "round " << round;
        ASSERT_TRUE(*onDisk == first || *onDisk == second) << "round " << round << ": torn file";
    }
}

}  // namespace
}  // namespace scores::testing
