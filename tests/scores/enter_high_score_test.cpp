// Offering a result to the table: the insertion rule, the name window on the screen, the name
// with its row count, and what each player is offered next time.
#include "scores_fixture.h"

namespace scores::testing {
namespace {

class EnterHighScoreTest : public ScoresTest {
  protected:
    // Stays empty when no key was read, which is how a test can tell that no name window came up.
    std::vector<std::string>
        nameWindow;  // screen rows 12 to 15, columns 26 to 55, at the first key
    std::vector<uint8_t> windowAttributes;  // title, text, offered name, at the first key

    // The screen has to be captured from inside the key wait, because the window is gone again
    // when EnterHighScore returns. Only the first press counts; later ones would show the name
    // already being edited.
    void SetUp() override {
        ScoresTest::SetUp();
        highScores.table = DefaultTable();
        host.beforeKey = [this](const pc::KeyEvent& key) {
            if (key.released || !nameWindow.empty()) return;
            for (int y = 12; y <= 15; ++y) nameWindow.push_back(ScreenRow(y, 26, 55));
            // AttributeAt takes the column first, ScreenRow the row. Column 35 is the blank before
            // "High", which belongs to the title; column 27 is the first cell inside the frame.
            windowAttributes = {AttributeAt(35, 12), AttributeAt(27, 13), AttributeAt(27, 14)};
        };
    }
    // Offers a result of player 1 (index 0) in mode Normal, typing `keys` into the name window.
    bool Offer(int32_t score, std::string_view keys = "\n", uint8_t player = 0, int32_t lines = 1) {
        TypeKeys(keys);
        // Starts as true so that a refused result passes only if EnterHighScore itself clears it.
        bool entered = true;
        EnterHighScore(score, lines, player, entered);
        return entered;
    }
    // Reduces one mode's entries to name and score, best first; the row index is the mode number.
    static std::vector<std::pair<std::string, int32_t>> Row(size_t row) {
        std::vector<std::pair<std::string, int32_t>> places;
        for (const HighScoreEntry& entry : highScores.table[row])
            places.emplace_back(EntryName(entry), EntryScore(entry));
        return places;
    }
    // The default row as it should look after an insertion at `place`, counted from 1. The default
    // scores run from 10000 down to 1000 in steps of 1000. With place 7 and score 5000, the new
    // entry lands behind the old 5000 in place 6, 4000 moves to place 8, and the 1000 at the end
    // drops out.
    static std::vector<std::pair<std::string, int32_t>> DefaultRowWith(size_t place,
                                                                       std::string name,
                                                                       int32_t score) {
        std::vector<std::pair<std::string, int32_t>> places;
        for (size_t p = 1; p <= PlacesPerRow; ++p)
            places.emplace_back(std::string(18, ' '), int32_t(11000 - 1000 * p));
        places.insert(places.begin() + std::ptrdiff_t(place - 1), {std::move(name), score});
        places.pop_back();
        return places;
    }
};

struct InsertCase {
    const char* name;
    int32_t score;
    size_t place;  // 0: does not enter
};

class InsertionTest : public EnterHighScoreTest,
                      public ::testing::WithParamInterface<InsertCase> {};

// A new result goes below the scores it equals. 5000 is already in place 6, so another 5000 takes
// 7, and a second 10000 takes 2. 1000 only equals the tenth and stays out, while 1001 beats it and
// takes its place.
INSTANTIATE_TEST_SUITE_P(Scores, InsertionTest,
                         ::testing::Values(InsertCase{"EqualToTheTenthDoesNotEnter", 1000, 0},
                                           InsertCase{"BelowTheTenthDoesNotEnter", 0, 0},
                                           InsertCase{"OneMorePushesTheTenthOut", 1001, 10},
                                           InsertCase{"EqualScoresGoBelow", 5000, 7},
                                           InsertCase{"EqualToTheBestGoesSecond", 10000, 2},
                                           InsertCase{"AboveTheBestIsFirst", 65535, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(InsertionTest, AResultEntersOnlyWhenItBeatsTheTenthPlace) {
    const auto before = Row(1);
    const bool entered = Offer(GetParam().score);
    if (GetParam().place == 0) {
        EXPECT_FALSE(entered);
        EXPECT_EQ(Row(1), before);
        EXPECT_TRUE(nameWindow.empty()) << "no name asked for";
        // The Enter that Offer queued is still unread.
        EXPECT_EQ(PressesLeft(), 1u);
    } else {
        EXPECT_TRUE(entered);
        EXPECT_EQ(Row(1), DefaultRowWith(GetParam().place, "Player 1(1)", GetParam().score));
    }
}

// Player index 2 is shown as "Player 3", and 4500 falls between the default 5000 and 4000, hence
// place 7.
TEST_F(EnterHighScoreTest, TheResultGoesToTheRowOfThePlayersMode) {
    engine::gameSettings.options[2].mode = engine::SuperKid;
    EXPECT_TRUE(Offer(4500, "\n", 2, 30));
    EXPECT_EQ(Row(8), DefaultRowWith(7, "Player 3(30)", 4500));
    // The rows that may change are put back to their defaults in a copy, so one comparison of the
    // images covers all the others.
    HighScoreTable otherModes = highScores.table;
    otherModes[8] = DefaultTable()[8];
    otherModes[0] = DefaultTable()[0];  // the header that the save after the entry wrote
    EXPECT_EQ(ImageOf(otherModes), ImageOf(DefaultTable())) << "every other mode as it was";
}

struct NameCase {
    const char* name;
    // What playerNames holds for the player before the entry; it is the source of the offered
    // name.
    std::string remembered;
    std::string keys;  // typed into the name window; \x1b is Escape
    int32_t lines;
    // Expected both in the table and in playerNames afterwards.
    std::string stored;
};

class NameTest : public EnterHighScoreTest, public ::testing::WithParamInterface<NameCase> {};

// The typed or offered part is limited to 13 characters and the row count to three digits, so 13
// plus "(123)" makes exactly 18. A remembered "Player 2(17)" has 12 characters and is offered
// whole, giving "Player 2(17)(4)"; "ABCDEFGHIJKLM(123)" is cut to its 13 letters before "(9)" is
// added. Escape drops both the typed and the offered name.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(NameCase{"EnterKeepsTheOfferedName", "Player 2", "\n", 17, "Player 2(17)"},
                      NameCase{"EscapeLeavesOnlyTheRowCount", "Player 2", "Bob\x1b", 5, "(5)"},
                      NameCase{"ThirteenLettersAndThreeDigitsFillEighteen", "Player 2",
                               "ABCDEFGHIJKLM\n", 123, "ABCDEFGHIJKLM(123)"},
                      NameCase{"ARowCountOfAThousandShowsItsFirstThreeDigits", "Player 2", "\n",
                               1000, "Player 2(100)"},
                      NameCase{"APlayerAddedLaterStartsWithAnEmptyLine", "", "\n", 0, "(0)"},
                      NameCase{"TheLastNameIsOfferedWithItsRowCount", "Player 2(17)", "\n", 4,
                               "Player 2(17)(4)"},
                      NameCase{"AFullRememberedNameIsOfferedCutToThirteen", "ABCDEFGHIJKLM(123)",
                               "\n", 9, "ABCDEFGHIJKLM(9)"},
                      NameCase{"TypingReplacesTheOfferedName", "Player 2", "Al\n", 12, "Al(12)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(NameTest, TheNameWithItsRowCountIsStoredAndOfferedNextTime) {
    const NameCase& c = GetParam();
    playerNames[1] = c.remembered;
    engine::gameSettings.options[1].mode = engine::Normal;
    TypeKeys(c.keys);
    bool entered = false;
    // 20000 beats every default score, so the entry is looked for in the first place.
    EnterHighScore(20000, c.lines, 1, entered);
    EXPECT_TRUE(entered);
    EXPECT_EQ(EntryName(highScores.table[1][0]), c.stored);
    EXPECT_EQ(playerNames[1], c.stored);
    EXPECT_EQ(PressesLeft(), 0u);
}

TEST_F(EnterHighScoreTest, TheNameWindowAsksThePlayerByNumberAndGivesTheScreenBack) {
    // Fills the screen with a pattern, so that a cell the window leaves behind shows up in the
    // comparison afterwards.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) display::WriteCell(uint8_t(x), uint8_t(y), {'#', 0x1E});
    const auto before = ScreenRows(1, 25);
    display::TextAttribute() = 0x1F;
    EXPECT_TRUE(Offer(3333, "\n", 1, 17));
    EXPECT_EQ(nameWindow, (std::vector<std::string>{
                              "┌──────── High Score ────────┐",
                              "│Player 2 Enter your name:-  │",
                              "│Player 2                    │",
                              "└────────────────────────────┘",
                          }));
    // Grey window, yellow title, the offered name in inverse colours.
    EXPECT_EQ(windowAttributes, (std::vector<uint8_t>{0x7E, 0x70, 0x07}));
    EXPECT_EQ(ScreenRows(1, 25), before);
    EXPECT_EQ(display::TextAttribute(), 0x1F) << "as it was before";
    EXPECT_TRUE(pc::Video().CursorHidden());
}

TEST_F(EnterHighScoreTest, OnMonochromeTheTitleIsBlackOnGrey) {
    PowerOn(pc::Adapter::Mono);
    highScores.table = DefaultTable();
    EXPECT_TRUE(Offer(3333));
    // `at` throws if the window never came up and the list is empty, where plain indexing would
    // read past its end.
    EXPECT_EQ(windowAttributes.at(0), 0x70);
}

// A name shorter than its field leaves the bytes behind it alone. 48975 pushes the old third
// entry, 48970, down one place, and the new entry is written over the bytes that remain in the
// third slot. "(5)" covers bytes 0 to 2, so from byte 3 on the old name must still be there.
TEST_F(EnterHighScoreTest, TheNameBytesBehindTheNewNameAreThoseOfTheEntryItWasCopiedFrom) {
    highScores.table = SampleTable();
    // Copied by value, since the insertion overwrites this slot.
    const HighScoreEntry third = highScores.table[1][2];  // 48970
    EXPECT_TRUE(Offer(48975, "\x1b", 0, 5));
    const HighScoreEntry& entry = highScores.table[1][2];
    EXPECT_EQ(EntryName(entry), "(5)");
    EXPECT_EQ(EntryScore(entry), 48975);
    for (size_t i = 3; i < MaxNameLength; ++i) EXPECT_EQ(entry.name[i], third.name[i]) << i;
}

// 50000 would top the default row, so the score cannot be the reason for the refusal. The whole
// image is compared, header row included.
TEST_F(EnterHighScoreTest, APlayerOrModeOutsideTheTableEntersNothing) {
    const auto table = ImageOf(highScores.table);
    EXPECT_FALSE(Offer(50000, "\n", 3));
    engine::gameSettings.options[0].mode = 9;
    EXPECT_FALSE(Offer(50000, "\n", 0));
    EXPECT_EQ(ImageOf(highScores.table), table);
}

}  // namespace
}  // namespace scores::testing
