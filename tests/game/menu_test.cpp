// The menu's choices: which end the menu, which keep it open, and what each one changes; and the
// menu itself, through its keys over a game: the menu of the shortcut letter first, a choice that
// stays showing its new state, the screen given back under every well it repaints.
#include "display/playfield.h"
#include "game_fixture.h"
#include "support/param_names.h"

namespace game::testing {
namespace {

// Puts a running game for two players on the 80x50 screen under each test. Most tests pass a
// choice number straight to CarryOutMenuChoice, so no menu needs to be open; only MenuKeysTest
// goes through the keys.
class MenuTest : public GameTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because it powers on the machine and resets the global
        // settings and game loop, which the two calls below then fill in.
        GameTest::SetUp();
        Configure(1, 2);
        StartNewGame(gameLoop);
    }
    // True when the next pass would be a new game's first: fresh counters and no waiting.
    static void MarkTheGame() { Slot(0).counters.score = 1234; }
    // Means something only after MarkTheGame: the score of a game just started is 0 anyway, so
    // without the mark a choice that started nothing would pass too.
    static bool NewGameStarted() { return Slot(0).counters.score == 0 && !gameLoop.gameIdle; }
};

// A choice number with the result CarryOutMenuChoice must return for it: true keeps the menu open,
// false ends it.
struct StayingCase {
    int choice;
    bool stays;
    friend void PrintTo(const StayingCase& c, std::ostream* os) { *os << "choice " << c.choice; }
};

class MenuStayTest : public MenuTest, public ::testing::WithParamInterface<StayingCase> {};

TEST_P(MenuStayTest, EndsOrStays) {
    EXPECT_EQ(CarryOutMenuChoice(gameLoop, GetParam().choice), GetParam().stays);
}

// The cases sit at the edges of the staying ranges: 34 to 38 stay and 39 ends, 287 stays and 288
// ends. 11, 21 and 31 end the menu because each starts a new game.
INSTANTIATE_TEST_SUITE_P(Choices, MenuStayTest,
                         ::testing::Values(StayingCase{0, false}, StayingCase{14, false},
                                           StayingCase{34, true}, StayingCase{35, true},
                                           StayingCase{36, true}, StayingCase{37, true},
                                           StayingCase{38, true}, StayingCase{39, false},
                                           StayingCase{270, true}, StayingCase{279, true},
                                           StayingCase{280, true}, StayingCase{287, true},
                                           StayingCase{288, false}, StayingCase{11, false},
                                           StayingCase{21, false}, StayingCase{31, false}),
                         testsupport::PrintedName);

// The speed is the choice less 270, so 274 stores 4. The running game keeps its fall delay until
// choice 11 starts a new one, which sets 9 - 4 = 5, a row every 6 ticks.
TEST_F(MenuTest, ASpeedChoiceTakesEffectAtTheNextNewGame) {
    const uint8_t fallDelay = engine::gameSettings.fallDelay;
    CarryOutMenuChoice(gameLoop, 274);
    EXPECT_EQ(engine::gameSettings.startSpeed, 4);
    EXPECT_EQ(engine::gameSettings.fallDelay, fallDelay);
    CarryOutMenuChoice(gameLoop, 11);
    EXPECT_EQ(engine::gameSettings.fallDelay, 5);
}

struct ModeChoiceCase {
    int choice;
    std::array<uint8_t, 3> modes;  // every player's mode afterwards, from Kid (8) for all
    friend void PrintTo(const ModeChoiceCase& c, std::ostream* os) { *os << "choice " << c.choice; }
};

class ModeChoiceTest : public MenuTest, public ::testing::WithParamInterface<ModeChoiceCase> {};

// Every mode starts at 8, which none of the cases choose, so even a change to mode 0 shows. The
// third player is outside the game of two and must keep the 8.
TEST_P(ModeChoiceTest, SetsTheModeOfEveryPlayerInTheGameAndStartsANewGame) {
    for (auto& options : engine::gameSettings.options) options.mode = 8;
    MarkTheGame();
    CarryOutMenuChoice(gameLoop, GetParam().choice);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine::gameSettings.options[i].mode, GetParam().modes[i]) << "player " << i;
    EXPECT_TRUE(NewGameStarted());
    // The mode digit on the right wall of each well.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CharAt(engine::gameSettings.wellColumn[i] + 11, 10), '1' + GetParam().modes[i]);
}

