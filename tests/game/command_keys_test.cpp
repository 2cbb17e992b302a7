// The command keys: keys of absent players and of players between pieces, the idle filter after a
// game over with the restart keys still working, the speed, next-piece, opponent-rows and colour
// keys, the landing bonus of turns and drops, and the Alt key with its shortcuts.
#include "game_fixture.h"
#include "support/param_names.h"

namespace game::testing {
namespace {

class CommandKeysTest : public GameTest {};

// Every key bound to player 1 and to player 2, in the order of their commands.
constexpr uint8_t Player1Keys[] = {key::J,     key::L, key::K, key::I, key::M,
                                   key::Comma, key::N, key::O, key::P};
constexpr uint8_t Player2Keys[] = {key::A, key::D,        key::S, key::W, key::Z,
                                   key::X, key::CapsLock, key::E, key::C};
// Player 0 takes part in every game here, so these keys are never tried as those of an absent
// player.
constexpr uint8_t Player0Keys[] = {key::Left, key::Right, key::Pad5, key::Up,  key::End,
                                   key::Down, key::Ins,   key::PgUp, key::PgDn};

// The key belongs to a player whose index is not below the number of players, so nobody in the
// game owns it.
struct AbsentKeyCase {
    int players;
    uint8_t code;
    friend void PrintTo(const AbsentKeyCase& c, std::ostream* os) {
        *os << c.players << " player(s), key " << int(c.code);
    }
};

class AbsentPlayerKeyTest : public CommandKeysTest,
                            public ::testing::WithParamInterface<AbsentKeyCase> {};

TEST_P(AbsentPlayerKeyTest, DoesNothing) {
    Configure(1, GetParam().players);
    StartNewGame(gameLoop);
    // Settings, slots and screen are copied after the game has started and drawn itself, so any
    // later difference comes from the key.
    const auto settings = engine::gameSettings.options;
    std::vector<decltype(SlotFields(Slot(0)))> slots;
    for (const PlayerSlot& p : gameLoop.players) slots.push_back(SlotFields(p));
    const std::vector<uint8_t> screen = ScreenBytes();

    Key(GetParam().code);
    for (int i = 0; i < engine::MaxPlayers; ++i)
        EXPECT_EQ(SlotFields(Slot(i)), slots[size_t(i)]) << "player index " << i;
    // Some of the keys change settings, not the piece: O steps player 1's mode and C player 2's
    // well height. Comparing slots alone would miss that.
    for (int i = 0; i < engine::MaxPlayers; ++i) {
        EXPECT_EQ(engine::gameSettings.options[i].mode, settings[i].mode);
        EXPECT_EQ(engine::gameSettings.options[i].wellHeight, settings[i].wellHeight);
    }
    EXPECT_EQ(ScreenBytes(), screen);
}

// With one player the keys of players 1 and 2 are both ownerless, with two only those of player 2:
// 9 + 9 + 9 = 27 cases.
std::vector<AbsentKeyCase> AbsentKeyCases() {
    std::vector<AbsentKeyCase> cases;
    for (uint8_t code : Player1Keys) cases.push_back({1, code});
    for (uint8_t code : Player2Keys) cases.push_back({1, code});
    for (uint8_t code : Player2Keys) cases.push_back({2, code});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Keys, AbsentPlayerKeyTest, ::testing::ValuesIn(AbsentKeyCases()),
                         testsupport::PrintedName);

TEST_F(CommandKeysTest, KeysOfAPlayerBetweenPiecesDoNothingWhileTheOthersPlay) {
    Configure(1, 2);
    StartNewGame(gameLoop);
    Key(key::Down);
    // The hard drop has locked the piece and the next one is not there yet; without this state the
    // loop below would prove nothing.
    ASSERT_TRUE(Slot(0).awaitingPiece);
    const auto before = SlotFields(Slot(0));
    for (uint8_t code : Player0Keys) {
        Key(code);
        EXPECT_EQ(SlotFields(Slot(0)), before) << "key " << int(code);
    }
    // Player 1 still has a falling piece, and its left key must move it one column while player 0
    // waits.
    const int x = Slot(1).live.pieceX;
    Key(key::J);
    EXPECT_EQ(Slot(1).live.pieceX, x - 1);
}

// The codes that move, turn or drop a piece, and Space.
constexpr uint8_t IdleFilterCodes[] = {17, 30, 31, 32, 44, 45, 23, 36, 37, 38,
                                       50, 51, 72, 75, 76, 77, 79, 80, 57};

TEST_F(CommandKeysTest, AfterAGameOverMovesAreFilteredAndTheRestartKeysStillWork) {
    Configure(1, 3);
    StartNewGame(gameLoop);
    BlockTheSpawn(0);
    FallStepDue();
    TapLater({key::Enter});
    Pass();
    ASSERT_TRUE(gameLoop.gameIdle);

    // A restart while idle draws a first piece, but the game stays idle.
    Key(key::Ins);
    // Player 0 needs a piece that could move, or the unchanged slots below would not show that the
    // filter works.
    ASSERT_TRUE(Slot(0).live.PieceFalling());
    EXPECT_TRUE(gameLoop.gameIdle);
    // Each code is tried against every player's slot, not just its owner's. The snapshot is taken
    // anew before each key, so a failure names the key that caused it.
    for (int player = 0; player < 3; ++player) {
        for (uint8_t code : IdleFilterCodes) {
            const auto before = SlotFields(Slot(player));
            Key(code);
            EXPECT_EQ(SlotFields(Slot(player)), before) << "key " << int(code);
        }
    }

    const uint8_t mode = engine::gameSettings.options[1].mode;
    Key(key::O);
    EXPECT_EQ(engine::gameSettings.options[1].mode, engine::NextMode(mode));
    Key(key::C);
    // Worked out from the height of 20 the player has before the key; with a maximum of 30 the new
    // height would be 30.
    const int16_t height = engine::NextWellHeight(20, engine::gameSettings.maxWellHeight);
    EXPECT_EQ(engine::gameSettings.options[2].wellHeight, height);
    // The row just under the new height must be floor, which shows that the well was rebuilt and
    // not only the setting changed.
    EXPECT_EQ(Slot(2).live.well.At(height + 1, 5), 1) << "player 2's floor moved down";
    Key(key::F9);
    EXPECT_EQ(engine::gameSettings.fallDelay, 8) << "function keys still work";
    EXPECT_TRUE(gameLoop.gameIdle);
}

// The delay at the start is 9 minus the start speed, and fallDelayAfter is what one press of F9
// makes of it.
struct SpeedKeyCase {
    uint8_t startSpeed;
    uint8_t fallDelayAfter;
    friend void PrintTo(const SpeedKeyCase& c, std::ostream* os) {
        *os << "start speed " << int(c.startSpeed);
    }
};

class SpeedKeyTest : public CommandKeysTest, public ::testing::WithParamInterface<SpeedKeyCase> {};

TEST_P(SpeedKeyTest, LowersTheFallDelayButNotBelowOneAndLeavesTheSpeedLine) {
    Configure(1, 1);
    // Has to be set before StartNewGame, which takes the first fall delay from it: speed 4 starts
    // with a delay of 5.
    engine::gameSettings.startSpeed = GetParam().startSpeed;
    StartNewGame(gameLoop);
    // Read before the key, so that the comparison shows the line was not written again with the
    // new delay.
    const std::string speedLine = TextAt(30, 2, 9);
    Key(key::F9);
    EXPECT_EQ(engine::gameSettings.fallDelay, GetParam().fallDelayAfter);
    EXPECT_EQ(TextAt(30, 2, 9), speedLine);
}

INSTANTIATE_TEST_SUITE_P(FallDelays, SpeedKeyTest,
                         ::testing::Values(SpeedKeyCase{4, 4},    // 5 becomes 4
                                           SpeedKeyCase{8, 1},    // 1 stays 1
                                           SpeedKeyCase{9, 1}),
                         testsupport::PrintedName);  // 0 becomes 1

class NextPieceKeyTest : public CommandKeysTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(NextPieceKeyTest, PressedTwiceRestoresTheSwitchButTheBoxFillsOnlyAtTheNextPiece) {
    const uint8_t screenMode = GetParam();
    Configure(screenMode, 2);
    StartNewGame(gameLoop);
    // The row depends on the screen mode, so it is asked for once the game has started in that
    // mode.
    const int top = display::NextPieceRow() - 1;
    // True only if all five rows of the box, 12 columns wide from the player's well column, hold
    // nothing but spaces.
    auto boxBlank = [&](int player) {
        const int w = engine::gameSettings.wellColumn[player];
        bool blank = true;
        for (int y = top; y <= top + 4; ++y) blank = blank && TextAt(w, y, 12) == Blanks(12);
        return blank;
    };
    // The boxes must be filled at first, or finding them blank after the key would mean nothing.
    ASSERT_FALSE(boxBlank(0));
    ASSERT_FALSE(boxBlank(1));

