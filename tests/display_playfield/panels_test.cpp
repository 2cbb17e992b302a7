// The panels: their texts, their positions, the colours of the piece pictures, and the screen
// they leave alone.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "display/panels.h"
#include "display/playfield.h"
#include "playfield_fixture.h"
#include "support/param_names.h"

namespace display::testing {
namespace {

using pc::operator""_cp437;

// A run of characters on one row, all in one attribute.
struct TextRun {
    int x, y;
    // The size of the text is taken as its width in cells, so characters beyond ASCII need _cp437,
    // which gives one byte a character; "▒" in UTF-8 would count as three cells. The view owns
    // nothing, so the characters must outlive the run.
    std::string_view text;
    uint8_t attribute = 7;
};

Positions CellsOf(const std::vector<TextRun>& runs) {
    Positions cells;
    for (const TextRun& run : runs)
        for (int i = 0; i < int(run.text.size()); ++i) cells.insert({run.x + i, run.y});
    return cells;
}

// Width and height are counts, so the last column is x + width - 1: Block(43, 10, 12, 3) is
// columns 43 to 54 of rows 10 to 12.
Positions Block(int x, int y, int width, int height) {
    Positions cells;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) cells.insert({column, row});
    return cells;
}

class PanelTest : public PlayfieldTest {
  protected:
    // Checks the listed cells and no others, so a stray write elsewhere goes unseen here; the
    // tests compare Written() with the expected cells for that.
    void ExpectRuns(const std::vector<TextRun>& runs) {
        for (const TextRun& run : runs) {
            EXPECT_EQ(TextAt(run.x, run.y, int(run.text.size())), run.text)
                << "at column " << run.x << " row " << run.y;
            for (int i = 0; i < int(run.text.size()); ++i)
                EXPECT_EQ(At(run.x + i, run.y).attribute, run.attribute)
                    << "at column " << run.x + i << " row " << run.y;
        }
        // Drawing in colour must leave the text attribute at 7 again, or later output in that
        // attribute would take on the colour.
        EXPECT_EQ(TextAttribute(), 7);
    }
};

// Here players is a count and player an index from 0. With several players the highest index
// stands furthest left: player 2 of 3 at column 4, player 1 of 2 at column 13.
struct ScoreCase {
    int players;
    uint8_t player;
    int32_t score;
    uint16_t lines;
    TextRun shown;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// ScoreCase; otherwise a failure would show the parameter's raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.shown.text;
}

class ScoreLine : public PanelTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreLine, ShowsScoreAndRowsAboveTheWell) {
    const ScoreCase& c = GetParam();
    Configure(1, c.players);
    // PaintMarker comes after the set-up and right before the call under test, so that Written()
    // reports just the cells of that call.
    PaintMarker();
    ShowScore(c.player, c.score, c.lines);
    ExpectRuns({c.shown});
    EXPECT_EQ(Written(), CellsOf({c.shown}));
}

// The score is right-aligned in six columns and the row count in four, so 345 is padded with three
// spaces and 7 with three as well. A seven-digit score pushes the rest of the line one column to
// the right.
INSTANTIATE_TEST_SUITE_P(
    Values, ScoreLine,
    ::testing::Values(ScoreCase{1, 0, 345, 7, {30, 1, "Score:   345 Line:   7"}},
                      ScoreCase{1, 0, 65535, 0, {30, 1, "Score: 65535 Line:   0"}},
                      ScoreCase{3, 2, 0, 1234, {4, 1, "Score:     0 Line:1234"}},
                      // Numbers wider than their field are never cut.
                      ScoreCase{2, 1, 1234567, 65535, {13, 1, "Score:1234567 Line:65535"}}),
                         testsupport::PrintedName);

struct SpeedCase {
    uint8_t fallDelay;
    uint8_t column;
    TextRun shown;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.shown.text;
}

class SpeedLine : public PanelTest, public ::testing::WithParamInterface<SpeedCase> {};

