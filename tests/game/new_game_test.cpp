// A new game, a player's restart and the game over: the speed a new game sets, its game tick in
// front of the repeat handler however often it starts, the restart that leaves the shared state
// and offers the abandoned result, the game-over window over the well of the player who lost,
// and the name entry after it.
#include "game_fixture.h"
#include "support/param_names.h"

namespace game::testing {
namespace {

class NewGameTest : public GameTest {};

// The two cases, 0 with 9 and 9 with 0, show a higher start speed giving a shorter fall delay.
// GoogleTest finds the friend PrintTo by argument-dependent lookup; the cast to int is needed
// because a uint8_t would be streamed as a character.
struct NewGameSpeedCase {
    uint8_t startSpeed;
    uint8_t fallDelay;
    friend void PrintTo(const NewGameSpeedCase& c, std::ostream* os) {
        *os << "speed " << int(c.startSpeed);
    }
};

class NewGameSpeedTest : public NewGameTest,
                         public ::testing::WithParamInterface<NewGameSpeedCase> {};

TEST_P(NewGameSpeedTest, SetsTheSharedSpeedAndDrawsEveryPanel) {
    Configure(1, 3);
    engine::gameSettings.startSpeed = GetParam().startSpeed;
    // The threshold and the tick counter start from values that a new game must overwrite, so the
    // 20 and the 0 expected below cannot pass as leftovers.
    gameLoop.speed.speedUpThreshold = 80;
    gameTick.TickCounter = 7;
    StartNewGame(gameLoop);
    EXPECT_EQ(engine::gameSettings.fallDelay, GetParam().fallDelay);
    EXPECT_EQ(gameLoop.speed.speedUpThreshold, 20);
    EXPECT_EQ(gameLoop.speed.scoreLevel, GetParam().startSpeed);
    EXPECT_EQ(gameTick.TickCounter, 0);
    EXPECT_FALSE(gameLoop.gameIdle);
    const std::string speed = "Speed: " + std::to_string(GetParam().startSpeed);
    for (int i = 0; i < 3; ++i) {
        const int w = engine::gameSettings.wellColumn[i];
        EXPECT_EQ(TextAt(w, 1, 22), "Score:     0 Line:   0");
        EXPECT_EQ(TextAt(w, 2, 8), speed);
        EXPECT_TRUE(Slot(i).live.PieceFalling());
    }
    EXPECT_EQ(StatusLineText(), StatusRow(StatusText));
    EXPECT_EQ(TextAt(4, 45, 10), "Player 3: ") << "the key legend";
}

INSTANTIATE_TEST_SUITE_P(Speeds, NewGameSpeedTest,
                         ::testing::Values(NewGameSpeedCase{0, 9}, NewGameSpeedCase{9, 0}),
                         testsupport::PrintedName);

TEST_F(NewGameTest, AbsentPlayersAreKeptBetweenPieces) {
    Configure(1, 3);
    StartNewGame(gameLoop);
    // lastPlayer is an index, so 0 leaves one player. Slots 1 and 2 took part in the first game,
    // and the second start has to put them into awaitingPiece itself. The well columns are set
    // again for the smaller number of players before it.
    engine::gameSettings.lastPlayer = 0;
    engine::SetWellColumns();
    StartNewGame(gameLoop);
    EXPECT_FALSE(Slot(0).awaitingPiece);
    EXPECT_TRUE(Slot(1).awaitingPiece);
    EXPECT_TRUE(Slot(2).awaitingPiece);
}

TEST_F(NewGameTest, TheGameTickRunsOnceInFrontOfTheRepeatHandlerAfterTwoNewGames) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    StartNewGame(gameLoop);
    EXPECT_EQ(pc::GetInterruptVector(0x1C), pc::HandlerAddress(GameTickHandler));
    // A held key repeats on its own schedule: queued at the press, 4 ticks later, then each tick.
    Deliver({key::X, false, false, 0});
    std::vector<int> queued;
    // Each turn empties the queue before it halts, so entry n holds the codes that came since the
    // last drain, after n ticks. Seven turns make seven halts, hence the counter of 7; a game tick
    // run twice per interrupt would leave 14.
    for (int tick = 0; tick <= 6; ++tick) {
        int codes = 0;
        while (input::GetKey() != 0) ++codes;
        queued.push_back(codes);
        pc::Halt();
    }
    EXPECT_EQ(queued, (std::vector<int>{1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(gameTick.TickCounter, 7);
}

TEST_F(NewGameTest, ARestartLeavesTheSharedStateAndTheOtherPlayerAlone) {
    Configure(1, 2);
    StartNewGame(gameLoop);
    // A new game sets 20 here, so 60 shows whether the restart touched the shared threshold.
    gameLoop.speed.speedUpThreshold = 60;
    Slot(1).counters = {500, 30, 30, 3};
    Slot(0).counters = {700, 40, 40, 0};
    LetTicksPass(3);
    // Taken after the ticks and before the key, so that only the restart can account for a
    // difference.
    const auto player0 = SlotFields(Slot(0));
    const uint8_t fallDelay = engine::gameSettings.fallDelay;

    Key(key::N);
    EXPECT_EQ(SlotFields(Slot(0)), player0);
    EXPECT_EQ(Slot(1).counters.score, 0);
    EXPECT_EQ(Slot(1).counters.lines, 0);
    EXPECT_EQ(Slot(1).counters.levelLines, 0);
    EXPECT_EQ(Slot(1).counters.dropBonus, 0);
    EXPECT_TRUE(Slot(1).live.PieceFalling());
    EXPECT_EQ(gameLoop.speed.speedUpThreshold, 60) << "the first speed-up only at 60 rows";
    EXPECT_EQ(engine::gameSettings.fallDelay, fallDelay);
    // The three ticks from LetTicksPass are still counted; a new game would have set the counter
    // to 0.
    EXPECT_EQ(gameTick.TickCounter, 3);
    EXPECT_FALSE(gameLoop.gameIdle);
    EXPECT_EQ(pc::GetInterruptVector(0x1C), pc::HandlerAddress(GameTickHandler));
    // With two players in screen mode 1, column 13 belongs to player index 1, so this is the
    // restarted player's own panel.
    EXPECT_EQ(TextAt(13, 1, 22), "Score:     0 Line:   0");
}

TEST_F(NewGameTest, ARestartOffersTheAbandonedResultFirst) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    Slot(0).counters.score = 5000;
    Slot(0).counters.lines = 17;
    // The tap is scheduled before the restart key, because the name window opens and waits while
    // Key(key::Ins) is still being handled.
    TapLater({key::Enter});  // takes the offered name
    Key(key::Ins);
    const scores::HighScoreRow& normal = scores::highScores.table[1];
    // The result must be stored before the restart clears the counters, or points and lines would
    // both be 0. The stored name carries the line count in brackets: 17 lines turn Player 1 into
    // Player 1(17).
    EXPECT_EQ(scores::EntryScore(normal[6]), 5000);
    EXPECT_EQ(scores::EntryName(normal[6]), "Player 1(17)");
    EXPECT_EQ(Slot(0).counters.score, 0);
}

TEST_F(NewGameTest, ANewGameDuringAGameOffersNoResult) {
    Configure(1, 2);
    StartNewGame(gameLoop);
    // 5000 points reach the table in the restart test above, so an unchanged table here means that
    // no result was offered, not that the scores were too low.
    Slot(0).counters.score = 5000;
    Slot(1).counters.score = 6000;
    // This is a copy, not a reference: the comparison after F2 needs the table as it was before
    // the key.
    const scores::HighScoreTable table = scores::highScores.table;
    Key(key::F2);
    EXPECT_TRUE(std::equal(scores::TableBytes(table).begin(), scores::TableBytes(table).end(),
                           scores::TableBytes(scores::highScores.table).begin()));
    EXPECT_EQ(Slot(0).counters.score, 0);
    EXPECT_EQ(Slot(1).counters.score, 0);
}

// Records the dialogs that come up during a pass. Pass returns only after they have been answered,
// so the test watches them from the host's present callback instead of looking after the call.
class GameOverTest : public NewGameTest {
  protected:
    // What the test saw of the dialogs, in order: "over N" for a game-over window, "name N" for
    // a name window, "table" for the high-score table.
    std::vector<std::string> dialogs;

    void SetUp() override {
        NewGameTest::SetUp();
        host.onPresent = [this](const pc::VideoState&) {
            const std::string seen = DialogOnScreen();
            // Frames without a dialog and repeats of the last entry are dropped, so a dialog
            // presented several times counts once. The same dialog coming up twice in a row would
            // count once as well.
            if (!seen.empty() && (dialogs.empty() || dialogs.back() != seen))
                dialogs.push_back(seen);
        };
    }
    // Recognises a dialog by the characters on the screen. In the game-over window the text starts
    // 6 columns right of the frame's left edge and the player's digit 14 columns right of it, one
    // row higher, hence x + 8. An empty string means that none of the three was found.
    static std::string DialogOnScreen() {
        for (int x = 1; x <= 59; ++x) {
            if (TextAt(x, 12, 10) == "Game Over!") return "over " + TextAt(x + 8, 11, 1);
        }
        const std::string nameLine = TextAt(27, 13, 26);
        if (nameLine.find("Enter your name") != std::string::npos)
            return "name " + nameLine.substr(7, 1);
        if (TextAt(1, 1, 80).find(" High Score ") != std::string::npos) return "table";
        return "";
    }
};

struct GameOverWindowCase {
    uint8_t screenMode;
    int players;
    int player;
    int left;  // the window's left column; it is 22 wide
    friend void PrintTo(const GameOverWindowCase& c, std::ostream* os) {
        *os << "screen mode " << int(c.screenMode) << ", " << c.players << " players, index "
            << c.player;
    }
};

class GameOverWindowTest : public GameOverTest,
                           public ::testing::WithParamInterface<GameOverWindowCase> {};

TEST_P(GameOverWindowTest, StandsOverTheWellOfThePlayerWhoLostAndStopsTheGame) {
    const GameOverWindowCase& c = GetParam();
    Configure(c.screenMode, c.players);
    StartNewGame(gameLoop);
    std::vector<std::string> window;  // rows 10 to 16 from the left column, while it waits
    uint8_t frameAttribute = 0;
    // This replaces the recorder that SetUp installed, so dialogs stays empty in this test.
    host.onPresent = [&](const pc::VideoState&) {
        // The first frame with the window is kept and later ones are ignored. Offset 6 is the
        // border plus five blanks: for the left column 56 the text is looked for at column 62.
        if (!window.empty() || TextAt(c.left + 6, 12, 10) != "Game Over!") return;
        for (int y = 10; y <= 16; ++y) window.push_back(TextAt(c.left, y, 22));
        frameAttribute = AttrAt(c.left, 10);
    };
    BlockTheSpawn(c.player);
    FallStepDue();
    // Enter must be scheduled before Pass, which does not return until the window is closed.
    TapLater({key::Enter});
    Pass();

    const std::string number = std::to_string(c.player + 1);
    // An ASSERT rather than an EXPECT, because the lines below index into the vector, which is
    // empty if the window never came up.
    ASSERT_EQ(window.size(), 7u) << "no game-over window at column " << c.left;
    const std::string top = window[0];
    EXPECT_EQ(top.front(), '\xDA');
    EXPECT_EQ(top.back(), '\xBF');
    EXPECT_NE(top.find(" BLOXEN! "), std::string::npos);
    // 0x70 is black on light grey: the low four bits are the character's colour, the bits above
    // them the background.
    EXPECT_EQ(frameAttribute, 0x70);
    EXPECT_EQ(window[1], "\xB3      Player " + number + "      \xB3");
    EXPECT_EQ(window[2], "\xB3     Game Over!     \xB3");
    EXPECT_EQ(window[6], "\xC0" + std::string(20, '\xC4') + "\xD9");
    EXPECT_TRUE(gameLoop.gameIdle);
    // The game tick is off the interrupt again: the vector is back to the one kept in
    // program.tickChainVector.
    EXPECT_EQ(pc::GetInterruptVector(0x1C), program.tickChainVector);
    EXPECT_FALSE(gameLoop.nameEntryPending);
    EXPECT_NE(TextAt(c.left, 10, 22), top) << "closed again";
}

// With three players, index 0 has its window at column 56 and index 2 at column 4, so a higher
// index stands further left.
INSTANTIATE_TEST_SUITE_P(Layouts, GameOverWindowTest,
                         ::testing::Values(GameOverWindowCase{1, 3, 0, 56},
                                           GameOverWindowCase{1, 3, 2, 4},
                                           GameOverWindowCase{1, 2, 1, 13},
                                           GameOverWindowCase{2, 1, 0, 30}),
                         testsupport::PrintedName);

TEST_F(GameOverTest, TwoPlayersLosingInOneStepGetTwoWindowsThenOneNameEntry) {
    Configure(1, 2);
    StartNewGame(gameLoop);
    Slot(0).counters.score = 3000;
    Slot(1).counters.score = 2500;
    // Both spawns are blocked before the one fall step, so both players lose in the same pass.
    BlockTheSpawn(0);
    BlockTheSpawn(1);
    FallStepDue();
    // One Enter for each dialog in turn: two windows, two names and the table.
    TapLater({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter}, 200ms);
    Pass();
    EXPECT_EQ(dialogs, (std::vector<std::string>{"over 1", "over 2", "name 1", "name 2", "table"}));
    EXPECT_EQ(scores::EntryName(scores::highScores.table[1][8]), "Player 1(0)");
    EXPECT_EQ(scores::EntryName(scores::highScores.table[1][9]), "Player 2(0)");
}

TEST_F(GameOverTest, ANameEntryWithoutANewResultShowsNoTable) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    BlockTheSpawn(0);
    FallStepDue();
    // A single Enter is enough: the score is 0, so neither a name window nor the table follows.
    TapLater({key::Enter});
    Pass();
    EXPECT_EQ(dialogs, std::vector<std::string>{"over 1"});
}

TEST_F(GameOverTest, ALandingOfTheLastFallStepIsStillSettled) {
    Configure(1, 2);
    StartNewGame(gameLoop);
    BlockTheSpawn(0);
    // Player index 1 lands in the very step in which index 0 loses. The landing has to be settled
    // although the game stops for both, or landed would stay set and the 10 points would be
    // missing.
    PlacePiece(Slot(1).live, 6, 5, 19);  // lands in this step
    FallStepDue();
    TapLater({key::Enter});
    Pass();
    EXPECT_TRUE(gameLoop.gameIdle);
    EXPECT_FALSE(Slot(1).landed);
    EXPECT_EQ(Slot(1).counters.score, 10);
}

}  // namespace
}  // namespace game::testing
