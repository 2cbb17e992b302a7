/*
 * Checks the keyboard help, the about box with the high scores after it, and the exit question by
 * the frames the host records while they run. A test queues its keys, calls the dialog, and then
 * looks for the first frame that shows a known text at a known place. From that frame it reads
 * what the open dialog looked like, since the dialog is gone by then. Afterwards it checks what
 * must be put back: the text attribute, the count of open windows and, for the help and the exit
 * question, the game screen too. Tests that loop over cases empty the recorded frames first, or
 * the search could find a frame of the case before.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "screens/information_screens.h"
#include "screens_fixture.h"

namespace screens::testing {
namespace {

using pc::operator""_cp437;

constexpr uint8_t YKey = pc::MakeCode("Y"), NKey = pc::MakeCode("N");

class InformationScreensTest : public ScreensTest {
  protected:
    // The game screen the dialogs open over: every cell different from its neighbours.
    void SetUp() override {
        ScreensTest::SetUp();
        // The characters run through 90 values from '!' on, one further with each column and 80
        // further with each row, and the attribute changes with the row. Row 1, column 1 gets 33 +
        // 81 = 114, the letter r. A cell put back in the wrong place would therefore differ.
        for (uint8_t row = 1; row <= 25; ++row)
            for (uint8_t column = 1; column <= 80; ++column)
                display::WriteCell(column, row,
                                   {uint8_t('!' + (row * 80 + column) % 90), uint8_t(1 + row)});
    }
    // Leaves out row 25, where the dialogs write their status line. The cells carry their
    // attributes, so a comparison covers colours as well as characters.
    static std::vector<display::Cell> Rows1To24() {
        std::vector<display::Cell> cells;
        for (uint8_t row = 1; row <= 24; ++row)
            for (uint8_t column = 1; column <= 80; ++column)
                cells.push_back(display::ReadCell(column, row));
        return cells;
    }
    // The dialog's attributes are all put back.
    static void ExpectAttributesBack() {
        EXPECT_EQ(display::TextAttribute(), 7);
        // Zero means that every window the dialog opened was also closed.
        EXPECT_EQ(ui::toolkit.openWindowCount, 0);
    }
    // Gives null when no frame shows the text, so each test asserts the pointer before it reads
    // from it. The length of the text must be its number of cells, which is why the arrows are
    // written in code page 437.
    const Frame* FrameShowing(int column, int row, std::string_view text) {
        return FirstFrame(
            [&](const Frame& f) { return f.Text(column, row, int(text.size())) == text; });
    }
};

TEST_F(InformationScreensTest, KeyboardHelpForEachNumberOfPlayers) {
    struct Case {
        // Counts from 0, so 2 means three players.
        uint8_t lastPlayer;
        // The first two are the screen columns of the frame; okColumn counts from it, so the
        // button of the first case starts at 26 + 13 = 39.
        int left, right, okColumn;
        // Screen rows 9 to 17: the interior, from its first column.
        std::array<std::string_view, 9> interior;
    };
    const Case cases[] = {
        {0,
         26,
         55,
         13,
         {"", "Player 1: ←-Move left"_cp437, "          →-Move right"_cp437,
          "        5,8-Rotate block", "          ↓-Drop block"_cp437, "          0-New game  ",
          // The last line is longer than the window and runs on beside the OK button.
          "[ESC]-Quit  F3-Menu 3-Size 9", "-Type       ", ""}},
        {1,
         14,
         67,
         25,
         {"", "Player 2: J-Move Left     Player 1: ←-Move left"_cp437,
          "          L-Move right              →-Move right"_cp437,
          "        I,K-Rotate block          5,8-Rotate block",
          "        M,,-Drop block              ↓-Drop block"_cp437,
          "          N-New game                0-New game  ",
          "[ESC]-Quit  F3-Menu 3,P-Size 9,O-Type", "", ""}},
        {2,
         1,
         80,
         38,
         {"", "Player 3: A-Move left     Player 2: J-Move left     Player 1: ←-Move left"_cp437,
          "          D-Move right              L-Move right              →-Move right"_cp437,
          "        W,S-Rotate block          I,K-Rotate block          5,8-Rotate block",
          "        Z,X-Drop block            M,,-Drop block              ↓-Drop block"_cp437,
          "       CAPS-New game                N-New game                0-New game  ",
          "[ESC]-Quit  F3-Menu 3,P,C-Size 9,O,E-Type", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.lastPlayer) + 1);
        host.frames.clear();
        engine::gameSettings.lastPlayer = c.lastPlayer;
        const auto before = Rows1To24();
        host.Tap(scan::Enter);
        ShowKeyboardHelp();

        // The frame of the dialog as it waited at its OK button.
        const Frame* shown = FrameShowing(c.left + c.okColumn, 16, " OK ");
        ASSERT_NE(shown, nullptr);
        // The columns between the two sides of the frame: 28, 52 and 78 in the three cases. The 28
        // are just filled by the last help line of the first case up to its 9, and the rest wraps
        // to row 16.
        const int width = c.right - c.left - 1;
        const std::string title = " Keyboard Help ";
        // All three windows lie around the middle of the screen, so this gives 34 each time: (26 +
        // 55 - 15) / 2 + 1 for the first.
        const int titleColumn = (c.left + c.right - int(title.size())) / 2 + 1;
        EXPECT_EQ(shown->Text(titleColumn, 8, int(title.size())), title);
        EXPECT_EQ(shown->Attribute(titleColumn, 8), 0x7E);
        // The upper left and lower right corners of a single-line frame in code page 437. They fix
        // rows 8 and 18, with nine rows between them.
        EXPECT_EQ(shown->Character(c.left, 8), 0xDA);
        EXPECT_EQ(shown->Character(c.right, 18), 0xD9);
        for (int i = 0; i < 9; ++i) {
            const int row = 9 + i;
            // On the OK button's rows (the face, then its shadow) only the part left of it.
            const int checked = row >= 16 ? c.okColumn - 1 : width;
            std::string expected(c.interior[i]);
            // Fills up with blanks, so game screen cells left showing behind a short line would
            // fail the test.
            expected.resize(size_t(checked), ' ');
            EXPECT_EQ(shown->Text(c.left + 1, row, checked), expected) << "row " << row;
            EXPECT_EQ(shown->Attribute(c.left + 1, row), 0x70) << "row " << row;
        }
        std::string status = shown->Text(1, 25, 80);
        EXPECT_EQ(status.substr(0, 28), "Press ENTER to continue. . .");

        EXPECT_EQ(Rows1To24(), before) << "the game screen comes back";
        ExpectAttributesBack();
        EXPECT_TRUE(EveryKeyTaken());
    }
}

// Column 34 is where the title starts for any of the three window widths.
TEST_F(InformationScreensTest, KeyboardHelpTitleOnMonochrome) {
    Start(pc::Adapter::Mono);
    host.Tap(scan::Enter);
    ShowKeyboardHelp();
    const Frame* shown = FrameShowing(34, 8, " Keyboard Help ");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Attribute(34, 8), 0x70);
    ExpectAttributesBack();
}

TEST_F(InformationScreensTest, AboutBoxThenTheHighScores) {
    // With 50 rows the status line moves to row 50, where the test looks for it.
    display::SetTextMode(display::Colour80x50);
    engine::gameSettings.screenMode = 1;
    host.Tap(scan::Enter);  // the OK button
    // The table's key, once the button has given the keyboard back.
    host.TapAt(std::chrono::seconds(5), scan::Space);
    ShowAboutBox();

    const Frame* about = FrameShowing(16, 10, "            BLOXEN! version 1.13.102003");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->Text(34, 9, 15), " About BLOXEN! ");
    EXPECT_EQ(about->Attribute(34, 9), 0x7E);
    EXPECT_EQ(about->Attribute(16, 10), 0x70);
    // The interior starts at column 16, so its column 23 is screen column 38.
    EXPECT_EQ(about->Text(16 + 23 - 1, 15, 4), " OK ");
    EXPECT_EQ(about->Text(1, 50, 28), "Press ENTER to continue. . .");
    // Three lines of credits on inner rows 3 to 5, nothing on row 2.
    EXPECT_EQ(about->Text(16, 11, 50), std::string(50, ' '));
    for (int row = 12; row <= 14; ++row)
        EXPECT_NE(about->Text(16, row, 50), std::string(50, ' ')) << "row " << row;

    const Frame* table =
        FirstFrame([](const Frame& f) { return f.Text(35, 1, 12) == " High Score "; });
    ASSERT_NE(table, nullptr);
    EXPECT_GT(IndexOf(table), IndexOf(about));
    // The version line is gone in the table's frame, so the about box was closed before the table
    // came up.
    EXPECT_NE(table->Text(16, 10, 39), "            BLOXEN! version 1.13.102003");
    ExpectAttributesBack();
    EXPECT_TRUE(EveryKeyTaken());
}

TEST_F(InformationScreensTest, ExitConfirmationTakesOnlyYAndN) {
    struct Case {
        std::string_view name;
        // The flag is handed in with this value. N leaves it as it was and does not clear it,
        // which only the cases that start with true can show.
        bool flagBefore;
        std::vector<uint8_t> keys;
        bool flagAfter;
    };
    const Case cases[] = {
        {"Y sets the flag", false, {YKey}, true},
        {"N leaves it clear", false, {NKey}, false},
        {"N leaves it set", true, {NKey}, true},
        {"Escape and Enter do nothing", false, {scan::Esc, scan::Enter, YKey}, true},
        {"Escape does not say no", true, {scan::Esc, NKey}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.frames.clear();
        const auto before = Rows1To24();
        // Escape and Enter come before the deciding key. If one of them closed the dialog, that
        // key would stay in the queue and the last check would fail.
        for (uint8_t key : c.keys) host.Tap(key);
        bool exitRequested = c.flagBefore;
        ConfirmExit(exitRequested);

        EXPECT_EQ(exitRequested, c.flagAfter);
        const Frame* shown = FrameShowing(30, 12, " Are you sure (y/n)?");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Text(34, 11, 14), " Exit BLOXEN! ");
        EXPECT_EQ(shown->Attribute(34, 11), 0x7E);
        EXPECT_EQ(shown->Attribute(30, 12), 0x70);
        EXPECT_EQ(shown->Text(1, 25, 62),
                  "Y-Yes, I want to exit now.  N-No, I still want to play BLOXEN!");
        EXPECT_FALSE(shown->cursorHidden);
        // The question is 20 characters long and starts at column 30, so the cursor waits at
        // column 50.
        EXPECT_EQ(shown->cursor, (std::pair{50, 12}));  // behind the question

        EXPECT_EQ(Rows1To24(), before);
        EXPECT_TRUE(pc::Video().CursorHidden());
        ExpectAttributesBack();
        EXPECT_TRUE(EveryKeyTaken());
    }
}

}  // namespace
}  // namespace screens::testing