// The mode is the choice less 21, and the wall shows it counted from 1: choice 26 stores mode 5
// and draws the digit 6.
INSTANTIATE_TEST_SUITE_P(Choices, ModeChoiceTest,
                         ::testing::Values(ModeChoiceCase{21, {0, 0, 8}},  // Normal
                                           ModeChoiceCase{22, {1, 1, 8}},
                                           ModeChoiceCase{26, {5, 5, 8}}),
                         testsupport::PrintedName);  // Super

// The length of wellColumns is also the expected number of players.
struct PlayersChoiceCase {
    int choice;
    std::vector<int> wellColumns;
    friend void PrintTo(const PlayersChoiceCase& c, std::ostream* os) {
        *os << "choice " << c.choice;
    }
};

class PlayersChoiceTest : public MenuTest,
                          public ::testing::WithParamInterface<PlayersChoiceCase> {};

TEST_P(PlayersChoiceTest, SetsThePlayersAndTheirWellsAndStartsANewGame) {
    MarkTheGame();
    CarryOutMenuChoice(gameLoop, GetParam().choice);
    const std::vector<int>& columns = GetParam().wellColumns;
    // lastPlayer is an index from 0, so three columns mean 2.
    EXPECT_EQ(engine::gameSettings.lastPlayer, columns.size() - 1);
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(engine::gameSettings.wellColumn[i], columns[i]);
        // Reading the label at the new column shows that the panel was drawn there, not only that
        // the setting changed.
        EXPECT_EQ(TextAt(columns[i], 1, 6), "Score:");
    }
    EXPECT_TRUE(NewGameStarted());
}

// Player 0 has the rightmost well: with two players, player 0 is at column 47 and player 1 at 13.
INSTANTIATE_TEST_SUITE_P(Choices, PlayersChoiceTest,
                         ::testing::Values(PlayersChoiceCase{31, {30}},
                                           PlayersChoiceCase{32, {47, 13}},
                                           PlayersChoiceCase{33, {56, 30, 4}}),
                         testsupport::PrintedName);

TEST_F(MenuTest, TheOpponentRowsChoiceSwitchesTheOptionOnForEveryPlayerInTheGame) {
    // Configure switches the option on, so it is cleared first to make the choice's effect
    // visible.
    for (auto& options : engine::gameSettings.options) options.increaseOpponentLines = false;
    // The second round tells setting from toggling: a toggle would switch the option off again.
    for (int pass = 0; pass < 2; ++pass) {
        CarryOutMenuChoice(gameLoop, 34);
        EXPECT_TRUE(engine::gameSettings.options[0].increaseOpponentLines);
        EXPECT_TRUE(engine::gameSettings.options[1].increaseOpponentLines);
        EXPECT_FALSE(engine::gameSettings.options[2].increaseOpponentLines) << "not in the game";
    }
}

TEST_F(MenuTest, TheNextPieceChoiceUpdatesEveryPlayersBox) {
    // Switched off, the rows the F6 key blanks are blanked, from the well's column.
    auto blankedRowsBlank = [](int player) {
        const int x = engine::gameSettings.wellColumn[player];
        bool blank = true;
        for (int y = 4; y <= 8; ++y) blank = blank && TextAt(x, y, 12) == Blanks(12);
        return blank;
    };
    auto boxDrawn = [](int player) {
        const int x = engine::gameSettings.wellColumn[player] + 5;
        // The three rows of ten cells are joined and compared with 30 blanks, so one drawn
        // character anywhere in the box is enough.
        return TextAt(x, 5, 10) + TextAt(x, 6, 10) + TextAt(x, 7, 10) != Blanks(30);
    };
    CarryOutMenuChoice(gameLoop, 35);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(engine::gameSettings.options[i].showNext);
        EXPECT_TRUE(blankedRowsBlank(i)) << "player " << i;
    }
    for (int i = 0; i < 2; ++i) display::DrawNextPiece(engine::NoPiece, uint8_t(i));  // empty boxes
    // Unlike choice 34 this one is a toggle, so the same number now brings the boxes back.
    CarryOutMenuChoice(gameLoop, 35);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(engine::gameSettings.options[i].showNext);
        EXPECT_TRUE(boxDrawn(i)) << "player " << i;
    }
}

