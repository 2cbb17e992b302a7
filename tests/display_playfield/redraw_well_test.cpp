// RedrawWell writes only what changed: the old piece blanked, the differing grid cells, the new
// piece over them. Each case runs on both screens.
#include <gtest/gtest.h>

#include "display/playfield.h"
#include "engine/piece_catalogue.h"
#include "playfield_fixture.h"

namespace display::testing {
namespace {

using engine::NoPiece;
using engine::PlayerState;

// Picked so that WellColumn + cw * c is the first screen column of well column c on both screens:
// column 1 starts at 30 + 1 = 31 on 50 rows and at 30 + 2 = 32 on 25 rows.
constexpr int WellColumn = 30;  // one player
constexpr int Height = 10;

// The record shown stands for what the screen holds and live for what it should hold next. A test
// makes the two differ, calls Redraw and compares Written with the cells it expects.
class RedrawWellTest : public PlayfieldTest, public ::testing::WithParamInterface<uint8_t> {
  protected:
    PlayerState shown{}, live{};
    int top = 0, cw = 0;

    void SetUp() override {
        PlayfieldTest::SetUp();
        Configure(GetParam(), 1);
        // Configure resets the settings and sets a height of 20, so this has to come after it, and
        // before the frame is drawn.
        engine::gameSettings.options[0].wellHeight = Height;
        engine::InitPlayerState(0, shown);
        engine::InitPlayerState(0, live);
        DrawWellFrame(0);
        top = GetParam() == 1 ? 10 : 2;
        cw = GetParam();
    }

    // The screen cells of well cell (row, column).
    Positions OfCell(int row, int column) const {
        Positions cells;
        // Well cell (3, 5) is column 35, row 13 on 50 rows, and columns 40 and 41, row 5 on 25
        // rows.
        for (int k = 0; k < cw; ++k) cells.insert({WellColumn + cw * column + k, top + row});
        return cells;
    }

    // The rotation indexes the catalogue, so the state must hold a piece; with NoPiece, take the
    // cells from the record that still has it. Rows above the well are not clipped here.
    Positions OfPiece(const PlayerState& state) const {
        Positions cells;
        for (const engine::CellOffset& o : engine::PieceCatalogue[state.pieceType][state.rotation])
            if (o.dx != engine::NoCell)
                cells.merge(OfCell(state.pieceY + o.dy, state.pieceX + o.dx));
        return cells;
    }

    static void Place(PlayerState& state, uint8_t type, uint8_t rotation, int x, int y) {
        state.pieceType = type;
        state.rotation = rotation;
        state.pieceX = int8_t(x);
        state.pieceY = int8_t(y);
    }

    // The glyph of an occupied cell on this screen, with the shade characters.
    std::string Glyph() const { return std::string(size_t(cw), char(Shade)); }
    std::string Blank() const { return std::string(size_t(cw), ' '); }

    void ExpectShows(const Positions& cells, char character, uint8_t attribute) {
        for (const auto& [x, y] : cells) {
            // Shade is above 0x7F and turns negative where char is signed; the cast back to
            // uint8_t makes it comparable with the byte read from the screen.
            EXPECT_EQ(At(x, y).character, uint8_t(character)) << "column " << x << " row " << y;
            EXPECT_EQ(At(x, y).attribute, attribute) << "column " << x << " row " << y;
        }
    }

