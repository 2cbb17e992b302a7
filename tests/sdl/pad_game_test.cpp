// Game pads playing the game itself: the window host on SDL's dummy video driver, pads that SDL
// makes up (virtual joysticks), the game loop running in real time. A pad's D-pad held moves its
// own player's piece and repeats as a held key does, buttons turn, an unplugged pad stops, a pad
// plugged in mid-game takes the free player, and the dialogs answer to the pads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "hosts/sdl/window_host.h"
#include "screens/information_screens.h"
#include "screens/setup_questionnaire.h"
#include "sdl_environment.h"
#include "virtual_pad.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;
using hosts::sdl::testing::VirtualPad;

// The window host with a hand in its waits: each step the test plans runs inside the program's
// next wait once its condition holds (a question on the screen, say), so that a pad can answer a
// dialog the program is in. A test that waits longer than `timeLimit` for a step or a key fails
// and ends the program.
class SteppedHost : public pc::Host {
  public:
    struct Step {
        std::function<bool()> due;
        std::function<void()> act;
    };
    pc::Host* inner = nullptr;
    std::deque<Step> steps;
    pc::HostTime timeLimit{};

    pc::MachineConfig Configuration() override { return inner->Configuration(); }
    pc::HostTime Now() override { return inner->Now(); }
    void Present(const pc::VideoState& video) override { inner->Present(video); }
    void Tone(unsigned hertz) override { inner->Tone(hertz); }
    void KeyboardUseChanged(pc::KeyboardUse use) override { inner->KeyboardUseChanged(use); }
    std::optional<int> QuitRequested() override {
        return timedOut_ ? std::optional<int>(1) : inner->QuitRequested();
    }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        // One step a wait, so that SDL sees each before the next.
        if (!steps.empty() && steps.front().due()) {
            steps.front().act();
            steps.pop_front();
        }
        if (Now() > timeLimit && !timedOut_) {
            ADD_FAILURE() << steps.size() << " steps never came due; the last row: " << LastRow();
            timedOut_ = true;
        }
        if (steps.empty() && !timedOut_) return inner->WaitKeyEvent(until);
        // Back soon to see whether the next step is due, or to give up.
        return inner->WaitKeyEvent(std::min(until, Now() + 5ms));
    }

  private:
    static std::string LastRow() {
        std::string row;
        for (int x = 0; x < 80; ++x) row += char(pc::Video().Character(x, pc::Video().rows - 1));
        return row;
    }
    bool timedOut_ = false;
};

class PadGameTest : public GameTest {
  protected:
    std::unique_ptr<pc::Host> window;
    SteppedHost stepped;
    std::vector<std::unique_ptr<VirtualPad>> pads;

    pc::Host& MachineHost() override { return stepped; }

    void SetUp() override {
        hosts::sdl::testing::UseDummyVideo();
        hosts::sdl::testing::UseDummyAudio();
        hosts::sdl::testing::LetPadsActWithoutFocus();
        std::string error;
        window = hosts::sdl::MakeWindowHost(error);
        ASSERT_TRUE(window) << error;
        stepped.inner = window.get();
        stepped.timeLimit = window->Now() + 20s;
        GameTest::SetUp();
        Configure(1, 3);
        StartNewGame(gameLoop);
        for (int player = 0; player < 3; ++player) PlacePiece(Slot(player).live, 3, 4, 2);
    }
    void TearDown() override {
        pads.clear();
        GameTest::TearDown();
        if (window) window->Finish(0);
    }

    // Pads plugged in, each opened by the host before the next (a button pressed before would
    // be held already when it opens, which is no press).
    void Plug(int count) {
        for (int i = 0; i < count; ++i) {
            pads.push_back(std::make_unique<VirtualPad>());
            ASSERT_TRUE(pads.back()->Plugged()) << SDL_GetError();
            for (int polls = 0; !SDL_GameControllerFromInstanceID(pads.back()->Id()); ++polls) {
                ASSERT_LT(polls, 100) << "the host did not open the pad";
                pc::Poll();
            }
        }
    }
    static int X(int player) { return Slot(player).live.pieceX; }

    // A step for the program's next wait once `due` holds: a pad's button going down or up.
    void Step(std::function<bool()> due, std::function<void()> act) {
        stepped.steps.push_back({std::move(due), std::move(act)});
    }
    std::function<void()> Press(int pad, SDL_GameControllerButton button) {
        return [this, pad, button] { pads[size_t(pad)]->Press(button); };
    }
    std::function<void()> Release(int pad, SDL_GameControllerButton button) {
        return [this, pad, button] { pads[size_t(pad)]->Release(button); };
    }
    // A button pressed once `due` holds and released at the wait after.
    void TapWhen(std::function<bool()> due, int pad, SDL_GameControllerButton button) {
        Step(std::move(due), Press(pad, button));
        Step(Now, Release(pad, button));
    }
    static bool Now() { return true; }
    // Passes, in real time, until `done` holds; at most about a second.
    template <typename Done>
    void Until(Done done) {
        PassUntil(done, 20);
    }
};

