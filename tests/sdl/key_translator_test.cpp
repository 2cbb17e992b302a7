/*
 * Checks how SDL scancodes become PC make and break events, and the record of held keys behind
 * them. Press gives a make event and marks the key held; Release and ReleaseAll give a break only
 * for a key still marked, and clear the mark. Each test starts with a fresh translator, so what a
 * release gives depends on the calls before it in that test.
 */
#include "hosts/sdl/key_translator.h"

#include <gtest/gtest.h>

namespace hosts::sdl {
namespace {

using pc::KeyEvent;

constexpr bool E0 = true, Up = true;

TEST(KeyTranslator, PressAndReleaseGiveMakeAndBreak) {
    KeyTranslator keys;
    EXPECT_EQ(keys.Press(SDL_SCANCODE_Q, 'a'), (KeyEvent{0x10, false, false, 'a'}));
    // Shares 0x4B with keypad 4; only the E0 flag tells them apart.
    EXPECT_EQ(keys.Press(SDL_SCANCODE_LEFT, 0), (KeyEvent{0x4B, E0, false, 0}));
    EXPECT_EQ(keys.Release(SDL_SCANCODE_LEFT), (KeyEvent{0x4B, E0, Up, 0}));
    // The break carries character 0, though the press carried 'a'.
    EXPECT_EQ(keys.Release(SDL_SCANCODE_Q), (KeyEvent{0x10, false, Up, 0}));
}

// A held key repeats as the keyboard's typematic make codes; one release ends it.
TEST(KeyTranslator, RepeatsAreMakeCodesAndOneReleaseEndsThem) {
    KeyTranslator keys;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(keys.Press(SDL_SCANCODE_KP_4, 0), (KeyEvent{0x4B, false, false, 0}));
    EXPECT_EQ(keys.Release(SDL_SCANCODE_KP_4), (KeyEvent{0x4B, false, Up, 0}));
    // Held is a state, not a count: three presses still leave just one release to send.
    EXPECT_EQ(keys.Release(SDL_SCANCODE_KP_4), std::nullopt);
}

TEST(KeyTranslator, ReleaseOfAKeyNotHeldIsDropped) {
    KeyTranslator keys;
    EXPECT_EQ(keys.Release(SDL_SCANCODE_A), std::nullopt);
    keys.Press(SDL_SCANCODE_KP_ENTER, 0);
    // The main Enter shares the make code but is another key.
    EXPECT_EQ(keys.Release(SDL_SCANCODE_RETURN), std::nullopt);
    EXPECT_EQ(keys.Release(SDL_SCANCODE_KP_ENTER), (KeyEvent{0x1C, E0, Up, 0}));
}

TEST(KeyTranslator, KeysWithoutACodeGiveNothing) {
    KeyTranslator keys;
    for (SDL_Scancode s : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_PAUSE, SDL_SCANCODE_AUDIOPLAY}) {
        EXPECT_EQ(keys.Press(s, 'x'), std::nullopt);
        EXPECT_EQ(keys.Release(s), std::nullopt);
    }
    EXPECT_TRUE(keys.ReleaseAll().empty());
}

TEST(KeyTranslator, ReleaseAllLetsGoOfEveryHeldKeyOnce) {
    KeyTranslator keys;
    keys.Press(SDL_SCANCODE_LEFT, 0);
    keys.Press(SDL_SCANCODE_A, 'a');
    keys.Press(SDL_SCANCODE_RCTRL, 0);
    keys.Press(SDL_SCANCODE_LCTRL, 0);
    keys.Press(SDL_SCANCODE_B, 'b');
    keys.Release(SDL_SCANCODE_B);
    // The order is compared too, and it is not that of the presses: plain codes come before E0
    // ones, each group by rising make code. B is already up, so it is absent.
    const std::vector<KeyEvent> expected = {
        {0x1D, false, Up, 0}, {0x1E, false, Up, 0}, {0x1D, E0, Up, 0}, {0x4B, E0, Up, 0}};
    EXPECT_EQ(keys.ReleaseAll(), expected);
    EXPECT_TRUE(keys.ReleaseAll().empty());
    // Their real releases come later, and are not sent twice.
    EXPECT_EQ(keys.Release(SDL_SCANCODE_A), std::nullopt);
    EXPECT_EQ(keys.Release(SDL_SCANCODE_LEFT), std::nullopt);
}

}  // namespace
}  // namespace hosts::sdl
