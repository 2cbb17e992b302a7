// The table of all modes on the screen: one window on 50 rows, two on 25, golden rows of each,
// the attributes, and lines whose names or scores do not fit the usual field.
#include <climits>

#include "scores_fixture.h"

namespace scores::testing {
namespace {

// The golden screen rows 1 to 25.
const std::vector<std::string> FirstWindowOn25Rows = {
    "┌───────────────────────────────── High Score ─────────────────────────────────┐",
    "│- Normal -                - Funny -                 - Medium -                │",
    "│Player 1(42)       23456 │                   10000 │                   10000  │",
    "│                    9000 │                    9000 │☺•◙♪                9500  │",
    "│                    8000 │                    8000 │                    8000  │",
    "│                    7000 │ABCDEFGHIJKLMNOPQ1234567 │                    7000  │",
    "│                    6000 │                    6000 │                    6000  │",
    "│                    5000 │                    5000 │                    5000  │",
    "│                    4000 │                    4000 │                    4000  │",
    "│                    3000 │                    3000 │                    3000  │",
    "│                    2000 │                    2000 │                    2000  │",
    "│                    1000 │                    1000 │                    1000  │",
    "│                                                                              │",
    "│- Hard -                  - Expert -                - Super -                 │",
    "│                   10000 │Zed          -2147483648 │                   10000  │",
    "│                    9000 │                    9000 │                    9000  │",
    "│                    8000 │                    8000 │                    8000  │",
    "│                    7000 │                    7000 │                    7000  │",
    "│                    6000 │                    6000 │                    6000  │",
    "│                    5000 │                    5000 │                    5000  │",
    "│                    4000 │                    4000 │                    4000  │",
    "│                    3000 │                    3000 │                    3000  │",
    "│                    2000 │                    2000 │                    2000  │",
    "│                    1000 │                    1000 │                    1000  │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};

// The golden screen rows 1 to 13.
const std::vector<std::string> SecondWindowOn25Rows = {
    "┌───────────────────────────────── High Score ─────────────────────────────────┐",
    "│- Normal Kid -            - Super Kid -             - Kid -                   │",
    "│                   10000 │                   10000 │                   10000  │",
    "│                    9000 │                    9000 │                    9000  │",
    "│                    8000 │                    8000 │                    8000  │",
    "│                    7000 │                    7000 │                    7000  │",
    "│                    6000 │                    6000 │                    6000  │",
    "│                    5000 │                    5000 │                    5000  │",
    "│                    4000 │                    4000 │                    4000  │",
    "│                    3000 │                    3000 │                    3000  │",
    "│                    2000 │                    2000 │                    2000  │",
    "│                    1000 │                    1000 │Nobody                -1  │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};

// The golden screen rows 1 to 37.
const std::vector<std::string> WindowOn50Rows = {
    "┌───────────────────────────────── High Score ─────────────────────────────────┐",
    "│- Normal -                - Funny -                 - Medium -                │",
    "│Player 1(42)       23456 │                   10000 │                   10000  │",
    "│                    9000 │                    9000 │☺•◙♪                9500  │",
    "│                    8000 │                    8000 │                    8000  │",
    "│                    7000 │ABCDEFGHIJKLMNOPQ1234567 │                    7000  │",
    "│                    6000 │                    6000 │                    6000  │",
    "│                    5000 │                    5000 │                    5000  │",
    "│                    4000 │                    4000 │                    4000  │",
    "│                    3000 │                    3000 │                    3000  │",
    "│                    2000 │                    2000 │                    2000  │",
    "│                    1000 │                    1000 │                    1000  │",
    "│                                                                              │",
    "│- Hard -                  - Expert -                - Super -                 │",
    "│                   10000 │Zed          -2147483648 │                   10000  │",
    "│                    9000 │                    9000 │                    9000  │",
    "│                    8000 │                    8000 │                    8000  │",
    "│                    7000 │                    7000 │                    7000  │",
    "│                    6000 │                    6000 │                    6000  │",
    "│                    5000 │                    5000 │                    5000  │",
    "│                    4000 │                    4000 │                    4000  │",
    "│                    3000 │                    3000 │                    3000  │",
    "│                    2000 │                    2000 │                    2000  │",
    "│                    1000 │                    1000 │                    1000  │",
    "│                                                                              │",
    "│- Normal Kid -            - Super Kid -             - Kid -                   │",
    "│                   10000 │                   10000 │                   10000  │",
    "│                    9000 │                    9000 │                    9000  │",
    "│                    8000 │                    8000 │                    8000  │",
    "│                    7000 │                    7000 │                    7000  │",
    "│                    6000 │                    6000 │                    6000  │",
    "│                    5000 │                    5000 │                    5000  │",
    "│                    4000 │                    4000 │                    4000  │",
    "│                    3000 │                    3000 │                    3000  │",
    "│                    2000 │                    2000 │                    2000  │",
    "│                    1000 │                    1000 │Nobody                -1  │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};

// Each test queues its keys, calls ShowHighScores and then reads what the key hook collected. The
// hook runs while a window still waits, so it sees the open window, which is gone again when
// ShowHighScores returns.
class ShowHighScoresTest : public ScoresTest {
  protected:
    // One element for each key press, holding all rows of the screen and not just the window. Its
    // size therefore counts the presses that were met, which is one less than the windows when a
    // single key closes two.
    std::vector<std::vector<std::string>> windowsShown;
    std::vector<std::pair<uint8_t, uint8_t>> titleAndInterior;  // attributes at each key

    // The base fixture goes first, since the table and the hook set here build on the host and the
    // screen it prepares.
    void SetUp() override {
        ScoresTest::SetUp();
        // The defaults with a few odd places: a long name with a seven-digit score, control
        // bytes in a name, the lowest score there is, and a negative one.
        highScores.table = DefaultTable();
        // Stands in place of the 10000 of the first mode, so the golden rows start with 23456 and
        // go on with 9000.
        Put(1, 1, "Player 1(42)", 23456);
        // The field for name and score has 24 cells. Seven digits leave 17 for the name, so the R
        // of this 18-letter name is missing in the golden row.
        Put(2, 4, "ABCDEFGHIJKLMNOPQR", 1234567);
        // 9500 fits between the 10000 above and the 8000 below, so only the name is odd in this
        // line.
        Put(3, 2, std::string("\x01\x07\x0a\x0d", 4), 9500);
        // The lowest score stands above 9000 here. The golden rows keep it in first place, which
        // shows that the window prints the places as they are and does not sort them.
        Put(5, 1, "Zed", INT_MIN);
        // The last place of the last mode, so the bottom line of the last block is checked with a
        // name and a sign in it.
        Put(9, 10, "Nobody", -1);
        // Releases are skipped, or a tapped key would count twice. The title takes columns 35 to
        // 46 of row 1, so column 40 lies inside it, and column 2 of row 2 is the first cell within
        // the frame.
        host.beforeKey = [this](const pc::KeyEvent& key) {
            if (key.released) return;
            windowsShown.push_back(ScreenRows(1, pc::Video().rows));
            titleAndInterior.emplace_back(AttributeAt(40, 1), AttributeAt(2, 2));
        };
    }
    // Places count from 1 as on the screen, hence the minus one; a place of 0 would index outside
    // the row. The row is used as it is, because row 0 of the table belongs to no mode.
    static void Put(size_t row, size_t place, const std::string& name, int32_t score) {
        SetEntryName(highScores.table[row][place - 1], name);
        SetEntryScore(highScores.table[row][place - 1], score);
    }
    // Gives the screen a pattern to lose: column 3 of row 4 gets the digit 2, from 12 % 10. On an
    // empty screen, a window that left blanks behind would pass for one that put the old cells
    // back. It fills as many rows as the current mode has, so the mode must be set first.
    static void FillScreen() {
        for (int y = 1; y <= pc::Video().rows; ++y)
            for (int x = 1; x <= pc::TextColumns; ++x)
                display::WriteCell(uint8_t(x), uint8_t(y), {uint8_t('0' + (x * y) % 10), 0x1A});
    }
    // The count must not exceed the number of rows, or the end iterator would lie outside the
    // vector. The cast gives the iterator the signed offset it works with.
    static std::vector<std::string> Top(const std::vector<std::string>& rows, size_t count) {
        return {rows.begin(), rows.begin() + std::ptrdiff_t(count)};
    }
};

// The window takes 37 rows: three blocks of a heading and ten places make 33, two blank lines part
// them, and the frame adds two. Two presses are queued though one is enough, so the one left over
// proves that no second window waited.
TEST_F(ShowHighScoresTest, FiftyRowsShowEveryModeInOneWindowAndOneKeyClosesIt) {
    // Comes before FillScreen, which fills only the rows of the mode that is set.
    UseFiftyRows();
    FillScreen();
    const auto before = ScreenRows(1, 50);
    Tap(scan::Space);
    Tap(scan::Space);
    ShowHighScores();
    // Stops the test here if no window was seen, as the lines below index the first element.
    ASSERT_EQ(windowsShown.size(), 1u);
    EXPECT_EQ(Top(windowsShown[0], 37), WindowOn50Rows);
    // Index 37 is screen row 38, the first one below the window.
    EXPECT_EQ(std::vector<std::string>(windowsShown[0].begin() + 37, windowsShown[0].end()),
              std::vector<std::string>(before.begin() + 37, before.end()))
        << "the rows below the window are left alone";
    // This compares the screen after the call, where the check above compared the one while the
    // window was open.
    EXPECT_EQ(ScreenRows(1, 50), before);
    EXPECT_EQ(PressesLeft(), 1u);
}

// Two blocks of eleven lines, a blank line between them and the frame fill all 25 rows, so the
// last three modes need a window of their own, with 11 + 2 = 13 rows.
TEST_F(ShowHighScoresTest, TwentyFiveRowsShowSixModesThenThreeAndNeedAKeyEach) {
    FillScreen();
    const auto before = ScreenRows(1, 25);
    Tap(scan::Space);
    // A letter between the two blanks shows that a window does not insist on one certain key. The
    // first blank closes the first window, the x the second, and the last blank must stay in the
    // queue.
    host.Type("x");
    Tap(scan::Space);
    ShowHighScores();
    ASSERT_EQ(windowsShown.size(), 2u);
    EXPECT_EQ(windowsShown[0], FirstWindowOn25Rows);
    EXPECT_EQ(Top(windowsShown[1], 13), SecondWindowOn25Rows);
    // Rows 14 to 25 are free in the second window but were covered by the first. They show the old
    // pattern only if the first window was taken away before the second was drawn.
    EXPECT_EQ(std::vector<std::string>(windowsShown[1].begin() + 13, windowsShown[1].end()),
              std::vector<std::string>(before.begin() + 13, before.end()))
        << "the first window gave the screen back before the second opened";
    EXPECT_EQ(ScreenRows(1, 25), before);
    EXPECT_EQ(PressesLeft(), 1u);
}

// A grey key hands over two bytes, and each window is content with one. The first byte closes the
// first window and the second byte closes the next without a further press, so the hook runs once
// and the blank stays queued.
TEST_F(ShowHighScoresTest, OnTwentyFiveRowsAGreyKeyClosesBothWindowsWithItsTwoBytes) {
    const auto before = ScreenRows(1, 25);
    host.Tap(scan::Left, true);
    Tap(scan::Space);
    ShowHighScores();
    EXPECT_EQ(windowsShown.size(), 1u);
    EXPECT_EQ(PressesLeft(), 1u);
    EXPECT_EQ(ScreenRows(1, 25), before);
}

// In these attributes the high digit is the background and the low digit the text: 0x7E is yellow
// on light grey, 0x70 is black on light grey. Only the title depends on the adapter.
TEST_F(ShowHighScoresTest, TheWindowsAreGreyWithAYellowTitleOnColourAndBlackOnMonochrome) {
    struct Case {
        pc::Adapter adapter;
        uint8_t title;
    };
    for (const Case& c : {Case{pc::Adapter::Vga, 0x7E}, Case{pc::Adapter::Mono, 0x70}}) {
        PowerOn(c.adapter);
        // Emptied for each adapter, because the comparison below wants exactly two pairs, one for
        // each window.
        titleAndInterior.clear();
        // A value that neither the title nor the interior uses, so an attribute that was not put
        // back would show.
        display::TextAttribute() = 0x1F;
        Tap(scan::Space);
        Tap(scan::Space);
        ShowHighScores();
        const std::pair<uint8_t, uint8_t> expected{c.title, 0x70};
        EXPECT_EQ(titleAndInterior, (std::vector<std::pair<uint8_t, uint8_t>>(2, expected)));
        EXPECT_EQ(display::TextAttribute(), 0x1F) << "as it was before";
    }
}

// The bytes 1, 7, 10 and 13 have glyphs in code page 437, but written as control characters they
// would beep or move the cursor. The line is cut at its first glyph by searching, not by column,
// since the frame characters before it take several bytes each in UTF-8.
TEST_F(ShowHighScoresTest, ControlBytesInNamesShowAsTheirGlyphsAndSoundNothing) {
    Tap(scan::Space);
    Tap(scan::Space);
    ShowHighScores();
    EXPECT_TRUE(host.tones.empty()) << "a bell byte in a name is a glyph, not a beep";
    // Row 3 of mode 3: its four glyphs stand where the name starts, the line stays in place.
    EXPECT_EQ(windowsShown[0][3].substr(windowsShown[0][3].find("☺")),
              "☺•◙♪                9500  │");
}

// One line of a block and what it must look like. The expected text is UTF-8, so it can be longer
// in bytes than the 26 cells it stands for.
struct LineCase {
    const char* name;
    std::string entryName;
    int32_t score;
    // Counts from 0. Columns 0 and 1 end in a blank and a bar, column 2 in two blanks.
    size_t column;
    const char* line;  // in the characters it shows
};

class HighScoreLineTest : public ::testing::TestWithParam<LineCase> {};

// The 26 cells are 24 for name and score and two for the column end. The score ends at cell 24 and
// takes what it needs from the name: six digits leave all 18 letters, seven leave 17, and the
// eleven characters of -2147483648 leave 13.
INSTANTIATE_TEST_SUITE_P(
    Lines, HighScoreLineTest,
    ::testing::Values(
        LineCase{"BlankDefaultName", std::string(18, ' '), 10000, 0, "                   10000 │"},
        LineCase{"ShortName", "Nobody", 1000, 1, "Nobody              1000 │"},
        LineCase{"LastColumnEndsInTwoBlanks", "Kim(3)", 42, 2, "Kim(3)                42  "},
        LineCase{"FullNameAndSixDigits", "ABCDEFGHIJKLMNOPQR", 999999, 0,
                 "ABCDEFGHIJKLMNOPQR999999 │"},
        LineCase{"SevenDigitsTakeABlankOfTheName", "Short", 1234567, 0,
                 "Short            1234567 │"},
        LineCase{"SevenDigitsCutAFullName", "ABCDEFGHIJKLMNOPQR", 1234567, 1,
                 "ABCDEFGHIJKLMNOPQ1234567 │"},
        LineCase{"TheWidestScore", "ABCDEFGHIJKLMNOPQR", INT_MIN, 2, "ABCDEFGHIJKLM-2147483648  "},
        LineCase{"Negative", "", -1, 0, "                      -1 │"}),
    [](const auto& info) { return std::string(info.param.name); });

// The size is taken before the conversion, while each cell is still one byte; afterwards the bar
// alone would count as three.
TEST_P(HighScoreLineTest, EveryLineIs26CellsWithTheColumnEndInPlace) {
    HighScoreEntry entry{};
    SetEntryName(entry, GetParam().entryName);
    SetEntryScore(entry, GetParam().score);
    const std::string line = HighScoreLine(entry, GetParam().column);
    EXPECT_EQ(line.size(), 26u);
    EXPECT_EQ(pc::Cp437ToUtf8(line), GetParam().line);
}

}  // namespace
}  // namespace scores::testing