TEST_F(PadGameTest, TheDpadHeldMovesTheFirstPlayersPieceAndRepeats) {
    PlacePiece(Slot(0).live, 3, 1, 2);  // room for six columns to the right
    Plug(1);
    const int start = X(0);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Until([&] { return X(0) == start + 1; });
    // One press; the driver's repeat takes it on, a column a tick after the first four.
    Until([&] { return X(0) >= start + 4; });
    pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    LetTicksPass(2);
    const int released = X(0);
    LetTicksPass(6);
    EXPECT_EQ(X(0), released);
    EXPECT_EQ(X(1), 4);
    EXPECT_EQ(X(2), 4);
}

TEST_F(PadGameTest, PadsHeldAtOnceMoveTheirOwnPlayersPiecesOnly) {
    for (int count : {2, 3}) {
        SCOPED_TRACE(count);
        for (int player = 0; player < 3; ++player) PlacePiece(Slot(player).live, 3, 4, 2);
        pads.clear();
        Plug(count);
        const int start = X(0);
        pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        pads[1]->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // the stick
        if (count == 3) pads[2]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        Until([&] { return X(0) >= start + 3 && X(1) >= start + 3; });
        if (count == 3) {
            Until([&] { return X(2) <= start - 2; });
        } else {
            EXPECT_EQ(X(2), start);
        }
    }
}

TEST_F(PadGameTest, TheSouthAndEastButtonsTurn) {
    Plug(2);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_A);
    Until([] { return Slot(1).live.rotation == 1; });
    pads[1]->Release(SDL_CONTROLLER_BUTTON_A);
    LetTicksPass(1);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_B);
    Until([] { return Slot(1).live.rotation == 0; });
    EXPECT_EQ(Slot(0).live.rotation, 0);
    EXPECT_EQ(Slot(2).live.rotation, 0);
}

TEST_F(PadGameTest, APadUnpluggedInTheMiddleOfAHeldMoveStopsIt) {
    Plug(1);
    const int start = X(0);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Until([&] { return X(0) >= start + 2; });
    pads[0]->Unplug();
    LetTicksPass(2);
    const int unplugged = X(0);
    LetTicksPass(6);
    EXPECT_EQ(X(0), unplugged);
}

TEST_F(PadGameTest, APadPluggedInMidGameTakesTheFreePlayer) {
    Plug(3);
    pads[1]->Unplug();
    LetTicksPass(1);
    Plug(1);
    const int start = X(1);
    pads[3]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Until([&] { return X(1) >= start + 2; });
    EXPECT_EQ(X(0), start);
    EXPECT_EQ(X(2), start);
}

bool Shows(const std::string& text) {
    std::string screen;
    for (int y = 0; y < pc::Video().rows; ++y)
        for (int x = 0; x < 80; ++x) screen += char(pc::Video().Character(x, y));
    return screen.find(text) != std::string::npos;
}

// The keyboard help's OK button takes south (Enter); the shoulders (Y and N) answer the exit
// question.
TEST_F(PadGameTest, DialogsAnswerToThePads) {
    Plug(2);
    TapWhen([] { return Shows(" OK "); }, 1, SDL_CONTROLLER_BUTTON_A);
    input::SetKeyboardCapture(false);
    screens::ShowKeyboardHelp();
    input::SetKeyboardCapture(true);
    EXPECT_TRUE(stepped.steps.empty());

    // Back asks; N says no, so the game goes on; Back again and Y says yes.
    Step(Now, Press(0, SDL_CONTROLLER_BUTTON_BACK));
    Step([] { return Shows("Are you sure"); }, Release(0, SDL_CONTROLLER_BUTTON_BACK));
    TapWhen(Now, 1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    LetTicksPass(3);
    EXPECT_TRUE(stepped.steps.empty());
    EXPECT_FALSE(gameLoop.exitRequested);
    TapWhen(Now, 0, SDL_CONTROLLER_BUTTON_BACK);
    TapWhen([] { return Shows("Are you sure"); }, 1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    PassUntil([] { return gameLoop.exitRequested; }, 40);
    EXPECT_TRUE(stepped.steps.empty());
}

// South takes each number's default as Enter does, east says yes as Escape does.
TEST_F(PadGameTest, TheSetupQuestionsAnswerToSouthAndEast) {
    Plug(1);
    auto& settings = engine::gameSettings;
    settings.startSpeed = 5;
    settings.options[0].increaseOpponentLines = settings.options[0].showNext = false;
    for (const char* prompt : {"Input start speeds", "Input number playerd", "Input start rows",
                               "Input start mode", "Input size"})
        TapWhen([prompt] { return Shows(prompt); }, 0, SDL_CONTROLLER_BUTTON_A);
    for (const char* prompt : {"Increase opponent lines", "Show next pieces"})
        TapWhen([prompt] { return Shows(prompt); }, 0, SDL_CONTROLLER_BUTTON_B);
    input::SetKeyboardCapture(false);
    screens::RunSetupQuestionnaire();
    pc::Halt();  // the last button goes up
    EXPECT_TRUE(stepped.steps.empty());
    EXPECT_EQ(settings.startSpeed, 0);
    EXPECT_EQ(settings.lastPlayer, 0);
    EXPECT_TRUE(settings.options[0].increaseOpponentLines);
    EXPECT_TRUE(settings.options[0].showNext);
}

}  // namespace
}  // namespace game::testing
