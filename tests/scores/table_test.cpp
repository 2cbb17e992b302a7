// The table image and its entries: byte layout, check byte, the intact rule, the defaults and the
// insertion rule.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "scores/high_score_table.h"

namespace scores {
namespace {

// Names the entries A, B, C and so on by place, so that a test can tell entries with equal scores
// apart and see where each one went. The list must not have more scores than the row has places;
// with fewer, the rest of the row stays zero.
HighScoreRow RowOfScores(std::initializer_list<int32_t> scores) {
    HighScoreRow row{};
    size_t place = 0;
    for (const int32_t score : scores) {
        // The name is set before the place moves on in the next line; both must go to the same
        // entry.
        SetEntryName(row[place], std::string(1, char('A' + place)));
        SetEntryScore(row[place++], score);
    }
    return row;
}

// An entry takes 24 bytes: the length at 552, 18 name bytes from 553 to 570, the score from 571 to
// 574 and the check byte at 575.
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
    // The check byte is the exclusive or of the 23 bytes before it. The 15 name bytes behind Bob
    // are zero here, so they change nothing and can be left out of the sum.
    EXPECT_EQ(bytes[575], 3 ^ 'B' ^ 'o' ^ 'b' ^ 4 ^ 3 ^ 2 ^ 1);
}

// 65535 sets every bit of the two low bytes, which would turn into -1 if they were taken as a
// signed number; INT_MIN has nothing but the sign bit.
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
    // The name has two letters, so this byte is never shown, yet changing it must break the check.
    entry.name[10] = 'x';
    EXPECT_FALSE(EntryIntact(entry));
}

TEST(HighScoreEntryTest, ANameLengthAboveEighteenIsNotIntactEvenWithAGoodCheckByte) {
    // The longest length allowed, the first one too long, and the largest a byte can hold. The
    // check byte is worked out after the length is set, so only the length rule can reject the
    // entry.
    for (const uint8_t length : {18, 19, 255}) {
        HighScoreEntry entry{};
        entry.nameLength = length;
        entry.check = EntryCheckByte(entry);
        EXPECT_EQ(EntryIntact(entry), length <= 18) << int(length);
        EXPECT_LE(EntryName(entry).size(), MaxNameLength);
    }
}

// The second name overwrites the first six bytes only, so index 6 still holds the G of the longer
// name. As the check byte covers these leftovers too, it depends on what the entry held before.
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
    // Row 0 belongs to no mode: its ten entries of 24 bytes, 240 in all, stay zero. That is why
    // the loop below starts at row 1.
    for (const uint8_t byte : TableBytes(table).first<240>()) ASSERT_EQ(byte, 0);
    for (size_t row = 1; row < RowsInTable; ++row) {
        for (size_t place = 1; place <= PlacesPerRow; ++place) {
            const HighScoreEntry& entry = table[row][place - 1];
            EXPECT_EQ(EntryName(entry), std::string(18, ' '));
            // Place 1 gives 10000 and place 10 gives 1000. The blank name is 18 blanks long, not
            // an empty one.
            EXPECT_EQ(EntryScore(entry), int32_t(11000 - 1000 * place));
            EXPECT_TRUE(EntryIntact(entry));
        }
    }
}

struct PlaceCase {
    const char* name;
    // Copying an initializer_list does not copy its numbers, so the cases name the lists defined
    // below, which live as long as the program.
    std::initializer_list<int32_t> row;
    int32_t score;
    // Counts from 1; 0 means that the score does not enter the row.
    size_t place;
};

class PlaceForScoreTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceForScoreTest, FindsThePlaceBelowEveryEqualOrHigherScore) {
    EXPECT_EQ(PlaceForScore(RowOfScores(GetParam().row), GetParam().score), GetParam().place);
}

const std::initializer_list<int32_t> Defaults = {10000, 9000, 8000, 7000, 6000,
                                                 5000,  4000, 3000, 2000, 1000};
// Places 2 to 4 share 800 and places 5 to 10 share 500. A new 800 goes to place 5, below its
// equals; 501 goes to place 5 as well, above all the 500s; another 500 finds no place.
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
        // What stands at a place now stood one place higher before. With room made at place 3,
        // place 4 holds the old 8000. For place 10 the loop has nothing to check.
        for (size_t p = place + 1; p <= PlacesPerRow; ++p)
            EXPECT_EQ(EntryScore(row[p - 1]), EntryScore(before[p - 2])) << place << " " << p;
    }
}

// A result entered as EnterHighScore enters it: at its place, marked as not saved yet.
void Enter(HighScoreTable& table, EntryMarks& marks, size_t row, std::string_view name,
           int32_t score) {
    // A null result means that the score did not reach the table, and then nothing is named. Only
    // the name is left to set, as the score is handed over with the call.
    if (HighScoreEntry* entry = MakeRoomForResult(table, marks, row, score))
        SetEntryName(*entry, name);
}

