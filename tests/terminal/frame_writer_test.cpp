// The frame writer's cursor moves, fed through libvterm: whichever sequence is the shortest, the
// cursor lands where it was sent.
#include "hosts/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include "vterm_screen.h"

namespace hosts::terminal {
namespace {

struct Move {
    int fromColumn, fromRow, toColumn, toRow;
};

// Every kind of move the writer knows, each where another sequence would be the shortest.
constexpr Move Moves[] = {
    {10, 5, 11, 5},  {10, 5, 60, 5},  // right: by a count
    {50, 5, 45, 5},  {12, 5, 9, 5},   // left: back by a count
    {70, 5, 3, 5},   {79, 9, 1, 9},   // left: to a column
    {40, 5, 0, 5},                    // left to the first column: a carriage return
    {40, 5, 40, 6},  {40, 5, 40, 8},  // down, same column: line feeds
    {40, 5, 0, 7},                    // down to the first column: a carriage return and feeds
    {40, 5, 40, 20}, {40, 20, 40, 2},  // far down or up, same column: to a row
    {40, 5, 41, 6},  {3, 20, 70, 1},  // anywhere else: to a row and column
    {40, 5, 0, 0},   {0, 0, 79, 49},  // home, the last cell
};

TEST(FrameWriter, EveryMoveLandsTheCursorWhereItWasSent) {
    for (const Move& m : Moves) {
        SCOPED_TRACE(::testing::Message() << "from column " << m.fromColumn << " row " << m.fromRow
                                          << " to column " << m.toColumn << " row " << m.toRow);
        testing::VtermScreen vt(80, 50);
        FrameWriter writer(ColourDepth::TrueColour);
        writer.ClearScreen();
        writer.MoveTo(m.fromColumn, m.fromRow);
        vt.Feed(writer.Take());
        ASSERT_EQ(vt.Cursor().col, m.fromColumn);
        ASSERT_EQ(vt.Cursor().row, m.fromRow);
        writer.MoveTo(m.toColumn, m.toRow);
        vt.Feed(writer.Take());
        EXPECT_EQ(vt.Cursor().col, m.toColumn);
        EXPECT_EQ(vt.Cursor().row, m.toRow);
    }
}

// After a character in the last column the terminal's cursor is not known: the next move is one
// that does not depend on it.
TEST(FrameWriter, AMoveAfterTheLastColumnDoesNotCountOnTheCursor) {
    testing::VtermScreen vt(80, 50);
    FrameWriter writer(ColourDepth::TrueColour);
    writer.ClearScreen();
    writer.MoveTo(79, 3);
    writer.Put(U'x', 79);
    writer.MoveTo(75, 3);
    vt.Feed(writer.Take());
    EXPECT_EQ(vt.Cursor().col, 75);
    EXPECT_EQ(vt.Cursor().row, 3);
}

}  // namespace
}  // namespace hosts::terminal