    Key(key::F6);
    EXPECT_FALSE(engine::gameSettings.options[0].showNext);
    EXPECT_FALSE(engine::gameSettings.options[1].showNext);
    Key(key::F6);
    EXPECT_TRUE(engine::gameSettings.options[0].showNext);
    EXPECT_TRUE(engine::gameSettings.options[1].showNext);
    // The first press wiped the boxes. The second only turns the switch back on and draws nothing,
    // so they are still blank.
    EXPECT_TRUE(boxBlank(0));
    EXPECT_TRUE(boxBlank(1));
    const int w0 = engine::gameSettings.wellColumn[0];
    // On the 25-row screen the wiped area also covers the speed line in row 2.
    if (screenMode == 2) {
        EXPECT_EQ(TextAt(w0, 2, 8), Blanks(8)) << "the speed line went too";
    }

    // Drops the piece so that player 0 gets a new one, which is the moment the box is drawn again.
    Key(key::Down);
    PassUntil([] { return !Slot(0).awaitingPiece; }, 20);
    EXPECT_FALSE(boxBlank(0)) << "filled at the new piece";
    if (screenMode == 2) {
        EXPECT_EQ(TextAt(w0, 2, 8), Blanks(8)) << "until it is next written";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NextPieceKeyTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Rows50" : "Rows25"; });

TEST_F(CommandKeysTest, OpponentRowsKeyTurnsEveryPlayersSwitch) {
    Configure(1, 2);
    // Starts player 1 opposite to the others. A key that set everyone to the same value would then
    // fail, while one that flips each switch passes.
    engine::gameSettings.options[1].increaseOpponentLines = false;
    StartNewGame(gameLoop);
    Key(key::F7);
    EXPECT_FALSE(engine::gameSettings.options[0].increaseOpponentLines);
    EXPECT_TRUE(engine::gameSettings.options[1].increaseOpponentLines);
    EXPECT_TRUE(engine::gameSettings.options[2].increaseOpponentLines) << "absent: untouched";
}

TEST_F(CommandKeysTest, ColourKeyRedrawsNothing) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    PlayerSlot& p = Slot(0);
    PlacePiece(p.live, 6, 5, 19);  // the square, locked in colour at the bottom
    Key(key::Down);
    PassUntil([&] { return !p.awaitingPiece; }, 20);
    // The well's column 0 is at screen column 30 and its row 0 at screen row 10, so this is the
    // locked cell in column 5 of row 20.
    const uint8_t lockedColour = AttrAt(35, 30);
    // 7 is the grey of a piece drawn without colour. Were the locked cell grey already, the last
    // check could not tell whether it had been redrawn.
    ASSERT_NE(lockedColour, 7);

    const std::vector<uint8_t> screen = ScreenBytes();
    Key(key::F8);
    EXPECT_FALSE(engine::gameSettings.colourOn);
    EXPECT_EQ(ScreenBytes(), screen);
    // A piece drawn from now on is grey; the cells drawn before keep their colour.
    Key(key::Left);
    // Looked up after the move, so the position is where the piece has just been drawn.
    const engine::CellOffset cell = engine::PieceCatalogue[p.live.pieceType][p.live.rotation][0];
    EXPECT_EQ(AttrAt(30 + p.live.pieceX + cell.dx, 10 + p.live.pieceY + cell.dy), 7);
    EXPECT_EQ(AttrAt(35, 30), lockedColour);
}

TEST_F(CommandKeysTest, APlayerWithoutTheNextPieceGetsNoBoxAtANewPiece) {
    Configure(1, 1);
    engine::gameSettings.options[0].showNext = false;
    StartNewGame(gameLoop);
    // The first piece has to land, because a new piece is what would draw the box.
    Key(key::Down);
    PassUntil([] { return !Slot(0).awaitingPiece; }, 20);
    for (int y = 5; y <= 7; ++y) EXPECT_EQ(TextAt(35, y, 10), Blanks(10)) << "row " << y;
}

TEST_F(CommandKeysTest, TurnsLowerTheLandingBonusToMinusSixEvenWhenThePieceCannotTurn) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    PlayerSlot& p = Slot(0);
    PlacePiece(p.live, 3, 3, 20);  // the long bar on the floor: standing up it would go through it
    // Eight presses, alternating between the two turning keys. Each lowers the bonus although the
    // bar stays put, and the last two find it at -6 already.
    for (int i = 0; i < 8; ++i) Key(i % 2 ? key::Up : key::Pad5);
    EXPECT_EQ(p.live.rotation, 0);
    EXPECT_EQ(p.counters.dropBonus, -6);
    // Back at the top, the bar has room to fall, so the soft drop moves it and does not lock it:
    // -6 + 1 = -5.
    PlacePiece(p.live, 3, 3, 0);
    Key(key::End);
    EXPECT_EQ(p.counters.dropBonus, -5) << "a soft drop raises it again";
}

TEST_F(CommandKeysTest, ASoftDropThatCannotMoveStillCountsAndLocks) {
    Configure(1, 1);
    StartNewGame(gameLoop);
    PlayerSlot& p = Slot(0);
    PlacePiece(p.live, 6, 5, 19);  // the square on the floor
    Key(key::End);
    // The cell holds 7 for a piece of type 6.
    EXPECT_EQ(p.live.well.At(20, 5), 7);
    EXPECT_TRUE(p.awaitingPiece);
    // Landing gain of bonus 1, settled in the same pass.
    EXPECT_EQ(p.counters.score, 11);
}

// Starts a two-player game and notes which menu is open whenever it is closed. Press and Release
// are separate so that a test can hold Alt over several passes.
class AltKeyTest : public CommandKeysTest {
  protected:
    // The menu's highlighted title each time the player closes it with F10.
    std::vector<std::string> menusShown;

