// The table image and its entries: byte layout, check byte, the intact rule, the defaults and the
// insertion rule.
#include <gtest/gtest.h>

#include <climits>

#include "scores/high_score_table.h"

namespace scores {
namespace {

HighScoreRow RowOfScores(std::initializer_list<int32_t> scores) {
    HighScoreRow row{};
    size_t place = 0;
    for (const int32_t score : scores) {
        SetEntryName(row[place], std::string(1, char('A' + place)));
        SetEntryScore(row[place++], score);
    }
    return row;
}

TEST(HighScoreEntryTest, FieldsStandAtTheirBytesWithTheScoreLeastSignificantFirst) {
    HighScoreTable table{};
    HighScoreEntry& entry = table[2][3];  // file byte 2 * 240 + 3 * 24 = 552
    SetEntryName(entry, "Bob");
    SetEntryScore(entry, 0x01020304);
    entry.check = EntryCheckByte(entry);
    const auto bytes = TableBytes(table);
    EXPECT_EQ(bytes[552], 3);
    EXPECT_EQ(std::string(bytes.begin() + 553, bytes.begin() + 556), "Bob");
    EXPECT_EQ(bytes[571], 0x04);
    EXPECT_EQ(bytes[572], 0x03);
    EXPECT_EQ(bytes[573], 0x02);
    EXPECT_EQ(bytes[574], 0x01);
    EXPECT_EQ(bytes[575], 3 ^ 'B' ^ 'o' ^ 'b' ^ 4 ^ 3 ^ 2 ^ 1);
}

TEST(HighScoreEntryTest, ScoresKeepTheirSignAcrossTheWholeRange) {
    for (const int32_t score : {0, 1, -1, 65535, INT_MAX, INT_MIN}) {
        HighScoreEntry entry{};
        SetEntryScore(entry, score);
        EXPECT_EQ(EntryScore(entry), score);
    }
}

TEST(HighScoreEntryTest, TheCheckByteCoversTheNameBytesBehindTheLength) {
    HighScoreEntry entry{};
    SetEntryName(entry, "Al");
    entry.check = EntryCheckByte(entry);
    ASSERT_TRUE(EntryIntact(entry));
    entry.name[10] = 'x';
    EXPECT_FALSE(EntryIntact(entry));
}

TEST(HighScoreEntryTest, ANameLengthAboveEighteenIsNotIntactEvenWithAGoodCheckByte) {
    for (const uint8_t length : {18, 19, 255}) {
        HighScoreEntry entry{};
        entry.nameLength = length;
        entry.check = EntryCheckByte(entry);
        EXPECT_EQ(EntryIntact(entry), length <= 18) << int(length);
        EXPECT_LE(EntryName(entry).size(), MaxNameLength);
    }
}

TEST(HighScoreEntryTest, SettingANameCutsItToEighteenAndKeepsTheBytesBehindIt) {
    HighScoreEntry entry{};
    SetEntryName(entry, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(EntryName(entry), "ABCDEFGHIJKLMNOPQR");
    SetEntryName(entry, "Nobody");
    EXPECT_EQ(entry.nameLength, 6);
    EXPECT_EQ(EntryName(entry), "Nobody");
    EXPECT_EQ(entry.name[6], 'G');
}

TEST(DefaultTableTest, BlankNamesAndTenThousandDownToOneThousandInEveryMode) {
    const HighScoreTable table = DefaultTable();
    for (const uint8_t byte : TableBytes(table).first<240>()) ASSERT_EQ(byte, 0);
    for (size_t row = 1; row < RowsInTable; ++row) {
        for (size_t place = 1; place <= PlacesPerRow; ++place) {
            const HighScoreEntry& entry = table[row][place - 1];
            EXPECT_EQ(EntryName(entry), std::string(18, ' '));
            EXPECT_EQ(EntryScore(entry), int32_t(11000 - 1000 * place));
            EXPECT_TRUE(EntryIntact(entry));
        }
    }
}

struct PlaceCase {
    const char* name;
    std::initializer_list<int32_t> row;
    int32_t score;
    size_t place;
};

class PlaceForScoreTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceForScoreTest, FindsThePlaceBelowEveryEqualOrHigherScore) {
    EXPECT_EQ(PlaceForScore(RowOfScores(GetParam().row), GetParam().score), GetParam().place);
}

const std::initializer_list<int32_t> Defaults = {10000, 9000, 8000, 7000, 6000,
                                                 5000,  4000, 3000, 2000, 1000};
const std::initializer_list<int32_t> Ties = {900, 800, 800, 800, 500, 500, 500, 500, 500, 500};

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceForScoreTest,
    ::testing::Values(PlaceCase{"EqualToTheTenthDoesNotEnter", Defaults, 1000, 0},
                      PlaceCase{"OneMoreThanTheTenthTakesIt", Defaults, 1001, 10},
                      PlaceCase{"BelowTheTenthDoesNotEnter", Defaults, -5, 0},
                      PlaceCase{"EqualToTheFirstGoesBelowIt", Defaults, 10000, 2},
                      PlaceCase{"AboveTheFirstTakesIt", Defaults, 10001, 1},
                      PlaceCase{"BetweenTwoPlaces", Defaults, 5500, 6},
                      PlaceCase{"BelowAllOfAnEqualRun", Ties, 800, 5},
                      PlaceCase{"EqualToATenthThatTiesDoesNotEnter", Ties, 500, 0},
                      PlaceCase{"AboveATiedTenthGoesAboveTheWholeRun", Ties, 501, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeRoomAtTest, ShiftsTheEntriesDownAndDropsTheTenth) {
    for (size_t place = 1; place <= PlacesPerRow; ++place) {
        HighScoreRow row = RowOfScores(Defaults);
        const HighScoreRow before = row;
        MakeRoomAt(row, place);
        for (size_t p = 1; p < place; ++p)
            EXPECT_EQ(EntryName(row[p - 1]), EntryName(before[p - 1]));
        // The place itself still holds its old entry, for the caller to overwrite.
        EXPECT_EQ(EntryName(row[place - 1]), EntryName(before[place - 1]));
        for (size_t p = place + 1; p <= PlacesPerRow; ++p)
            EXPECT_EQ(EntryScore(row[p - 1]), EntryScore(before[p - 2])) << place << " " << p;
    }
}

TEST(TakeInEnteredResultsTest, JoinsTheResultsOfARunToAnotherTableByTheSameRule) {
    HighScoreTable run = DefaultTable();
    // Two results of this run in mode 1, one in mode 9.
    auto enter = [&](size_t row, std::string_view name, int32_t score) {
        const size_t place = PlaceForScore(run[row], score);
        MakeRoomAt(run[row], place);
        SetEntryName(run[row][place - 1], name);
        SetEntryScore(run[row][place - 1], score);
    };
    enter(1, "Player 1(12)", 9500);
    enter(1, "Player 2(3)", 4000);
    enter(9, "Player 3(40)", 20000);

    HighScoreTable onDisk{};
    for (size_t row = 1; row < RowsInTable; ++row) onDisk[row] = RowOfScores(Ties);
    TakeInEnteredResults(run, onDisk);

    EXPECT_EQ(EntryName(onDisk[1][0]), "Player 1(12)");
    EXPECT_EQ(EntryName(onDisk[1][1]), "Player 2(3)");
    EXPECT_EQ(EntryName(onDisk[1][2]), "A");  // 900, the file's best, now third
    EXPECT_EQ(EntryName(onDisk[9][0]), "Player 3(40)");
    for (size_t row = 2; row <= 8; ++row)
        EXPECT_EQ(EntryName(onDisk[row][0]), "A") << "the blank defaults are not results";
}

}  // namespace
}  // namespace scores