// The speed is 9 - fallDelay: a delay of 4 shows 5, and the ends 9 and 0 show 0 and 9. The column
// comes from the caller, not from a player number.
TEST_P(SpeedLine, ShowsNineLessTheFallDelay) {
    const SpeedCase& c = GetParam();
    Configure(1, 3);
    engine::gameSettings.fallDelay = c.fallDelay;
    PaintMarker();
    ShowSpeed(c.column);
    ExpectRuns({c.shown});
    EXPECT_EQ(Written(), CellsOf({c.shown}));
}

INSTANTIATE_TEST_SUITE_P(Values, SpeedLine,
                         ::testing::Values(SpeedCase{9, 30, {30, 2, "Speed: 0"}},
                                           SpeedCase{4, 4, {4, 2, "Speed: 5"}},
                                           SpeedCase{0, 56, {56, 2, "Speed: 9"}}),
                         testsupport::PrintedName);

// In these cases screenMode 1 has 50 rows and puts the box on row 5, while 2 has 25 rows and puts
// it on row 3. boxX and boxY are the box's top-left cell; glyphs lists the piece's own cells, not
// the blanks around them.
struct NextPieceCase {
    const char* name;
    uint8_t screenMode;
    int players;
    uint8_t player;
    uint8_t type;
    bool colourOn;
    int boxX, boxY;
    std::vector<TextRun> glyphs;
};

void PrintTo(const NextPieceCase& c, std::ostream* os) {
    *os << c.name;
}

class NextPieceBox : public PanelTest, public ::testing::WithParamInterface<NextPieceCase> {};

TEST_P(NextPieceBox, BlanksTheBoxAndDrawsThePieceInRotationZero) {
    const NextPieceCase& c = GetParam();
    Configure(c.screenMode, c.players);
    engine::gameSettings.colourOn = c.colourOn;
    PaintMarker();

    DrawNextPiece(c.type, c.player);

    EXPECT_EQ(NextPieceRow(), c.boxY);
    EXPECT_EQ(NextPieceOffset(), c.boxX - engine::gameSettings.wellColumn[c.player]);
    // The whole box of ten by three is written, blanks included, so nothing of a larger piece
    // drawn there before can remain.
    EXPECT_EQ(Written(), Block(c.boxX, c.boxY, 10, 3));
    ExpectRuns(c.glyphs);
    const Positions glyphCells = CellsOf(c.glyphs);
    for (const auto& [x, y] : Block(c.boxX, c.boxY, 10, 3))
        if (!glyphCells.contains({x, y})) {
            EXPECT_EQ(At(x, y), (Cell{' ', 7})) << "column " << x << " row " << y;
        }
}

