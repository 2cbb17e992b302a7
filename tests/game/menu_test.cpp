// The menu's choices, carried out behind a source of choice numbers: which end the menu, which
// keep it open, and what each one changes; the shortcut letter reaches the first pass only.
#include "game_fixture.h"

namespace game::testing {
namespace {

class MenuTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Configure(1, 2);
        StartNewGame(gameLoop);
    }
    // True when the next pass would be a new game's first: fresh counters and no waiting.
    static void MarkTheGame() { Slot(0).counters.score = 1234; }
    static bool NewGameStarted() { return Slot(0).counters.score == 0 && !gameLoop.gameIdle; }
};

struct StayingCase {
    int choice;
    bool stays;
    friend void PrintTo(const StayingCase& c, std::ostream* os) { *os << "choice " << c.choice; }
};

class MenuStayTest : public MenuTest, public ::testing::WithParamInterface<StayingCase> {};

TEST_P(MenuStayTest, EndsOrStays) {
    EXPECT_EQ(CarryOutMenuChoice(gameLoop, GetParam().choice), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Choices, MenuStayTest,
                         ::testing::Values(StayingCase{0, false}, StayingCase{14, false},
                                           StayingCase{34, true}, StayingCase{35, true},
                                           StayingCase{36, true}, StayingCase{37, true},
                                           StayingCase{38, true}, StayingCase{39, false},
                                           StayingCase{270, true}, StayingCase{279, true},
                                           StayingCase{280, true}, StayingCase{287, true},
                                           StayingCase{288, false}, StayingCase{11, false},
                                           StayingCase{21, false}, StayingCase{31, false}));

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
    std::array<uint8_t, 3> modes;  // every player's mode afterwards, from Normal for all
};

class ModeChoiceTest : public MenuTest, public ::testing::WithParamInterface<ModeChoiceCase> {};

TEST_P(ModeChoiceTest, SetsTheModeOfThePlayerItNamesAndStartsANewGame) {
    MarkTheGame();
    CarryOutMenuChoice(gameLoop, GetParam().choice);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine::gameSettings.options[i].mode, GetParam().modes[i]) << "player " << i;
    EXPECT_TRUE(NewGameStarted());
}

INSTANTIATE_TEST_SUITE_P(Choices, ModeChoiceTest,
                         ::testing::Values(ModeChoiceCase{21, {0, 0, 0}},  // index 1: mode 0
                                           ModeChoiceCase{22, {0, 0, 1}},  // index 2: mode 1
                                           ModeChoiceCase{23, {0, 0, 0}},  // no such player
                                           ModeChoiceCase{26, {0, 0, 0}}));

struct PlayersChoiceCase {
    int choice;
    std::vector<int> wellColumns;
};

class PlayersChoiceTest : public MenuTest,
                          public ::testing::WithParamInterface<PlayersChoiceCase> {};

TEST_P(PlayersChoiceTest, SetsThePlayersAndTheirWellsAndStartsANewGame) {
    MarkTheGame();
    CarryOutMenuChoice(gameLoop, GetParam().choice);
    const std::vector<int>& columns = GetParam().wellColumns;
    EXPECT_EQ(engine::gameSettings.lastPlayer, columns.size() - 1);
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(engine::gameSettings.wellColumn[i], columns[i]);
        EXPECT_EQ(TextAt(columns[i], 1, 6), "Score:");
    }
    EXPECT_TRUE(NewGameStarted());
}

INSTANTIATE_TEST_SUITE_P(Choices, PlayersChoiceTest,
                         ::testing::Values(PlayersChoiceCase{31, {30}},
                                           PlayersChoiceCase{32, {47, 13}},
                                           PlayersChoiceCase{33, {56, 30, 4}}));

TEST_F(MenuTest, TheOpponentRowsChoiceSwitchesTheOptionOnForEveryPlayer) {
    for (auto& options : engine::gameSettings.options) options.increaseOpponentLines = false;
    CarryOutMenuChoice(gameLoop, 34);
    for (const auto& options : engine::gameSettings.options)
        EXPECT_TRUE(options.increaseOpponentLines);
    CarryOutMenuChoice(gameLoop, 34);
    for (const auto& options : engine::gameSettings.options)
        EXPECT_TRUE(options.increaseOpponentLines);
}

TEST_F(MenuTest, TheNextPieceChoiceUpdatesEveryPlayersBox) {
    // Switched off, the rows from eight columns right of the well's column are blanked.
    auto blankedRowsBlank = [](int player) {
        const int x = engine::gameSettings.wellColumn[player] + 8;
        bool blank = true;
        for (int y = 4; y <= 8; ++y) blank = blank && TextAt(x, y, 12) == Blanks(12);
        return blank;
    };
    auto boxDrawn = [](int player) {
        const int x = engine::gameSettings.wellColumn[player] + 5;
        return TextAt(x, 5, 10) + TextAt(x, 6, 10) + TextAt(x, 7, 10) != Blanks(30);
    };
    CarryOutMenuChoice(gameLoop, 35);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(engine::gameSettings.options[i].showNext);
        EXPECT_TRUE(blankedRowsBlank(i)) << "player " << i;
    }
    for (int i = 0; i < 2; ++i) display::DrawNextPiece(engine::NoPiece, uint8_t(i));  // empty boxes
    CarryOutMenuChoice(gameLoop, 35);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(engine::gameSettings.options[i].showNext);
        EXPECT_TRUE(boxDrawn(i)) << "player " << i;
    }
}

class RepaintChoiceTest : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(RepaintChoiceTest, RepaintsEveryWellAndNextPiece) {
    engine::gameSettings.colourOn = false;
    // Marks over a well cell and the next-piece box, which only a repaint puts right.
    for (int i = 0; i < 2; ++i) {
        const int w = engine::gameSettings.wellColumn[i];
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

INSTANTIATE_TEST_SUITE_P(Choices, RepaintChoiceTest, ::testing::Values(37, 38));

// Hands out the numbers of `choices` one per pass, recording the letter each pass got.
std::vector<int> choices;
std::vector<int> lettersSeen;
int NextChoice(uint8_t letter) {
    lettersSeen.push_back(letter);
    if (choices.empty()) return 0;
    const int choice = choices.front();
    choices.erase(choices.begin());
    return choice;
}

TEST_F(MenuTest, TheShortcutLetterReachesTheFirstPassOnly) {
    choices = {36, 280, 36};
    lettersSeen.clear();
    menuChoiceSource = NextChoice;
    OpenMenu(gameLoop, 'F');
    EXPECT_EQ(lettersSeen, (std::vector<int>{'F', 0, 0, 0}));
    EXPECT_TRUE(pc::Video().CursorHidden());
}

TEST_F(MenuTest, WithoutAChoiceTheMenuChangesNothingButTheCursor) {
    ui::ShowCursor();
    const std::vector<uint8_t> screen = ScreenBytes();
    const auto slot = SlotFields(Slot(0));
    OpenMenu(gameLoop, 0);
    EXPECT_EQ(ScreenBytes(), screen);
    EXPECT_EQ(SlotFields(Slot(0)), slot);
    EXPECT_TRUE(pc::Video().CursorHidden());
}

}  // namespace
}  // namespace game::testing
