// The whole program on a machine just switched on: the players leave at the first game screen,
// and the machine is put back as it was found, with the closing lines on a plain 80x25 screen.
#include "game/program.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

class RunProgramTest : public GameTest {
  protected:
    pc::FarPointer biosKeyboard, biosTick;

    void SetUp() override {
        GameTest::SetUp();
        // A machine as it comes on: nothing of the program has started yet.
        pc::PowerOn(host);
        display::console = {};
        input::keyboardDriver = {};
        engine::gameSettings = {};
        program = {};
        scores::playerNames = {};
        biosKeyboard = pc::GetInterruptVector(0x09);
        biosTick = pc::GetInterruptVector(0x1C);
    }
};

TEST_F(RunProgramTest, LeavingAtTheFirstGameScreenPutsTheMachineBack) {
    RestLater(3s);
    TapLater({key::Enter});  // ends the title's wait
    RestLater(2s);
    // Every default of the questionnaire: Enter for the numbers, Escape for yes and no.
    TapLater({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter}, 300ms);
    TapLater({key::Esc, key::Esc}, 300ms);
    TapLater({key::Enter, key::Enter}, 300ms);  // the about box and the table after it
    TapLater({key::Esc, key::Y}, 300ms);

    EXPECT_EQ(ProgramEntry(), 0);
    EXPECT_TRUE(host.EveryPressHandedOut()) << "not every key was taken";
    EXPECT_EQ(pc::GetInterruptVector(0x09), biosKeyboard);
    EXPECT_EQ(pc::GetInterruptVector(0x1C), biosTick);
    EXPECT_EQ(scores::playerNames, (std::array<std::string, 3>{"Player 1", "", ""}));

    ASSERT_EQ(Rows(), 25);
    EXPECT_EQ(TextAt(1, 1, 28), "BLOXEN! version 1.13.102003 ");
    EXPECT_EQ(AttrAt(1, 1), 7);
    EXPECT_FALSE(pc::Video().CursorHidden());
    for (int y = 6; y <= 25; ++y) EXPECT_EQ(TextAt(1, y, 80), Blanks(80)) << "row " << y;
}

}  // namespace
}  // namespace game::testing
