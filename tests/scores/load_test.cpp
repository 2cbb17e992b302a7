// Loading the table: no file, any header, damaged entries one by one, files too long and too
// short, and where the file is looked for.
#include <sys/stat.h>

#include <climits>
#include <functional>

#include "scores_fixture.h"

namespace scores::testing {
namespace {

class LoadTest : public ScoresTest {};

TEST_F(LoadTest, NoFileGivesTheDefaultsWithAZeroHeader) {
    LoadHighScores();
    EXPECT_EQ(ImageOf(highScores.table), ImageOf(DefaultTable()));
    EXPECT_TRUE(DirectoryListing().empty()) << "loading makes nothing, not even a lock file";
}

TEST_F(LoadTest, AHeaderOfAnythingLoadsInFull) {
    Bytes image = ImageOf(SampleTable());
    for (size_t i = 0; i < 240; ++i) image[i] = uint8_t(0xA5 ^ i);
    WriteFileBytes(image);
    LoadHighScores();
    EXPECT_EQ(ImageOf(highScores.table), image);
}

struct DamageCase {
    const char* name;
    size_t row, place;
    size_t byteInEntry;  // which of the 24 bytes is changed
    int32_t expectedScore;
};

class DamagedEntryTest : public LoadTest, public ::testing::WithParamInterface<DamageCase> {};

// SampleTable scores: 50000 - 1000 * row - 10 * place.
INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedEntryTest,
    ::testing::Values(DamageCase{"FirstPlaceTakesTheSecondPlusOne", 1, 1, 5, 48981},
                      DamageCase{"MiddlePlaceTakesTheOneAboveMinusOne", 4, 5, 0, 45959},
                      DamageCase{"TenthPlaceTakesTheNinthMinusOne", 9, 10, 23, 40909},
                      DamageCase{"AChangedScoreByte", 5, 3, 20, 44979},
                      DamageCase{"AChangedByteBehindTheName", 7, 2, 17, 42989},
                      DamageCase{"AChangedCheckByte", 2, 6, 23, 47949}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedEntryTest, OneChangedByteGivesNobodyAndLeavesTheNeighboursAlone) {
    const DamageCase& c = GetParam();
    const HighScoreTable sample = SampleTable();
    Bytes image = ImageOf(sample);
    const size_t offset = c.row * 240 + (c.place - 1) * 24 + c.byteInEntry;
    image[offset] ^= 0x40;
    WriteFileBytes(image);
    LoadHighScores();

    const HighScoreEntry& entry = highScores.table[c.row][c.place - 1];
    EXPECT_EQ(EntryName(entry), "Nobody");
    EXPECT_EQ(EntryScore(entry), c.expectedScore);
    // Only the length and six characters are written; the rest keeps what the file held, the
    // check byte included (every save recomputes them all).
    const size_t start = c.row * 240 + (c.place - 1) * 24;
    Bytes loaded = ImageOf(highScores.table);
    for (const size_t i : {7, 12, 18, 23}) EXPECT_EQ(loaded[start + i], image[start + i]) << i;
    // Every other byte of the file, neighbours included, is as it was.
    for (size_t i = 0; i < 24; ++i) loaded[start + i] = image[start + i] = 0;
    EXPECT_EQ(loaded, image);
}

TEST_F(LoadTest, DamagedPlacesInARowTakeTheirScoresFromTheOneAboveAfterItsOwnRepair) {
    HighScoreTable table = SampleTable();
    // Places 1, 2 and 3 of mode 1 damaged: place 1 takes place 2's score as read, plus one;
    // place 2 takes place 1's mended score minus one, place 3 that minus one.
    for (size_t place = 1; place <= 3; ++place) table[1][place - 1].check ^= 1;
    WriteFileBytes(ImageOf(table));
    LoadHighScores();
    EXPECT_EQ(EntryScore(highScores.table[1][0]), 48980 + 1);
    EXPECT_EQ(EntryScore(highScores.table[1][1]), 48980);
    EXPECT_EQ(EntryScore(highScores.table[1][2]), 48979);
    EXPECT_EQ(EntryName(highScores.table[1][3]), "Ann1-4");
}

TEST_F(LoadTest, ScoresBesideAHostileNeighbourStopAtTheEndsOfTheRange) {
    HighScoreTable table = SampleTable();
    SetEntryScore(table[3][1], INT_MAX);
    table[3][1].check = EntryCheckByte(table[3][1]);
    table[3][0].check ^= 1;
    SetEntryScore(table[4][0], INT_MIN);
    table[4][0].check = EntryCheckByte(table[4][0]);
    table[4][1].check ^= 1;
    WriteFileBytes(ImageOf(table));
    LoadHighScores();
    EXPECT_EQ(EntryScore(highScores.table[3][0]), INT_MAX);
    EXPECT_EQ(EntryScore(highScores.table[4][1]), INT_MIN);
}

TEST_F(LoadTest, ANameLengthAboveEighteenIsReplacedLikeADamagedEntry) {
    HighScoreTable table = SampleTable();
    table[6][4].nameLength = 19;
    table[6][4].check = EntryCheckByte(table[6][4]);
    WriteFileBytes(ImageOf(table));
    LoadHighScores();
    EXPECT_EQ(EntryName(highScores.table[6][4]), "Nobody");
    EXPECT_EQ(EntryScore(highScores.table[6][4]), EntryScore(table[6][3]) - 1);
}

TEST_F(LoadTest, ALongerFileLoadsFromItsFirst2400Bytes) {
    Bytes image = ImageOf(SampleTable());
    Bytes longer = image;
    longer.resize(5000, 0xEE);
    WriteFileBytes(longer);
    LoadHighScores();
    EXPECT_EQ(ImageOf(highScores.table), image);
}

TEST_F(LoadTest, AFileTooShortForATableGivesTheDefaults) {
    for (const size_t size : {0, 1, 240, 2399}) {
        Bytes image = ImageOf(SampleTable());
        image.resize(size);
        WriteFileBytes(image);
        highScores = {};
        LoadHighScores();
        EXPECT_EQ(ImageOf(highScores.table), ImageOf(DefaultTable())) << size << " bytes";
    }
}

TEST_F(LoadTest, OnlyARegularFileIsReadAndNothingElseStopsTheGame) {
    // Each in place of the file; a named pipe without a writer would hang a blocking open.
    const std::vector<std::pair<std::string, std::function<void()>>> odd = {
        {"named pipe", [&] { ASSERT_EQ(mkfifo(FilePath().c_str(), 0666), 0); }},
        {"folder", [&] { std::filesystem::create_directory(FilePath()); }},
        {"link to /dev/null", [&] { std::filesystem::create_symlink("/dev/null", FilePath()); }},
        {"link to a pipe",
         [&] {
             ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0666), 0);
             std::filesystem::create_symlink(directory / "pipe", FilePath());
         }},
    };
    for (const auto& [what, make] : odd) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(directory);
        std::filesystem::create_directory(directory);
        make();
        highScores = {};
        LoadHighScores();
        EXPECT_EQ(ImageOf(highScores.table), ImageOf(DefaultTable()));
        EXPECT_FALSE(std::filesystem::is_regular_file(FilePath()));
        EXPECT_FALSE(std::filesystem::exists(directory / "BLOXEN.HI3.lock"));
        EXPECT_FALSE(std::filesystem::exists("/dev/null.lock"));
    }
}