HighScoreTable TableOfTies() {
    HighScoreTable table{};
    for (size_t row = 1; row < RowsInTable; ++row) table[row] = RowOfScores(Ties);
    return table;
}

// Copies the bytes into a vector so that two tables compare with one ==, including the bytes that
// no name or score shows.
std::vector<uint8_t> ImageOf(const HighScoreTable& table) {
    const auto bytes = TableBytes(table);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::string> NamesOf(const HighScoreRow& row) {
    std::vector<std::string> names;
    for (const HighScoreEntry& entry : row) names.push_back(EntryName(entry));
    return names;
}

TEST(MakeRoomForResultTest, TheMarksMoveWithTheirEntriesAndDropOutWithThem) {
    HighScoreTable table = DefaultTable();
    EntryMarks marks{};
    EXPECT_EQ(MakeRoomForResult(table, marks, 4, 1000), nullptr) << "equal to the tenth";
    Enter(table, marks, 4, "Low", 1500);   // place 10
    Enter(table, marks, 4, "High", 9500);  // place 2, which pushes Low to nowhere
    Enter(table, marks, 4, "Mid", 5000);   // place 8, below the 5000 there
    std::array<bool, PlacesPerRow> expected{};
    // The indices are one less than the places, so 1 and 7 stand for places 2 and 8. Low was
    // marked too, but its mark must have left the row with it.
    expected[1] = expected[7] = true;
    EXPECT_EQ(marks[4], expected);
    EXPECT_EQ(EntryName(table[4][1]), "High");
    EXPECT_EQ(EntryName(table[4][7]), "Mid");
    EXPECT_EQ(EntryScore(table[4][9]), 3000) << "Low went when High came";
    EXPECT_EQ(marks[3], (std::array<bool, PlacesPerRow>{})) << "no other mode is marked";
}

TEST(TakeInEnteredResultsTest, TakenIntoTheTableTheRunStartedFromTheyGiveTheRunsOwnTable) {
    // Runs of results full of ties, above, at and below the tenth place, many to one mode.
    const int32_t scores[] = {499, 500, 501, 800, 850, 900, 1000};
    // The fixed start value gives a failing run the same number again when the test is repeated.
    uint32_t random = 12345;
    const auto next = [&](uint32_t below) {
        random = random * 1103515245u + 12345u;
        // Takes the upper half of the number, because the low bits of such a generator repeat
        // after a few steps. The result runs from 0 to below - 1.
        return (random >> 16) % below;
    };
    for (int run = 0; run < 200; ++run) {
        const HighScoreTable start = TableOfTies();
        HighScoreTable table = start;
        EntryMarks marks{};
        // One to fifteen results for three modes, so a mode can get more than its ten places and
        // entered results can drop out again.
        const uint32_t results = 1 + next(15);
        for (uint32_t k = 0; k < results; ++k)
            Enter(table, marks, 1 + next(3), "R" + std::to_string(k), scores[next(7)]);
        // Starts from the same table as the run did. The marked entries must then land in the same
        // places, equal scores in the same order, so the two images have to match byte for byte.
        HighScoreTable joined = start;
        TakeInEnteredResults(table, marks, joined);
        ASSERT_EQ(ImageOf(joined), ImageOf(table)) << "run " << run;
    }
}

TEST(TakeInEnteredResultsTest, ResultsThatAnotherProgramSavedMeanwhileStay) {
    const HighScoreTable start = TableOfTies();
    HighScoreTable run = start;
    EntryMarks marks{};
    Enter(run, marks, 1, "P1", 9500);
    Enter(run, marks, 1, "P2", 800);
    Enter(run, marks, 9, "P3", 501);
    // Meanwhile another program saved results of its own.
    HighScoreTable onDisk = start;
    // Needed only to enter the results. The join below is not given these marks, as a file would
    // not show which of its entries are new.
    EntryMarks theirs{};
    Enter(onDisk, theirs, 1, "Bo", 850);
    Enter(onDisk, theirs, 9, "Cy", 600);

    TakeInEnteredResults(run, marks, onDisk);
    EXPECT_EQ(NamesOf(onDisk[1]),
              (std::vector<std::string>{"P1", "A", "Bo", "B", "C", "D", "P2", "E", "F", "G"}));
    EXPECT_EQ(NamesOf(onDisk[9]),
              (std::vector<std::string>{"A", "B", "C", "D", "Cy", "P3", "E", "F", "G", "H"}));
    // Puts the two changed rows back, so one comparison of the whole image covers all the other
    // rows.
    onDisk[1] = start[1];
    onDisk[9] = start[9];
    EXPECT_EQ(ImageOf(onDisk), ImageOf(start)) << "the modes without results are left alone";
}

}  // namespace
}  // namespace scores