// The parameter is the choice number itself.
class RepaintChoiceTest : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(RepaintChoiceTest, RepaintsEveryWellAndNextPiece) {
    // Configure leaves colour on; it is switched off here so that choice 38 has to switch it on.
    engine::gameSettings.colourOn = false;
    // Marks over a well cell and the next-piece box, which only a repaint puts right.
    for (int i = 0; i < 2; ++i) {
        const int w = engine::gameSettings.wellColumn[i];
        // Screen row 30 is the well's bottom row, 20, as the wells start at screen row 10. The new
        // game has no start rows, so a repaint must leave a blank there.
        display::WriteAt(uint8_t(w + 1), 30, "*");
        display::WriteAt(uint8_t(w + 5), 5, "**********");
    }
    CarryOutMenuChoice(gameLoop, GetParam());
    for (int i = 0; i < 2; ++i) {
        const int w = engine::gameSettings.wellColumn[i];
        EXPECT_EQ(CharAt(w + 1, 30), ' ') << "player " << i;
        EXPECT_EQ(TextAt(w + 5, 5, 10).find('*'), std::string::npos) << "player " << i;
    }
    if (GetParam() == 38) {
        EXPECT_TRUE(engine::gameSettings.colourOn);
    }
    if (GetParam() == 37) {
        EXPECT_TRUE(engine::gameSettings.blockFont);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, RepaintChoiceTest, ::testing::Values(37, 38),
                         testsupport::PrintedName);

// The idle screen before the first game: empty wells, no piece drawn yet.
class IdleMenuTest : public GameTest {
  protected:
    // No game is started, so the test itself initialises both the live state and the shown one,
    // and draws the frames that a new game would have drawn.
    void SetUp() override {
        GameTest::SetUp();
        Configure(1, 2);
        for (uint8_t i = 0; i < 2; ++i) {
            engine::InitPlayerState(i, Slot(i).live);
            engine::InitPlayerState(i, Slot(i).shown);
            display::DrawWellFrame(i);
        }
        gameLoop.gameIdle = true;
    }
};

TEST_F(IdleMenuTest, ShowsNoNextPieceBeforeTheFirstGame) {
    const std::vector<uint8_t> screen = ScreenBytes();
    // Choice 35 comes twice so that showNext is on again when 37 and 38 repaint; with it off, a
    // piece wrongly drawn by them could go unnoticed.
    for (int choice : {35, 35, 37, 38}) {
        SCOPED_TRACE(choice);
        CarryOutMenuChoice(gameLoop, choice);
        EXPECT_EQ(ScreenBytes(), screen);
    }
    EXPECT_TRUE(engine::gameSettings.options[0].showNext);
}

// The menu through its keys, over a running game of two players on 50 rows.
class MenuKeysTest : public MenuTest {
  protected:
    // The screen each time the menu waits for a key press.
    std::vector<std::vector<uint8_t>> screens;
    // Filled together with screens, so the same index in both belongs to the same key press.
    std::vector<std::string> titles;

    void SetUp() override {
        MenuTest::SetUp();
        input::SetKeyboardCapture(false);
        // Releases are skipped, so a tap adds one entry, taken before the menu has acted on that
        // key.
        host.beforeKey = [this](const pc::KeyEvent& event) {
            if (event.released) return;
            screens.push_back(ScreenBytes());
            titles.push_back(HighlightedMenuTitle());
        };
    }
    // Brings the screen into line after a test has changed a setting directly. The full redraw
    // must be requested on the live state before RedrawWell compares it with the shown one.
    static void RedrawWellsInFull() {
        for (int i = 0; i < 2; ++i) {
            engine::RequestRedraw(Slot(i).live, true);
            display::RedrawWell(Slot(i).shown, Slot(i).live);
        }
    }
    // Each cell takes two bytes, character then attribute, with 80 cells to a row. Column 10 of
    // row 14 is cell 13 * 80 + 9 = 1049, so its character is byte 2098 and its attribute byte
    // 2099.
    static std::string RowText(const std::vector<uint8_t>& screen, int x, int y, int length) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += char(screen[size_t(((y - 1) * 80 + x - 1 + i) * 2)]);
        return text;
    }
};

