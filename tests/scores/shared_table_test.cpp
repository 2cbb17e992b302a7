// A table that other programs share and that nothing may lose: each entered result is on the
// disk at once and silently, a save joins this run's results to what another program saved
// meanwhile, and a lock that another program holds is waited for a second, then reported.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "scores_fixture.h"

namespace scores::testing {
namespace {

class SharedTableTest : public ScoresTest {
  protected:
    void SetUp() override {
        ScoresTest::SetUp();
        host.freeBytes = 1u << 20;
        RecordErrorMessages();
        WriteFileBytes(ImageOf(SampleTable()));
        LoadHighScores();
    }
    // Player 1 enters `score` in mode Normal under the name `name`.
    void EnterAs(std::string_view name, int32_t score) {
        const auto record = host.beforeKey;  // the name's keys meet no error window
        host.beforeKey = nullptr;
        host.Type(std::string(name) + "\n");
        bool entered = false;
        EnterHighScore(score, 7, 0, entered);
        host.beforeKey = record;
        ASSERT_TRUE(entered);
    }
    // The table that the file holds now, loaded as the next run would load it.
    HighScoreTable TableInTheFile() {
        HighScoreTable table{};
        EXPECT_EQ(ReadHighScoreFile(FilePath(), table), pc::DiskStatus::Ok);
        return table;
    }
    // What another program did: it loaded the same file and saved a result of its own.
    void AnotherProgramSaves(std::string_view name, int32_t score) {
        HighScoreTable table = TableInTheFile();
        EntryMarks marks{};
        SetEntryName(*MakeRoomForResult(table, marks, 1, score), name);
        WriteFileBytes(SavedImageOf(table));
    }
    static std::vector<std::string> NamesOf(const HighScoreRow& row, size_t places) {
        std::vector<std::string> names;
        for (size_t place = 0; place < places; ++place) names.push_back(EntryName(row[place]));
        return names;
    }
};

TEST_F(SharedTableTest, AnEnteredResultIsOnTheDiskAtOnce) {
    EnterAs("Kim", 60000);
    EXPECT_EQ(ReadFileBytes(), SavedImageOf(highScores.table));
    EXPECT_EQ(EntryName(TableInTheFile()[1][0]), "Kim(7)");
    EXPECT_TRUE(errorMessages.empty());
}

TEST_F(SharedTableTest, AnEntrySaveThatFailsSaysNothingAndTheSaveAtTheEndTriesAgain) {
    const Bytes old = *ReadFileBytes();
    host.disk = pc::DiskCondition::WriteProtected;
    EnterAs("Kim", 60000);
    EXPECT_EQ(ReadFileBytes(), old);
    EXPECT_TRUE(errorMessages.empty());
    EXPECT_EQ(PressesLeft(), 0u) << "no window waited for a key";
    host.disk = pc::DiskCondition::Ok;
    SaveHighScores();
    EXPECT_EQ(EntryName(TableInTheFile()[1][0]), "Kim(7)");
}

TEST_F(SharedTableTest, ResultsThatAnotherProgramSavedMeanwhileStay) {
    AnotherProgramSaves("Other", 70000);
    EnterAs("Kim", 60000);
    AnotherProgramSaves("Late", 65000);
    SaveHighScores();
    const HighScoreTable inTheFile = TableInTheFile();
    EXPECT_EQ(NamesOf(inTheFile[1], 4),
              (std::vector<std::string>{"Other", "Late", "Kim(7)", "Ann1-1"}));
    EXPECT_EQ(NamesOf(highScores.table[1], 4), NamesOf(inTheFile[1], 4))
        << "the table shown from now on is the one in the file";
}

TEST_F(SharedTableTest, ALockThatAnotherProgramHoldsIsReportedAndRetried) {
    // Another program's lock: a descriptor of its own on the lock file, as flock sees it.
    const int other = open((FilePath().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    EnterAs("Kim", 60000);  // its save waits a second and gives up without a word
    const Bytes old = *ReadFileBytes();
    std::optional<Bytes> fileAtTheWindow;
    host.beforeKey = [&](const pc::KeyEvent& key) {
        if (key.released) return;
        errorMessages.push_back(ErrorMessageShown());
        fileAtTheWindow = ReadFileBytes();
        flock(other, LOCK_UN);  // the other program is done
    };
    Tap(scan::Enter);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"File is in use"});
    EXPECT_EQ(fileAtTheWindow, old);
    EXPECT_EQ(EntryName(TableInTheFile()[1][0]), "Kim(7)");
    close(other);
}

}  // namespace
}  // namespace scores::testing