    void SetUp() override {
        CommandKeysTest::SetUp();
        Configure(1, 2);
        StartNewGame(gameLoop);
        // Runs before the key is handled, while the title is still highlighted. Releases are
        // skipped, so one tap of F10 adds one entry.
        host.beforeKey = [this](const pc::KeyEvent& event) {
            if (event.scanCode == key::F10 && !event.released)
                menusShown.push_back(HighlightedMenuTitle());
        };
    }
    void Press(uint8_t code) { Deliver({code, false, false, 0}); }
    void Release(uint8_t code) { Deliver({code, false, true, 0}); }
    // The key that will close the menu, waiting for the menu to read it.
    void CloseTheMenuAtOnce() { host.Tap(key::F10); }
};

TEST_F(AltKeyTest, AnAltShortcutOpensTheMenuAndIsNotACommandKey) {
    // L is also player 1's key for moving right, so a shortcut that got through as a command would
    // change this slot.
    const auto before = SlotFields(Slot(1));
    Press(key::Alt);
    Pass();
    Press(key::L);
    // Spoils the status line, so that finding the usual text later shows it was written again.
    display::StatusLine("written over");
    // Has to be queued before Pass: the menu opens within that pass and reads keys until one
    // closes it.
    CloseTheMenuAtOnce();
    Pass();
    EXPECT_EQ(menusShown, std::vector<std::string>{" Level "});
    EXPECT_EQ(SlotFields(Slot(1)), before) << "player 1's piece stays";
    EXPECT_EQ(StatusLineText(), StatusRow(StatusText));
    EXPECT_TRUE(pc::Video().CursorHidden());
    // Alt is let go last, as after a real shortcut. Having served for one, it must not open the
    // menu again on its release.
    Release(key::L);
    Release(key::Alt);
    Pass();
    Pass();
    EXPECT_EQ(menusShown.size(), 1u) << "the release opens nothing more";
}

TEST_F(AltKeyTest, AltAloneOpensTheMenuOnceAtItsRelease) {
    Press(key::Alt);
    Pass();
    Pass();
    // Holding Alt opens nothing, since a shortcut letter may still follow.
    EXPECT_TRUE(menusShown.empty());
    Release(key::Alt);
    CloseTheMenuAtOnce();
    Pass();
    Pass();
    EXPECT_EQ(menusShown, std::vector<std::string>{" File "});
}

TEST_F(AltKeyTest, MenuKeyOpensTheMenuWhileTheTickKeepsCounting) {
    // Three ticks before the menu and five during it make the 8 expected at the end. The F10 that
    // closes the menu is scheduled before the one that opens it, because the opening key returns
    // only once the menu is closed.
    LetTicksPass(3);
    // The player looks at the menu for five ticks.
    host.TapAt(JustAfterTick(5), key::F10);
    Key(key::F10);
    EXPECT_EQ(menusShown, std::vector<std::string>{" File "});
    EXPECT_EQ(gameTick.TickCounter, 8);
}

}  // namespace
}  // namespace game::testing
