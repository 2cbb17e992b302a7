// The fall step and the landing step of the loop: the rhythm of the falls at each speed, landings
// settled in the pass in which the piece locked, the next piece at the next fall step, two
// landings of one step in player order, start rows shown late, and the tick counter's wrap.
#include "game_fixture.h"
#include "support/param_names.h"

namespace game::testing {
namespace {

class FallStepTest : public GameTest {};

struct FallRhythmCase {
    uint8_t startSpeed;
    uint64_t ticksPerRow;
    friend void PrintTo(const FallRhythmCase& c, std::ostream* os) {
        *os << "speed " << int(c.startSpeed);
    }
};

class FallRhythmTest : public FallStepTest, public ::testing::WithParamInterface<FallRhythmCase> {};

TEST_P(FallRhythmTest, APieceFallsOneRowEveryFallDelayPlusOneTicks) {
    Configure(1, 1);
    engine::gameSettings.startSpeed = GetParam().startSpeed;
    StartNewGame(gameLoop);
    const uint64_t start = Ticks();
    const engine::PlayerState& live = Slot(0).live;
    std::vector<uint64_t> fallTicks;
    int row = live.pieceY;
    PassUntil(
        [&] {
            if (live.pieceY != row) {
                EXPECT_EQ(live.pieceY, row + 1) << "more than one row in one step";
                row = live.pieceY;
                fallTicks.push_back(Ticks() - start);
            }
            return fallTicks.size() == 4;
        },
        100);
    const uint64_t p = GetParam().ticksPerRow;
    EXPECT_EQ(fallTicks, (std::vector<uint64_t>{p, 2 * p, 3 * p, 4 * p}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, FallRhythmTest,
                         ::testing::Values(FallRhythmCase{0, 10}, FallRhythmCase{5, 5},
                                           FallRhythmCase{9, 1}),
                         testsupport::PrintedName);

TEST_F(FallStepTest, AHardDropIsSettledInItsPassAndTheNextPieceEntersAtTheNextFallStep) {
    Configure(1, 1);
    StartNewGame(gameLoop);  // speed 0: a fall step every 10 ticks
    const uint64_t start = Ticks();
    LetTicksPass(3);
    PlayerSlot& p = Slot(0);
    const uint8_t waiting = p.nextPiece;

    Key(key::Down);
    EXPECT_FALSE(p.landed) << "not settled in the pass of the drop";
    EXPECT_TRUE(p.awaitingPiece);
    EXPECT_FALSE(p.live.PieceFalling());
    EXPECT_GT(p.counters.score, 10) << "the landing gain with the rows fallen";
    EXPECT_EQ(p.counters.dropBonus, 0);

    // Between the pieces the player's keys do nothing.
    const auto before = SlotFields(p);
    Key(key::Left);
    EXPECT_EQ(SlotFields(p), before);

    PassUntil([&] { return !p.awaitingPiece; }, 20);
    EXPECT_EQ(Ticks() - start, 10u) << "the drop does not bring the fall step forward";
    EXPECT_EQ(p.live.pieceType, waiting);
    EXPECT_EQ(p.live.pieceY, 0);
}

TEST_F(FallStepTest, TwoLandingsOfOneStepAreSettledInPlayerOrderWithThePushedRowsThere) {
    Configure(1, 2);
    engine::gameSettings.options[1].increaseOpponentLines = false;
    StartNewGame(gameLoop);
    constexpr uint8_t O = 6;  // the square: cells (0,0), (1,0), (0,1), (1,1)

    // Player 0's square completes the two bottom rows.
    PlayerSlot& p0 = Slot(0);
    FillRow(p0.live, 19, {5, 6});
    FillRow(p0.live, 20, {5, 6});
    PlacePiece(p0.live, O, 5, 19);
    // Player 1's square completes row 1, which the two pushed rows lift out of the well.
    PlayerSlot& p1 = Slot(1);
    FillRow(p1.live, 1, {5, 6});
    p1.live.well.At(2, 5) = p1.live.well.At(2, 6) = 1;
    PlacePiece(p1.live, O, 5, 0);

    FallStepDue();
    Pass();
    EXPECT_EQ(p0.counters.lines, 2);
    EXPECT_EQ(p1.counters.lines, 0) << "player 1's landing was settled before the rows came";
    EXPECT_GT(p1.counters.score, 0) << "both landings in the same pass";
    EXPECT_TRUE(p0.awaitingPiece);
    EXPECT_TRUE(p1.awaitingPiece);
    // Row 2 went up to row 0; the pushed rows are the two bottom ones.
    EXPECT_EQ(p1.live.well.At(0, 5), 1);
    EXPECT_EQ(p1.live.well.At(0, 1), 0);
}

TEST_F(FallStepTest, ASpeedUpRewritesOnlyTheSpeedLineOfThePlayerWhoClearedTheRows) {
    Configure(1, 2);
    StartNewGame(gameLoop);
    PlayerSlot& p0 = Slot(0);
    p0.counters.levelLines = 19;
    FillRow(p0.live, 20, {5, 6});
    PlacePiece(p0.live, 6, 5, 19);
    Key(key::Down);
    EXPECT_EQ(p0.counters.lines, 1);
    EXPECT_EQ(engine::gameSettings.fallDelay, 8);
    EXPECT_EQ(gameLoop.speed.speedUpThreshold, 40);
    EXPECT_EQ(TextAt(47, 2, 8), "Speed: 1");
    EXPECT_EQ(TextAt(13, 2, 8), "Speed: 0") << "until it is next written";
}

TEST_F(FallStepTest, StartRowsReachTheScreenAtTheFirstFallStep) {
    Configure(1, 1);
    engine::gameSettings.options[0].startRows = 5;
    StartNewGame(gameLoop);
    const int w = engine::gameSettings.wellColumn[0];
    const std::string bottomRow = TextAt(w + 1, 10 + 20, 10);
    EXPECT_EQ(bottomRow, Blanks(10)) << "not drawn by the new game";
    bool cellsThere = false;
    for (int column = 1; column <= 10; ++column)
        cellsThere = cellsThere || Slot(0).live.well.At(20, column) != 0;
    ASSERT_TRUE(cellsThere);

    PassUntil([] { return Slot(0).live.pieceY == 1; }, 20);
    EXPECT_NE(TextAt(w + 1, 10 + 20, 10), Blanks(10));
}

TEST_F(FallStepTest, TheTickCounterWrapsAndAWrappedCountMakesNoFallStep) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    gameTick.TickCounter = 255;
    pc::Halt();  // one tick
    EXPECT_EQ(gameTick.TickCounter, 0);
    const int row = Slot(0).live.pieceY;
    Pass();
    EXPECT_EQ(Slot(0).live.pieceY, row);
}

TEST_F(FallStepTest, AfterAGameOverNothingFallsAndTheCounterStaysZero) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    BlockTheSpawn(0);
    FallStepDue();
    TapLater({key::Enter});  // the game-over window's button
    Pass();
    ASSERT_TRUE(gameLoop.gameIdle);
    EXPECT_EQ(pc::GetInterruptVector(0x1C), program.tickChainVector);
    const auto before = SlotFields(Slot(0));
    LetTicksPass(30);
    EXPECT_EQ(gameTick.TickCounter, 0);
    EXPECT_EQ(SlotFields(Slot(0)), before);
}

}  // namespace
}  // namespace game::testing
