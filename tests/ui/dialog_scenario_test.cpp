// Two dialogs as the game uses them, over a game screen, watched as the player sees them: a name
// entry with the line editor, then an information window with the OK button. Each leaves the
// screen under it and the text attribute exactly as it found them.
#include <optional>

#include "dialog_fixture.h"
#include "pc/cp437.h"
#include "ui/dialog.h"
#include "ui/line_editor.h"
#include "ui/ok_button.h"

namespace ui::testing {
namespace {

class DialogScenarioTest : public DialogTest {
  protected:
    // Row y from column x1 to x2 as the characters it shows.
    static std::string Row(int y, int x1, int x2) {
        // Both ends are included: columns 20 to 60 give 41 characters.
        return pc::Cp437ToUtf8(TextAt(x1, y, x2 - x1 + 1));
    }
    // Hides the fixture's Rows() without arguments within this class; Snapshot and FillWithPattern
    // still use that one.
    static std::vector<std::string> Rows(int y1, int y2, int x1, int x2) {
        std::vector<std::string> rows;
        for (int y = y1; y <= y2; ++y) rows.push_back(Row(y, x1, x2));
        return rows;
    }
    static constexpr DialogLook Look(std::string_view title) { return {title, 0x7E, 0x70}; }
};

TEST_F(DialogScenarioTest, NameEntryThenInformationWindow) {
    FillWithPattern();
    const Screen gameScreen = Snapshot();
    const pc::FarPointer keyboardVector = pc::GetInterruptVector(9);
    // Differs from the 0x70 in force while a dialog is open, so an attribute not given back would
    // show.
    display::TextAttribute() = 0x1F;

    // Optional, so that reset() closes the window at a chosen point and emplace() can then open
    // the second one.
    std::optional<Dialog> dialog;
    dialog.emplace(20, 8, 60, 12, Look(" New high score "));
    display::WriteText("Your name: ");
    std::vector<std::string> whileTyping, beforeEnter;
    // The first key event finds the default name still shown, and later events leave that copy
    // alone because it is no longer empty. The press of Enter finds the finished name.
    host.beforeKey = [&](const pc::KeyEvent& key) {
        if (whileTyping.empty()) whileTyping = Rows(8, 12, 20, 60);
        if (key.scanCode == scan::Enter && !key.released) beforeEnter = Rows(8, 12, 20, 60);
    };
    host.Type("Ann\n");
    // The first character typed replaces the default instead of adding to it, so the result is not
    // "Player 1Ann".
    EXPECT_EQ(EditLine("Player 1", 13), "Ann");
    // The hook holds the local vectors by reference, and host outlives them.
    host.beforeKey = nullptr;
    EXPECT_EQ(whileTyping, (std::vector<std::string>{
                               "┌──────────── New high score ───────────┐",
                               "│Your name: Player 1                    │",
                               "│                                       │",
                               "│                                       │",
                               "└───────────────────────────────────────┘",
                           }));
    EXPECT_EQ(beforeEnter, (std::vector<std::string>{
                               "┌──────────── New high score ───────────┐",
                               "│Your name: Ann                         │",
                               "│                                       │",
                               "│                                       │",
                               "└───────────────────────────────────────┘",
                           }));
    dialog.reset();
    EXPECT_EQ(Snapshot(), gameScreen);
    EXPECT_EQ(display::TextAttribute(), 0x1F);

    // With keyGap at 100 ms the release falls due within these 200 ms, so only Space is queued for
    // the second dialog.
    display::DelayMs(200);  // Enter's release comes after the editor has returned
    EXPECT_TRUE(host.keys.empty());

    dialog.emplace(25, 8, 55, 14, Look(" About "));
    display::WriteText("A falling-block game");
    std::vector<std::string> beforePress, whilePressed;
    // Each picture is taken before its event is handled: the press finds the button still raised,
    // and the release finds it held down.
    host.beforeKey = [&](const pc::KeyEvent& key) {
        (key.released ? whilePressed : beforePress) = Rows(8, 14, 25, 55);
    };
    host.Tap(scan::Space);
    // Row 4 of the window is screen row 12, the fifth string below. Raised, the letters stand in
    // window columns 14 and 15; pressed, they move one column right and cover the shadow's place.
    OkButton(13, 4);
    host.beforeKey = nullptr;
    const std::vector<std::string> raised = {
        "┌─────────── About ───────────┐", "│A falling-block game         │",
        "│                             │", "│                             │",
        "│             OK ▄            │", "│             ▀▀▀▀            │",
        "└─────────────────────────────┘",
    };
    EXPECT_EQ(beforePress, raised);
    EXPECT_EQ(whilePressed, (std::vector<std::string>{
                                "┌─────────── About ───────────┐",
                                "│A falling-block game         │",
                                "│                             │",
                                "│                             │",
                                "│              OK             │",
                                "│                             │",
                                "└─────────────────────────────┘",
                            }));
    // Once let go, the button is drawn raised again, and the window stays open until the dialog is
    // reset.
    EXPECT_EQ(Rows(8, 14, 25, 55), raised);
    // Compared with the vector read before the first dialog, so this covers both the editor and
    // the button.
    EXPECT_EQ(pc::GetInterruptVector(9), keyboardVector);
    EXPECT_EQ(display::TextAttribute(), 0x70);
    dialog.reset();
    EXPECT_EQ(toolkit.openWindowCount, 0);
    EXPECT_EQ(Snapshot(), gameScreen);
    EXPECT_EQ(display::TextAttribute(), 0x1F);
    EXPECT_EQ(Beeps(), 0);
}

}  // namespace
}  // namespace ui::testing