// On 50 rows a block is one column wide, on 25 rows two. The S has blocks 1 and 2 in its upper row
// and 0 and 1 in its lower one, so from column 5 the upper blocks start at 7 and 9, and the lower
// two make one run of four glyphs from 5.
INSTANTIATE_TEST_SUITE_P(
    BothScreens, NextPieceBox,
    ::testing::Values(NextPieceCase{"LOnFiftyRows",
                                    1,
                                    1,
                                    0,
                                    0,
                                    true,
                                    35,
                                    5,
                                    {{35, 5, "▒▒▒"_cp437, 0x09}, {35, 6, "▒"_cp437, 0x09}}},
                      NextPieceCase{"SOnTwentyFiveRowsThirdPlayer",
                                    2,
                                    3,
                                    2,
                                    5,
                                    true,
                                    5,
                                    3,
                                    {{7, 3, "▒▒"_cp437, 0x0E},
                                     {9, 3, "▒▒"_cp437, 0x0E},
                                     {5, 4, "▒▒▒▒"_cp437, 0x0E}}},
                      NextPieceCase{"SmallPieceColourOff",
                                    1,
                                    2,
                                    1,
                                    28,
                                    false,
                                    18,
                                    5,
                                    {{18, 5, "▒▒"_cp437, 7}, {19, 6, "▒"_cp437, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept as drawn: on 25 rows the speed line and the box cover the top of the well and its wall.
TEST_F(PanelTest, OnTwentyFiveRowsSpeedLineAndNextPieceBoxLieOverTheWell) {
    Configure(2, 1);
    // The frame must be drawn first, or it would paint over the box. After DrawNextPiece, row 2 of
    // column 31 still holds the well's block; ShowSpeed then covers that too, with columns 30 to
    // 37.
    DrawWellFrame(0);
    DrawNextPiece(0, 0);
    EXPECT_EQ(At(31, 2).character, FullBlock);
    for (int y = 3; y <= 5; ++y) EXPECT_NE(At(31, y).character, FullBlock) << "row " << y;
    engine::gameSettings.fallDelay = 5;
    ShowSpeed(30);
    EXPECT_EQ(TextAt(30, 2, 8), "Speed: 4");  // over the left wall and well row 0
}

struct StatisticsCase {
    const char* name;
    uint8_t mode;
    bool colourOn;
    bool showNext;
    // Piece type to number drawn. A type left out counts zero, and the written cells then have no
    // box for it, as a zero count is not drawn.
    std::map<int, uint32_t> counts;
    Positions written;
    std::vector<TextRun> shown;
};

void PrintTo(const StatisticsCase& c, std::ostream* os) {
    *os << c.name;
}

class Statistics : public PanelTest, public ::testing::WithParamInterface<StatisticsCase> {};

// One player: the statistics stand from column 43, from row 10.
TEST_P(Statistics, ShowTheCountOfEveryPieceTypeDrawn) {
    const StatisticsCase& c = GetParam();
    Configure(1, 1);
    engine::gameSettings.colourOn = c.colourOn;
    engine::gameSettings.options[0].mode = c.mode;
    engine::gameSettings.options[0].showNext = c.showNext;
    engine::PlayerState state{};
    for (const auto& [type, count] : c.counts) state.pieceCount[type] = count;
    PaintMarker();

    DrawStatistics(0, state);

    EXPECT_EQ(Written(), c.written);
    ExpectRuns(c.shown);
}

// Taking a by value leaves the caller's set as it is. Cells in both sets count once, which the
// stacked boxes need: rows 19 to 21 and 20 to 22 share two rows.
Positions Union(Positions a, const Positions& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// In normal mode a type takes three rows from row 10, so type 3 starts at 10 + 3 * 3 = 19; in the
// other mode it takes one, so type 9 starts at 19 too. The boxes stay three rows high there, so
// type 10 on row 20 must be drawn after type 9, whose box would blank it. With colour off, a
// number counted from 1 replaces the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, Statistics,
    ::testing::Values(StatisticsCase{"NormalInColourWithPictures",
                                     engine::Normal,
                                     true,
                                     true,
                                     {{0, 12}, {3, 1}},
                                     Union(Block(43, 10, 12, 3), Block(43, 19, 12, 3)),
                                     {{43, 10, "▒▒▒"_cp437, 0x09},
                                      {46, 10, "  "},
                                      {48, 10, "  12", 0x09},
                                      {52, 10, "   "},
                                      {43, 11, "▒"_cp437, 0x09},
                                      {44, 11, "           "},
                                      {43, 19, "▒▒▒▒"_cp437, 0x0C},
                                      {48, 19, "   1", 0x0C}}},
                      StatisticsCase{"NormalColourOff",
                                     engine::Normal,
                                     false,
                                     true,
                                     {{0, 12}},
                                     Block(43, 10, 12, 3),
                                     {{43, 10, "   1).  12  "}, {43, 11, "            "}}},
                      StatisticsCase{"OtherModeStacksOneBlockARow",
                                     engine::Funny,
                                     true,
                                     true,
                                     {{9, 3}, {10, 100}},
                                     Union(Block(43, 19, 12, 3), Block(43, 20, 12, 3)),
                                     {{43, 19, "▒"_cp437, 0x1B},
                                      {48, 19, "   3", 0x1B},
                                      {43, 20, "▒"_cp437, 0x1C},
                                      {48, 20, " 100", 0x1C},
                                      {43, 21, "            "}}},
                      StatisticsCase{"NextPieceOffOnlyBlanks",
                                     engine::Normal,
                                     true,
                                     false,
                                     {{0, 12}, {3, 1}},
                                     Union(Block(43, 10, 12, 3), Block(43, 19, 12, 3)),
                                     {{43, 10, "            "}, {43, 19, "            "}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, StatisticsAndKeyLegendWriteNothingOnTwentyFiveRows) {
    Configure(2, 3);
    engine::PlayerState state{};
    // Zero counts draw nothing on 50 rows either, so without this an empty Written() would prove
    // nothing about the statistics on 25 rows.
    state.pieceCount.fill(5);
    PaintMarker();
    DrawStatistics(0, state);
    DrawKeyLegend();
    EXPECT_TRUE(Written().empty());
}

struct LegendCase {
    int players;
    int column;
    std::array<std::string_view, 5> lines;
};

void PrintTo(const LegendCase& c, std::ostream* os) {
    *os << c.players << " players";
}

class KeyLegend : public PanelTest, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(KeyLegend, ShowsEveryPlayersKeysBelowTheWells) {
    const LegendCase& c = GetParam();
    Configure(1, c.players);
    PaintMarker();
    DrawKeyLegend();
    std::vector<TextRun> runs;
    for (int i = 0; i < 5; ++i) runs.push_back({c.column, 45 + i, c.lines[i]});
    ExpectRuns(runs);
    EXPECT_EQ(Written(), CellsOf(runs));
}

// A player's part is 26 columns wide, with player 1 furthest right: of three players it starts at
// 4 + 2 * 26 = 56, of two at 13 + 26 = 39. The trailing space of the last line is a written cell
// too; dropping it would fail the comparison with Written().
INSTANTIATE_TEST_SUITE_P(
    Players, KeyLegend,
    ::testing::Values(
        LegendCase{1,
                   30,
                   {"Player 1: ←-Move left"_cp437, "          →-Move right"_cp437,
                    "        5,8-Rotate block"_cp437, "          ↓-Drop block"_cp437,
                    "          0-New 3-S 9-T "_cp437}},
        LegendCase{2,
                   13,
                   {"Player 2: J-Move Left     Player 1: ←-Move left"_cp437,
                    "          L-Move right              →-Move right"_cp437,
                    "        I,K-Rotate block          5,8-Rotate block"_cp437,
                    "        M,,-Drop block              ↓-Drop block"_cp437,
                    "          N-New P-S O-T             0-New 3-S 9-T "_cp437}},
        LegendCase{
            3,
            4,
            {"Player 3: A-Move left     Player 2: J-Move left     Player 1: ←-Move left"_cp437,
             "          D-Move right              L-Move right              →-Move right"_cp437,
             "        W,S-Rotate block          I,K-Rotate block          5,8-Rotate block"_cp437,
             "        Z,X-Drop block            M,,-Drop block              ↓-Drop block"_cp437,
             "       CAPS-New C-S E-T             N-New P-S O-T             0-New 3-S 9-T "_cp437}}),
                         testsupport::PrintedName);

TEST_F(PanelTest, KeyLegendArrowsAreTheCodePageArrows) {
    Configure(1, 1);
    DrawKeyLegend();
    // These are raw codes, so the check does not lean on _cp437 as the table above does. Ten
    // characters stand before each arrow, which puts it at column 30 + 10 = 40; row 47 is left out
    // because it holds the rotate keys.
    EXPECT_EQ(At(40, 45).character, 0x1B);
    EXPECT_EQ(At(40, 46).character, 0x1A);
    EXPECT_EQ(At(40, 48).character, 0x19);
}

}  // namespace
}  // namespace display::testing