TEST_F(MenuKeysTest, EscapeFromEveryLevelGivesBackTheGameAndHidesTheCursor) {
    // The cursor is made visible first, so that finding it hidden at the end is the menu's doing.
    ui::ShowCursor();
    const std::vector<uint8_t> screen = ScreenBytes();
    const auto slot = SlotFields(Slot(0));
    host.Tap(testsupport::scan::Esc);
    host.Tap(testsupport::scan::Esc);
    OpenMenu(gameLoop, 'H');
    // Two entries for two presses: the first Esc leaves the pull-down and the second the bar, with
    // the title highlighted both times.
    EXPECT_EQ(titles, (std::vector<std::string>{" Help ", " Help "}));
    EXPECT_EQ(ScreenBytes(), screen);
    EXPECT_EQ(SlotFields(Slot(0)), slot);
    EXPECT_TRUE(pc::Video().CursorHidden());
}

TEST_F(MenuKeysTest, AChoiceThatStaysOpensTheMenuAgainShowingItsNewState) {
    // Level, Speed 4 (its digit): the menu comes back at Level with Speed 4 marked.
    host.Type("4");
    // The menu stays open after the speed choice, so a second key is needed to leave it, or
    // OpenMenu would not return.
    host.Tap(key::F10);
    OpenMenu(gameLoop, 'L');
    EXPECT_EQ(engine::gameSettings.startSpeed, 4);
    // The first screen was taken before the digit and the second before F10, so they show the menu
    // before and after the choice.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(titles[1], " Level ");
    // The Level menu: its frame from column 8, the marks in column 10, Speed 0 on row 10.
    EXPECT_EQ(RowText(screens[0], 10, 10, 9), "\xFB Speed 0");
    EXPECT_EQ(RowText(screens[1], 10, 10, 9), "  Speed 0");
    EXPECT_EQ(RowText(screens[1], 10, 14, 9), "\xFB Speed 4");
    EXPECT_EQ(screens[1][size_t(((14 - 1) * 80 + 10 - 1) * 2 + 1)], 0x2F) << "Speed 4 highlighted";
}

TEST_F(MenuKeysTest, AChoiceThatEndsClosesTheMenu) {
    MarkTheGame();
    host.Type("n");
    OpenMenu(gameLoop, 'F');
    EXPECT_TRUE(NewGameStarted());
    // No highlighted cells in row 1 means that the bar is gone; the score label below shows that
    // the game has that row back.
    EXPECT_EQ(HighlightedMenuTitle(), "");
    EXPECT_EQ(TextAt(13, 1, 6), "Score:");
}

TEST_F(MenuKeysTest, TheColourChoiceRepaintsTheWellUnderThePullDownBeforeItIsShownAgain) {
    // The second player's piece enters at the top of the well, under the Options menu.
    engine::gameSettings.colourOn = false;
    // The piece was drawn in colour when the game started, so it has to be redrawn before its
    // cells carry the plain attribute 7.
    RedrawWellsInFull();
    const int x = engine::gameSettings.wellColumn[1] + 1;
    // Collects the attributes of the cells that are not blank in screen row 10, the well's top
    // row, where the new piece enters.
    const auto pieceCells = [&] {
        std::vector<int> attributes;
        for (int dx = 0; dx < 10; ++dx)
            if (CharAt(x + dx, 10) != ' ') attributes.push_back(AttrAt(x + dx, 10));
        return attributes;
    };
    // Without a piece in that row the loop over its attributes would pass without checking
    // anything.
    ASSERT_FALSE(pieceCells().empty());
    for (int attribute : pieceCells()) ASSERT_EQ(attribute, 7);
    host.Type("c");
    host.Tap(key::F10);
    OpenMenu(gameLoop, 'O');
    EXPECT_TRUE(engine::gameSettings.colourOn);
    EXPECT_EQ(TextAt(x, 10, 10).find('\xC4'), std::string::npos) << "no frame left behind";
    for (int attribute : pieceCells()) EXPECT_NE(attribute, 7);
}

}  // namespace
}  // namespace game::testing