    void Redraw() {
        // The marker also covers the frame and the old piece, so Written afterwards holds just
        // what RedrawWell itself wrote.
        PaintMarker();
        RedrawWell(shown, live);
        EXPECT_EQ(TextAttribute(), 7);
        EXPECT_FALSE(live.redraw);
    }
};

TEST_P(RedrawWellTest, NewGameDrawsOnlyTheSpawnedPiece) {
    Place(live, 0, 0, 5, 0);
    Redraw();
    EXPECT_EQ(Written(), OfPiece(live));
    // A falling piece has attribute 9 + type, here 9 + 0. A locked cell stores type + 1 and has
    // attribute 8 + value, so a piece keeps its colour when it locks.
    ExpectShows(OfPiece(live), char(Shade), 0x09);
    // RedrawWell must copy the drawn piece into shown, or the next call would blank the wrong
    // cells.
    EXPECT_EQ(shown.pieceX, 5);
    EXPECT_EQ(shown.pieceY, 0);
    EXPECT_EQ(shown.rotation, 0);
    EXPECT_EQ(shown.pieceType, 0);
}

TEST_P(RedrawWellTest, MoveBlanksTheOldCellsDrawsTheNewAndTouchesNoGridCell) {
    for (auto* state : {&shown, &live}) {
        // These locked cells are equal in both records, so a grid pass that compares them has to
        // leave their markers alone.
        state->well.At(Height, 1) = 3;
        state->well.At(Height, 2) = 3;
        Place(*state, 1, 0, 5, 4);
    }
    const Positions before = OfPiece(shown);
    live.pieceX = 4;
    const Positions after = OfPiece(live);

    Redraw();

    Positions expected = before;
    expected.insert(after.begin(), after.end());
    EXPECT_EQ(Written(), expected);
    // Cells shared by the old and new position must end up showing the piece, so only those the
    // piece has left are expected blank.
    for (const Position& cell : before)
        if (!after.contains(cell)) ExpectShows({cell}, ' ', 7);
    ExpectShows(after, char(Shade), 0x0A);
    EXPECT_EQ(shown.pieceX, 4);
}

// The locked cells are exactly those of the old piece. Blanking therefore has to come before the
// grid pass; the other way round, the freshly drawn cells would be wiped and the piece would
// vanish on landing.
TEST_P(RedrawWellTest, LockBlanksThePieceAndTheGridPassDrawsItsCells) {
    Place(shown, 1, 0, 5, 8);
    live = shown;
    live.rotation = NoPiece;
    for (const engine::CellOffset& o : engine::PieceCatalogue[1][0])
        if (o.dx != engine::NoCell) live.well.At(8 + o.dy, 5 + o.dx) = 2;
    const Positions pieceCells = OfPiece(shown);

    Redraw();

    EXPECT_EQ(Written(), pieceCells);
    ExpectShows(pieceCells, char(Shade), 0x0A);
    EXPECT_EQ(shown.rotation, NoPiece);
}

TEST_P(RedrawWellTest, RowClearanceRedrawsExactlyTheChangedCells) {
    Place(shown, 6, 0, 5, 1);
    for (int c = 1; c <= 10; ++c) shown.well.At(Height, c) = 4;
    shown.well.At(Height - 1, 1) = 4;
    shown.well.At(Height - 1, 2) = 3;
    live = shown;
    // The full bottom row went; the row above came down onto it.
    for (int c = 1; c <= 10; ++c) {
        live.well.At(Height, c) = live.well.At(Height - 1, c);
        live.well.At(Height - 1, c) = 0;
    }
    Positions changed;
    for (int r = 0; r <= Height; ++r)
        for (int c = 1; c <= 10; ++c)
            if (shown.well.At(r, c) != live.well.At(r, c)) changed.merge(OfCell(r, c));
    // Row 10 keeps its 4 in column 1 and changes in the other nine columns; row 9 loses its two
    // cells. That makes 9 + 2 = 11 well cells, each cw characters wide.
    ASSERT_EQ(changed.size(), 11u * cw);

    Redraw();

    // Both records hold the same piece in the same place, so this also shows that an unmoved piece
    // is not written again.
    EXPECT_EQ(Written(), changed);
    EXPECT_EQ(shown.well.cells, live.well.cells);
    ExpectShows(OfCell(Height, 2), char(Shade), 0x0B);
    ExpectShows(OfCell(Height, 3), ' ', 7);
}

TEST_P(RedrawWellTest, RedrawRequestRepaintsEveryCellAndThePiece) {
    Place(shown, 3, 0, 5, 3);
    shown.well.At(Height, 4) = 7;
    live = shown;
    // The records are otherwise equal, so without this flag nothing would be written.
    live.redraw = true;

    Redraw();

    Positions grid;
    for (int r = 0; r <= Height; ++r)
        for (int c = 1; c <= 10; ++c) grid.merge(OfCell(r, c));
    EXPECT_EQ(grid.size(), size_t((Height + 1) * 10 * cw));
    EXPECT_EQ(Written(), grid);
    ExpectShows(OfPiece(live), char(Shade), 0x0C);
    ExpectShows(OfCell(Height, 4), char(Shade), 0x0F);
    ExpectShows(OfCell(0, 1), ' ', 7);
}

TEST_P(RedrawWellTest, CellsLockedInTheHiddenRowsAreNeverDrawn) {
    live.well.At(-1, 4) = 3;
    live.well.At(-2, 4) = 3;
    live.redraw = true;
    Redraw();
    EXPECT_FALSE(Written().contains({WellColumn + cw * 4, top - 1}));
    EXPECT_FALSE(Written().contains({WellColumn + cw * 4, top - 2}));
}

// Unlike locked cells, a falling piece may show above row 0, provided the screen has room there.
TEST_P(RedrawWellTest, PieceInTheHiddenRowsShowsOnlyOnFiftyRows) {
    Place(live, 3, 1, 5, 0);  // the upright I: rows -1 to 2 of column 6
    Redraw();
    Positions expected;
    for (int r = 0; r <= 2; ++r) expected.merge(OfCell(r, 6));
    if (GetParam() == 1) expected.merge(OfCell(-1, 6));  // screen row 9; row 1 on 25 rows is not
    EXPECT_EQ(Written(), expected);
    if (GetParam() == 1) ExpectShows(OfCell(-1, 6), char(Shade), 0x0C);
}

struct LookCase {
    const char* name;
    bool colourOn;
    bool blockFont;
    uint8_t attribute;  // of a cell of piece type 4 (value 5)
    uint8_t first, second;
};

class CellLooks : public RedrawWellTest {};

TEST_P(CellLooks, GridCellsAndPieceTakeTheGlyphAndColourSwitches) {
    for (const LookCase& c : {LookCase{"ShadeInColour", true, false, 0x0D, Shade, Shade},
                              LookCase{"ShadeGrey", false, false, 7, Shade, Shade},
                              LookCase{"BlockGlyphsInColour", true, true, 0x0D, 0xD7, 0xD8},
                              LookCase{"BlockGlyphsGrey", false, true, 7, 0xD7, 0xD8}}) {
        SCOPED_TRACE(c.name);
        engine::gameSettings.colourOn = c.colourOn;
        engine::gameSettings.blockFont = c.blockFont;
        // The previous case's Redraw brought shown up to date, so both records start afresh for
        // each case.
        engine::InitPlayerState(0, shown);
        live = shown;
        live.well.At(Height, 1) = 5;
        Place(live, 4, 0, 5, 0);
        live.redraw = true;
        Redraw();
        // Positions sort by column first, so begin() is the left half of a leftmost cell, and on
        // 25 rows the column after it is that cell's right half.
        for (const Position& start : {*OfCell(Height, 1).begin(), *OfPiece(live).begin()}) {
            EXPECT_EQ(At(start.first, start.second), (Cell{c.first, c.attribute}));
            if (cw == 2) {
                EXPECT_EQ(At(start.first + 1, start.second), (Cell{c.second, c.attribute}));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, RedrawWellTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Rows50" : "Rows25"; });
// A derived fixture is a suite of its own to GoogleTest and does not inherit the instantiation
// above.
INSTANTIATE_TEST_SUITE_P(BothScreens, CellLooks, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Rows50" : "Rows25"; });

}  // namespace
}  // namespace display::testing
