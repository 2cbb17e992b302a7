/*
 * Drives the setup questionnaire with key presses queued in advance, then checks the settings, the
 * final screen and the recorded frames. The keys go in before RunSetupQuestionnaire because the
 * call returns only once its questions are answered; what stood on the screen midway is looked up
 * afterwards in host.frames. The keys follow the order of the questions: screen size, speed and
 * number of players, then for each player start rows, mode, size and two yes/no answers. Tests
 * that loop over cases power on a new machine for each, so that no settings, keys or frames carry
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/setup_questionnaire.h"
#include "screens_fixture.h"

namespace screens::testing {
namespace {

// 52 characters long, the length that the frame checks read back from a header row.
constexpr std::string_view Rule = "====================================================";
constexpr char Esc = '\x1B';

class QuestionnaireTest : public ScreensTest {
  protected:
    // As start-up leaves the screen for the first run.
    void SetUp() override {
        // The base class powers on the machine and starts the console, so it has to run before the
        // text mode is set.
        ScreensTest::SetUp();
        display::SetTextMode(display::Colour80x50);
        display::ClearWindow();
    }

    // Types the answers: '\n' is Enter and Esc the Escape key.
    void Answer(std::string_view keys) {
        // Escape goes in as a key tap of its own, the rest as typed characters. The yes/no
        // questions take a single key, so their answers have no '\n' after them.
        for (const char c : keys) {
            if (c == Esc) {
                host.Tap(scan::Esc);
            } else {
                host.Type(std::string(1, c));
            }
        }
    }

    // Every player's five answers at their defaults.
    static std::string DefaultPlayer() { return std::string("\n\n\n") + Esc + Esc; }
};

// The first three Enters answer the screen size, the speed and the number of players;
// DefaultPlayer answers the other five questions.
TEST_F(QuestionnaireTest, DefaultsAtEveryQuestion) {
    Answer("\n\n\n" + DefaultPlayer());
    RunSetupQuestionnaire();

    const auto& s = engine::gameSettings;
    EXPECT_EQ(s.screenMode, 1);
    EXPECT_EQ(s.cellWidth, 1);
    EXPECT_EQ(s.maxWellHeight, 30);
    EXPECT_EQ(display::ScreenRows(), 50);
    EXPECT_EQ(s.startSpeed, 0);
    EXPECT_EQ(s.lastPlayer, 0);
    EXPECT_EQ(s.options[0].startRows, 0);
    EXPECT_EQ(s.options[0].mode, engine::Normal);
    EXPECT_EQ(s.options[0].wellHeight, 20);
    EXPECT_TRUE(s.options[0].increaseOpponentLines);
    EXPECT_TRUE(s.options[0].showNext);
    EXPECT_TRUE(s.colourOn);
    EXPECT_EQ(s.wellColumn[0], 30);
    EXPECT_TRUE(pc::Video().CursorHidden());
    // A key left over here would mean that one of the questions was never asked.
    EXPECT_TRUE(EveryKeyTaken());

    const std::vector<std::string_view> expected = {
        "Input start speeds(0..9)? Default=0 ->",
        "",
        "Input number playerd(1..3)? Default=1 ->",
        "",
        Rule,
        "Player 1",
        Rule,
        "Input start rows(0..15)? Default=0 ->",
        "",
        "Input start mode(1..9)? Default=1 ->",
        "",
        "Input size(1..5)? Default=1 ->",
        "",
        "Increase opponent lines(Y/n)? Default=Y ->",
        "Yes, I do.",
        "Show next pieces(Y/n)? Default=Y ->",
        "Yes, I do.",
    };
    // Entry i belongs to row i + 1, as rows count from 1. The speed question stands on row 1,
    // where the screen size was asked before it, so that first question must be gone by now.
    for (size_t i = 0; i < expected.size(); ++i) {
        const int row = int(i + 1);
        EXPECT_EQ(RowText(row), expected[i]) << "row " << row;
        // The speed and the number of players in light grey, player 1's block in light magenta.
        if (!expected[i].empty()) {
            EXPECT_EQ(AttributeAt(1, row), row <= 4 ? 0x07 : 0x0D) << "row " << row;
        }
    }
    // Rows 18 to 49 stay blank; row 50 is left out because it holds the hint.
    for (int row = int(expected.size()) + 1; row < 50; ++row) EXPECT_EQ(RowText(row), "");
    // The two yes/no questions bring no hint of their own, so the one for the size is still there
    // at the end.
    EXPECT_EQ(RowText(50), "Y-dimension 1-Very Short 2-Short 3-Normal 4-Long 5-Very Long");
    // Column 80 lies beyond the end of the hint, so this shows that the bar is coloured over the
    // full width.
    EXPECT_EQ(AttributeAt(80, 50), 0x70);
    // The player's block was written in 0x0D; the colour has to be back at light grey for whatever
    // is written next.
    EXPECT_EQ(display::TextAttribute(), 0x07);
}

TEST_F(QuestionnaireTest, EachQuestionShowsItsHintWhileItWaits) {
    Answer("\n\n\n" + DefaultPlayer());
    RunSetupQuestionnaire();

    struct Case {
        std::string_view prompt, hint;
    };
    // The last case expects the hint of the size question, which stays up while the opponent lines
    // are asked about.
    const Case cases[] = {
        {"Input start speeds(0..9)? Default=0 ->", "Speed 0-Slowest 9-Fastest"},
        {"Input number playerd(1..3)? Default=1 ->",
         "Player 1-one players 2-two players 3- three players"},
        {"Input start rows(0..15)? Default=0 ->", "Start row 0-None 15-15 lines"},
        {"Input start mode(1..9)? Default=1 ->",
         "Mode 1-7 Normal 2-Funny 3-Mediam 4-Hard 5-Expert 6-Super 7-N-Kid 8-S-Kid 9-Kid"},
        {"Input size(1..5)? Default=1 ->",
         "Y-dimension 1-Very Short 2-Short 3-Normal 4-Long 5-Very Long"},
        {"Increase opponent lines(Y/n)? Default=Y ->",
         "Y-dimension 1-Very Short 2-Short 3-Normal 4-Long 5-Very Long"},
    };
    for (const Case& c : cases) {
        // The first frame with the prompt must already carry its hint, so a hint written only
        // after the wait has begun would fail.
        const Frame* asked = FirstFrame([&](const Frame& f) {
            // The bottom row is left out of the search, as it holds the hint and no prompt.
            for (int row = 1; row < f.rows; ++row)
                if (f.Text(1, row, int(c.prompt.size())) == c.prompt) return true;
            return false;
        });
        ASSERT_NE(asked, nullptr) << c.prompt;
        std::string status = asked->Text(1, 50, 80);
        // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole
        // string is erased and compares as empty.
        status.erase(status.find_last_not_of(' ') + 1);
        EXPECT_EQ(status, c.hint) << c.prompt;
    }
}

// Screen mode 2 halves the rows to 25, doubles the cell width and lowers the tallest well from 30
// to 20, which is why the hint ends at size 3.
TEST_F(QuestionnaireTest, FirstRunAsksTheScreenSize) {
    Answer("2\n\n\n" + DefaultPlayer());
    RunSetupQuestionnaire();

    const Frame* asked = FirstFrame([](const Frame& f) {
        return f.Text(1, 1, 41) == "Input screen mode 1(50x80) or 2-(25x80)->";
    });
    ASSERT_NE(asked, nullptr);
    const auto& s = engine::gameSettings;
    EXPECT_EQ(s.screenMode, 2);
    EXPECT_EQ(s.cellWidth, 2);
    EXPECT_EQ(s.maxWellHeight, 20);
    EXPECT_EQ(display::ScreenRows(), 25);
    // Asks the emulated adapter as well, so that the mode is known to have changed in the machine
    // and not just in the display code.
    EXPECT_EQ(pc::Video().rows, 25);
    // On 25 rows the player's block starts on row 5.
    EXPECT_EQ(RowText(5), Rule);
    EXPECT_EQ(RowText(6), "Player 1");
    EXPECT_EQ(RowText(25), "Y-dimension 1-Very Short 2-Short 3-Normal");
}

TEST_F(QuestionnaireTest, RepeatedRunSkipsTheScreenSize) {
    // A screen mode already in the settings marks a repeated run. The answers below therefore
    // start with the speed.
    engine::gameSettings.screenMode = 2;
    display::SetTextMode(display::Colour80x25);
    Answer("\n\n" + DefaultPlayer());
    RunSetupQuestionnaire();

    EXPECT_EQ(RowText(1), "Input start speeds(0..9)? Default=0 ->");
    EXPECT_EQ(engine::gameSettings.screenMode, 2);
    EXPECT_EQ(display::ScreenRows(), 25);
    // Looks through all frames, since a question shown briefly and then cleared would leave no
    // trace on the final screen.
    for (const Frame& f : host.frames) ASSERT_NE(f.Text(1, 1, 17), "Input screen mode");
    EXPECT_TRUE(EveryKeyTaken());
}

TEST_F(QuestionnaireTest, ThreePlayersGetABlockEachInTheirColours) {
    struct Case {
        std::string_view screenAnswer;
        int firstHeaderRow[3];  // on 25 rows every block is written over the one before
    };
    // A block takes 13 rows: three for the header and two for each of five questions. On 50 rows
    // the headers therefore start at 5, 5 + 13 = 18 and 18 + 13 = 31.
    const Case cases[] = {{"1", {5, 18, 31}}, {"2", {5, 5, 5}}};
    for (const Case& c : cases) {
        Start(pc::Adapter::Vga);
        display::SetTextMode(display::Colour80x50);
        Answer(std::string(c.screenAnswer) + "\n\n3\n" + DefaultPlayer() + DefaultPlayer() +
               DefaultPlayer());
        RunSetupQuestionnaire();

        EXPECT_EQ(engine::gameSettings.lastPlayer, 2);
        // Player 1 has the rightmost well. The outer brackets keep the commas of the initialiser
        // from splitting the macro's arguments.
        EXPECT_EQ(engine::gameSettings.wellColumn, (std::array<uint8_t, 3>{56, 30, 4}));
        // Each search starts at the frame where the previous player was found, so the blocks have
        // to appear in the order of the players.
        size_t from = 0;
        for (int player = 0; player < 3; ++player) {
            const int row = c.firstHeaderRow[player];
            const std::string name = "Player " + std::to_string(player + 1);
            const Frame* shown =
                FirstFrame([&](const Frame& f) { return f.Text(1, row + 1, 8) == name; }, from);
            ASSERT_NE(shown, nullptr) << name;
            from = IndexOf(shown);
            // The three header rows share one colour: 13 for player 1, 14 for player 2 and 15 for
            // player 3.
            for (int line = 0; line < 3; ++line)
                EXPECT_EQ(shown->Attribute(1, row + line), 13 + player) << name;
            EXPECT_EQ(shown->Text(1, row, 52), Rule);
            EXPECT_EQ(shown->Text(1, row + 2, 52), Rule);
        }
        EXPECT_EQ(display::TextAttribute(), 0x07) << c.screenAnswer;
        EXPECT_TRUE(EveryKeyTaken());
    }
}

TEST_F(QuestionnaireTest, WrongAnswersAreAskedAgainInPlace) {
    // A number out of range, such as 300 or -1, needs a second answer. "abc", "5x" and "5 " count
    // as 0, which is a valid speed, so their cases hold no second one.
    struct Case {
        std::string_view name, screenAnswer, speedKeys, sizeKeys;
        int speed, height;
        std::string_view speedRow, sizeRow;  // what the answer rows show afterwards
    };
    // The answer rows: the speed's is row 2, the size's row 13 on either screen.
    const Case cases[] = {
        {"speed beyond 9", "1", "300\n5\n", "\n", 5, 20, "500", ""},
        {"negative speed", "1", "-1\n\n", "\n", 0, 20, "-1", ""},
        {"size 6 on 50 rows", "1", "\n", "6\n5\n", 0, 30, "", "5"},
        {"size 4 on 25 rows", "2", "\n", "4\n2\n", 0, 10, "", "2"},
        {"size 5 on 25 rows", "2", "\n", "5\n3\n", 0, 20, "", "3"},
        {"letters", "1", "abc\n", "\n", 0, 20, "abc", ""},
        {"a number and a letter", "1", "5x\n", "\n", 0, 20, "5x", ""},
        {"a trailing blank", "1", "5 \n", "\n", 0, 20, "5", ""},
        {"hexadecimal", "1", "$9\n", "$1\n", 9, 5, "$9", "$1"},
    };
    for (const Case& c : cases) {
        Start(pc::Adapter::Vga);
        display::SetTextMode(display::Colour80x50);
        // The three Enters between the speed and the size answer the number of players, the start
        // rows and the mode.
        Answer(std::string(c.screenAnswer) + "\n" + std::string(c.speedKeys) + "\n\n\n" +
               std::string(c.sizeKeys) + Esc + Esc);
        RunSetupQuestionnaire();

        constexpr int sizeRow = 13;
        EXPECT_EQ(engine::gameSettings.startSpeed, c.speed) << c.name;
        EXPECT_EQ(engine::gameSettings.options[0].wellHeight, c.height) << c.name;
        // A new answer is typed over the old one without clearing it: 5 typed over "300" leaves
        // "500", although the speed taken is 5.
        EXPECT_EQ(RowText(2), c.speedRow) << c.name;
        // The next question still stands on row 3, so asking again has not moved the rows below.
        EXPECT_EQ(RowText(3), "Input number playerd(1..3)? Default=1 ->") << c.name;
        EXPECT_EQ(RowText(sizeRow), c.sizeRow) << c.name;
        EXPECT_EQ(RowText(sizeRow + 1), "Increase opponent lines(Y/n)? Default=Y ->") << c.name;
        EXPECT_TRUE(EveryKeyTaken()) << c.name;
    }
}

TEST_F(QuestionnaireTest, AnswersReachEveryField) {
    // Escape is turned into a string first, because adding a char to a literal would move a
    // pointer instead of joining text.
    Answer(
        "1\n7\n2\n"
        "4\n3\n4\nn" +
        std::string(1, Esc) + "15\n9\n2\ny" + "n");
    RunSetupQuestionnaire();

    const auto& s = engine::gameSettings;
    EXPECT_EQ(s.startSpeed, 7);
    EXPECT_EQ(s.lastPlayer, 1);
    EXPECT_EQ(s.wellColumn[0], 47);
    EXPECT_EQ(s.wellColumn[1], 13);
    // The fields are not in the order of the questions: the well height, asked third, comes after
    // the opponent lines.
    const engine::PlayerOptions first{4, engine::Medium, false, 25, true};
    // Start rows were answered with 15, but size 2 gives a well of 10 rows, which leaves room for
    // 10 - 5 = 5.
    const engine::PlayerOptions second{5, engine::Kid, true, 10, false};
    for (const auto& [got, want] : {std::pair{s.options[0], first}, {s.options[1], second}}) {
        EXPECT_EQ(got.startRows, want.startRows);
        EXPECT_EQ(got.mode, want.mode);
        EXPECT_EQ(got.increaseOpponentLines, want.increaseOpponentLines);
        EXPECT_EQ(got.wellHeight, want.wellHeight);
        EXPECT_EQ(got.showNext, want.showNext);
    }
}

TEST_F(QuestionnaireTest, StartRowsLeaveFiveRowsFree) {
    struct Case {
        std::string_view size;
        int startRowsAnswer, startRows;
    };
    // The limit is the well height less 5: size 1 gives 5 - 5 = 0, size 2 gives 10 - 5 = 5, and
    // from size 3 on the full 15 fit. An empty size means a height of 20, as size 3 does.
    const Case cases[] = {{"1", 15, 0},  {"2", 15, 5},  {"2", 5, 5},   {"2", 3, 3},
                          {"3", 15, 15}, {"4", 15, 15}, {"5", 15, 15}, {"", 15, 15}};
    for (const Case& c : cases) {
        Start(pc::Adapter::Vga);
        display::SetTextMode(display::Colour80x50);
        // The start rows are answered before the size, so the limit can only be applied once both
        // are known.
        Answer("1\n\n\n" + std::to_string(c.startRowsAnswer) + "\n\n" + std::string(c.size) + "\n" +
               Esc + Esc);
        RunSetupQuestionnaire();
        EXPECT_EQ(engine::gameSettings.options[0].startRows, c.startRows) << "size " << c.size;
    }
}

TEST_F(QuestionnaireTest, YesNoQuestionsTakeOnlyYNAndEscape) {
    // Shift+F6 comes as 0 and the code of 'Y': read whole, it is no answer.
    struct Case {
        std::string_view name;
        std::vector<pc::KeyEvent> keys;
        bool opponentLines, showNext;
    };
    // The second field marks an extended scan code, the third a release.
    const pc::KeyEvent shiftDown{scan::LeftShift, false, false, 0};
    const pc::KeyEvent shiftUp{scan::LeftShift, false, true, 0};
    const pc::KeyEvent f6Down{0x40, false, false, 0}, f6Up{0x40, false, true, 0};
    auto tap = [](uint8_t code) {
        return std::vector<pc::KeyEvent>{{code, false, false, 0}, {code, false, true, 0}};
    };
    auto join = [](std::initializer_list<std::vector<pc::KeyEvent>> parts) {
        std::vector<pc::KeyEvent> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    using testsupport::scan::MakeCode;
    // These are tapped without Shift, so the letters arrive in lower case.
    constexpr uint8_t YKey = MakeCode("Y"), NKey = MakeCode("N"), AKey = MakeCode("A");
    // In the cases with ignored keys both answers are no. If an ignored key were taken as yes, or
    // used up a question, the expected values would no longer match.
    const Case cases[] = {
        {"lower case y and n", join({tap(YKey), tap(NKey)}), true, false},
        {"lower case n and y", join({tap(NKey), tap(YKey)}), false, true},
        {"Escape means yes", join({tap(scan::Esc), tap(scan::Esc)}), true, true},
        {"Enter and other letters are not taken",
         join({tap(scan::Enter), tap(AKey), tap(NKey), tap(scan::Enter), tap(NKey)}), false, false},
        {"an extended key is not taken",
         join({{shiftDown, f6Down, f6Up, shiftUp},
               tap(NKey),
               {{0x48, true, false, 0}, {0x48, true, true, 0}},
               tap(NKey)}),
         false, false},
    };
    for (const Case& c : cases) {
        Start(pc::Adapter::Vga);
        display::SetTextMode(display::Colour80x50);
        // Answers the six questions before the first yes/no one: screen size, speed, players,
        // start rows, mode and size.
        Answer("1\n\n\n\n\n\n");
        // Added as raw events, as Answer has no way to send Shift with a function key or an
        // extended code.
        host.keys.insert(host.keys.end(), c.keys.begin(), c.keys.end());
        RunSetupQuestionnaire();

        const auto& options = engine::gameSettings.options[0];
        EXPECT_EQ(options.increaseOpponentLines, c.opponentLines) << c.name;
        EXPECT_EQ(options.showNext, c.showNext) << c.name;
        // The answer is spelled out on the row below its question, 15 for the opponent lines and
        // 17 for the next pieces.
        EXPECT_EQ(RowText(15), c.opponentLines ? "Yes, I do." : "No, I don't") << c.name;
        EXPECT_EQ(RowText(17), c.showNext ? "Yes, I do." : "No, I don't") << c.name;
        EXPECT_TRUE(EveryKeyTaken()) << c.name;
    }
}

}  // namespace
}  // namespace screens::testing
