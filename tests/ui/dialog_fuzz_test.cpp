// Whatever keys a player gives a dialog (a window with a line entry and an OK button), it ends
// with its window closed, the screen given back, the keyboard vector and TextAttribute as before,
// and no tone left on.
#include <random>

#include "dialog_fixture.h"
#include "ui/line_editor.h"
#include "ui/ok_button.h"

namespace ui::testing {
namespace {

class DialogFuzzTest : public DialogTest {
  protected:
    // Presses and releases of any key, in any order, at a pace between a quick and a slow
    // typist's (a key coming during a beep or the button's pause is part of it).
    void RandomKeys(uint32_t seed, int count) {
        std::mt19937 random(seed);
        host.keyGap = std::chrono::milliseconds(10 + random() % 190);
        for (int i = 0; i < count; ++i)
            host.keys.push_back(
                {uint8_t(1 + random() % 0x58), random() % 4 == 0, random() % 2 == 0, 0});
        // A player who lets go of everything and presses Enter enough ends any dialog.
        for (uint8_t modifier : {scan::Ctrl, scan::Alt, scan::LeftShift, scan::RightShift}) {
            host.Release(modifier);
            host.Release(modifier, true);
        }
        for (int i = 0; i < 3; ++i) host.Tap(scan::Enter);
    }
};

TEST_F(DialogFuzzTest, AnyKeysLeaveNothingBehind) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        PowerOn(seed % 3 == 0 ? pc::Adapter::Mono : pc::Adapter::Vga);
        FillWithPattern();
        const Screen before = Snapshot();
        const pc::FarPointer keyboardVector = pc::GetInterruptVector(9);
        display::TextAttribute() = 0x70;
        ASSERT_TRUE(OpenWindow(20, 8, 60, 14, 1, {" Name "}));
        RandomKeys(seed, 60);

        display::MoveCursor(2, 2);
        const std::string name = EditLine("Player 1", 13);
        EXPECT_LE(name.size(), 13u);
        OkButton(18, 4);
        EXPECT_EQ(CloseWindow(), 0);

        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(pc::GetInterruptVector(9), keyboardVector);
        EXPECT_EQ(display::TextAttribute(), 0x70);
        Beeps();  // every tone switched off again
    }
}

}  // namespace
}  // namespace ui::testing
