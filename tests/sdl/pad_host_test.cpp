// Game pads in the window host, made up by SDL (virtual joysticks), on the dummy video driver:
// each pad presses and releases its player's keys in the game and a dialog's keys in the dialogs,
// lets go of them when it is unplugged or the window loses the keyboard, and pads plugged in
// later take the players free.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "pc/keyboard_keys.h"
#include "virtual_pad.h"
#include "window_host_fixture.h"

namespace hosts::sdl {
namespace {

using pc::KeyboardUse;
using pc::KeyEvent;
using ::testing::UnorderedElementsAreArray;
using testing::VirtualPad;

namespace key {
using pc::Key;
constexpr pc::KeyCode Left = Key("Left"), Right = Key("Right"), Up = Key("Up"), Down = Key("Down");
constexpr pc::KeyCode Enter = Key("Enter"), Esc = Key("Esc"), F4 = Key("F4"), End = Key("End");
constexpr pc::KeyCode Ins = Key("Ins"), KP5 = Key("KP5"), A = Key("A"), J = Key("J");
constexpr pc::KeyCode K = Key("K"), L = Key("L"), N = Key("N"), W = Key("W"), Y = Key("Y");
}  // namespace key

KeyEvent Down(pc::KeyCode key) {
    return KeyEvent{key.make, key.extended, false, 0};
}
KeyEvent Released(pc::KeyCode key) {
    return KeyEvent{key.make, key.extended, true, 0};
}
using Events = std::vector<KeyEvent>;

struct PadHostTest : testing::WindowHostTest {
    std::vector<std::unique_ptr<VirtualPad>> pads;

    void SetUp() override {
        WindowHostTest::SetUp();
        testing::LetPadsActWithoutFocus();
    }

    // Pads plugged in one after another, each seen by the host before the next.
    void Plug(int count) {
        for (int i = 0; i < count; ++i) {
            pads.push_back(std::make_unique<VirtualPad>());
            ASSERT_TRUE(pads.back()->Plugged()) << SDL_GetError();
            ExpectKeys({});
        }
    }
    // SDL reads each pad at each look, so what pads do between two looks comes in no order of
    // its own, and a control pressed and released between them is not seen.
    void ExpectKeys(const Events& expected) {
        EXPECT_THAT(Take(), UnorderedElementsAreArray(expected));
    }
    void Playing() { host->KeyboardUseChanged(KeyboardUse::Game); }
    void InADialog() { host->KeyboardUseChanged(KeyboardUse::Dialogs); }
    void TearDown() override {
        pads.clear();
        WindowHostTest::TearDown();
    }
};

TEST_F(PadHostTest, EachPadPressesItsOwnPlayersKeys) {
    Open();
    Playing();
    Plug(3);
    for (auto& pad : pads) pad->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Down(key::Left), Down(key::J), Down(key::A)});
    pads[1]->Press(SDL_CONTROLLER_BUTTON_A);
    pads[2]->Press(SDL_CONTROLLER_BUTTON_B);
    pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Released(key::Left), Down(key::K), Down(key::W)});
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_X);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_Y);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_START);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_BACK);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // nothing in the game
    ExpectKeys({Down(key::Down), Down(key::End), Down(key::Ins), Down(key::F4), Down(key::Esc)});
}

TEST_F(PadHostTest, InADialogEveryPadAnswersAsTheKeys) {
    Open();
    InADialog();
    Plug(2);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_A);
    ExpectKeys({Down(key::Right), Down(key::Enter)});
    pads[1]->Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pads[0]->Release(SDL_CONTROLLER_BUTTON_A);
    ExpectKeys({Released(key::Right), Released(key::Enter)});
    pads[1]->Press(SDL_CONTROLLER_BUTTON_B);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ExpectKeys({Down(key::Esc), Down(key::Y), Down(key::N)});
}

// A key goes up as it went down, whoever reads the keyboard by then; a key two controls hold goes
// up with the last of them.
TEST_F(PadHostTest, AKeyGoesUpAsItWentDown) {
    Open();
    Playing();
    Plug(2);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Down(key::J)});
    InADialog();
    pads[1]->Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Released(key::J)});
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Down(key::Left)});
    Playing();
    pads[1]->Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ExpectKeys({Released(key::Left), Down(key::Up)});
    pads[0]->Press(SDL_CONTROLLER_BUTTON_B);  // also Up: turn backward
    ExpectKeys({});
    pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ExpectKeys({});
    pads[0]->Release(SDL_CONTROLLER_BUTTON_B);
    ExpectKeys({Released(key::Up)});
}

TEST_F(PadHostTest, TheStickIsTheDpad) {
    Open();
    Playing();
    Plug(1);
    VirtualPad& pad = *pads[0];
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    ExpectKeys({Down(key::Left)});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -14000);  // still past where it lets go
    ExpectKeys({});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    ExpectKeys({Released(key::Left), Down(key::Down)});
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick and the triggers do nothing
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    ExpectKeys({Released(key::Down)});
}

TEST_F(PadHostTest, APadUnpluggedLetsGoAndAPadPluggedLaterTakesTheFreePlayer) {
    Open();
    Playing();
    Plug(3);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_A);
    ExpectKeys({Down(key::L), Down(key::K)});
    pads[1]->Unplug();
    ExpectKeys({Released(key::L), Released(key::K)});
    Plug(1);  // takes player 2, the lowest free
    pads[3]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ExpectKeys({Down(key::L), Down(key::Right)});
    Plug(1);  // a fourth pad waits without a player...
    pads[4]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({});
    pads[4]->Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({});
    pads[2]->Unplug();  // ...until one goes
    pads[4]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Down(key::A)});
}

TEST_F(PadHostTest, BloxenPadsChoosesTheOrder) {
    setenv("BLOXEN_PADS", "3,1", 1);
    Open();
    Playing();
    Plug(3);
    for (auto& pad : pads) pad->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ExpectKeys({Down(key::A), Down(key::Left)});
}

TEST_F(PadHostTest, ABadOrderIsAClearError) {
    setenv("BLOXEN_PADS", "1,1", 1);
    std::string error;
    EXPECT_EQ(MakeWindowHost(error), nullptr);
    EXPECT_NE(error.find("BLOXEN_PADS"), std::string::npos) << error;
    EXPECT_NE(error.find("\"1,1\""), std::string::npos) << error;
}

TEST_F(PadHostTest, LosingTheKeyboardLetsGoOfThePads) {
    Open();
    Playing();
    Plug(1);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_A);
    ExpectKeys({Down(key::Left), Down(key::KP5)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push({focus});
    ExpectKeys({Released(key::Left), Released(key::KP5)});
    pads[0]->Release(SDL_CONTROLLER_BUTTON_A);  // the real release, later: nothing more
    ExpectKeys({});
}

}  // namespace
}  // namespace hosts::sdl
