// The pause key: its status text while it waits, the key that ends it left in the BIOS buffer and
// thrown away at the next dialog, and the game tick that goes on counting meanwhile.
#include <set>

#include "game_fixture.h"
#include "support/param_names.h"

namespace game::testing {
namespace {

class PauseTest : public GameTest {
  protected:
    std::set<std::string> statusLines;  // every status line shown while the test ran

    void SetUp() override {
        GameTest::SetUp();
        host.onPresent = [this](const pc::VideoState&) { statusLines.insert(StatusLineText()); };
        Configure(1, 2);
        StartNewGame(gameLoop);
    }
    // A tap `ticks` ticks from now: the pause ends there.
    void EndThePauseWith(uint8_t code, uint64_t ticks) {
        host.PressAt(JustAfterTick(ticks), code);
        host.ReleaseAt(JustAfterTick(ticks) + 100ms, code);
    }
};

TEST_F(PauseTest, ShowsItsTextUntilAKeyAndDoesNotActOnThatKey) {
    const int x = Slot(1).live.pieceX;
    EndThePauseWith(key::J, 5);
    Key(key::F4);
    EXPECT_TRUE(statusLines.count(StatusRow(PauseText)));
    EXPECT_EQ(StatusLineText(), StatusRow(StatusText));
    EXPECT_TRUE(display::KeyWaiting()) << "the key stays in the BIOS buffer";
    LetTicksPass(3);
    EXPECT_EQ(Slot(1).live.pieceX, x) << "player 1's piece did not move";
}

TEST_F(PauseTest, TheKeyThatEndedThePauseDoesNotAnswerTheNextDialog) {
    EndThePauseWith(key::Y, 5);
    Key(key::F4);
    ASSERT_TRUE(display::KeyWaiting());
    TapLater({key::N});
    Key(key::Esc);
    EXPECT_FALSE(gameLoop.exitRequested) << "the Y of the pause answered the exit question";
    EXPECT_FALSE(display::KeyWaiting());
}

struct LongPauseCase {
    uint64_t ticks;  // the pause's length
    int rowsAfter;   // rows fallen in the pass that ends it
    uint8_t counterAfter;
    friend void PrintTo(const LongPauseCase& c, std::ostream* os) { *os << c.ticks << " ticks"; }
};

class LongPauseTest : public PauseTest, public ::testing::WithParamInterface<LongPauseCase> {};

TEST_P(LongPauseTest, TheTickCountsOnAndThePassAfterItFallsOneRowAtMost) {
    EndThePauseWith(key::J, GetParam().ticks);
    Key(key::F4);
    for (int player = 0; player < 2; ++player)
        EXPECT_EQ(Slot(player).live.pieceY, GetParam().rowsAfter) << "player index " << player;
    EXPECT_EQ(gameTick.TickCounter, GetParam().counterAfter);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPauseTest,
                         ::testing::Values(LongPauseCase{30, 1, 0},
                                           // 259 ticks wrap the counter to 3: no fall yet.
                                           LongPauseCase{259, 0, 3}),
                         testsupport::PrintedName);

}  // namespace
}  // namespace game::testing