TEST_F(LoadTest, ALinkToATableElsewhereLoadsThatTable) {
    const auto shared = directory / "shared";
    std::filesystem::create_directory(shared);
    const Bytes image = ImageOf(SampleTable());
    {
        std::ofstream out(shared / "TABLE", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    std::filesystem::create_symlink("shared/TABLE", FilePath());
    LoadHighScores();
    EXPECT_EQ(ImageOf(highScores.table), image);
}

TEST_F(LoadTest, TheFileStandsBesideTheProgramWhateverTheCurrentDirectory) {
    unsetenv(HighScoreFileVariable);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    const std::string path = HighScoreFilePath();
    std::filesystem::current_path(before);
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(path, (program.parent_path() / "BLOXEN.HI3").string());
}

TEST_F(LoadTest, TheSaveForLeavingEarlyIsRegisteredOnce) {
    LoadHighScores();
    LoadHighScores();
    highScores.table[1][0].nameLength = 5;
    // A second save on the way out would end the process with another status.
    host.onDisk = [](pc::DiskStep step) {
        static int saves = 0;
        if (step == pc::DiskStep::Replace && ++saves > 1) _exit(42);
    };
    // Leaving runs the handlers and ends the process: look at what it left, from outside.
    EXPECT_EXIT(pc::LeaveEarly(0), ::testing::ExitedWithCode(0), "");
    const auto saved = ReadFileBytes();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), RecordSize);
    EXPECT_EQ((*saved)[240], 5);
}

}  // namespace
}  // namespace scores::testing
