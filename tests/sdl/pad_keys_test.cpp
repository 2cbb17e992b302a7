// What each pad control presses: its player's keys in the game, a dialog's keys in the dialogs.
#include "hosts/sdl/pad_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace hosts::sdl {
namespace {

using enum PadControl;
using pc::KeyboardUse;

// The game's make codes (as its driver queues them, E0 or not) for each player's commands.
TEST(PadKeys, InTheGameEachPadIsItsPlayersKeys) {
    struct Case {
        PadControl control;
        uint8_t codes[3];  // players 1, 2, 3
    };
    const Case cases[] = {
        {Left, {75, 36, 30}},      {Right, {77, 38, 32}},  // move
        {South, {76, 37, 31}},     {East, {72, 23, 17}},   // turn forward, backward
        {Up, {72, 23, 17}},        {Down, {80, 51, 45}},   // turn backward, drop
        {West, {79, 50, 44}},      {North, {82, 49, 58}},  // down a row, a new game
        {Start, {62, 62, 62}},     {Back, {1, 1, 1}},      // pause, exit
        {LeftShoulder, {0, 0, 0}}, {RightShoulder, {0, 0, 0}},
    };
    for (const Case& c : cases)
        for (int player = 0; player < 3; ++player) {
            SCOPED_TRACE(testing::Message() << int(c.control) << " player " << player + 1);
            EXPECT_EQ(PadKey(c.control, player, KeyboardUse::Game).make, c.codes[player]);
        }
    // The arrows are the grey keys, which dialogs would also take as arrows.
    EXPECT_TRUE(PadKey(Left, 0, KeyboardUse::Game).extended);
    EXPECT_FALSE(PadKey(South, 0, KeyboardUse::Game).extended);  // keypad 5
    EXPECT_EQ(PadKey(Left, -1, KeyboardUse::Game).make, 0);      // a pad without a player
    EXPECT_EQ(PadKey(Left, 3, KeyboardUse::Game).make, 0);
}

TEST(PadKeys, InADialogEveryPadAnswersAsItsKeys) {
    struct Case {
        PadControl control;
        const char* key;
    };
    const Case cases[] = {{Left, "Left"}, {Right, "Right"},    {Up, "Up"},
                          {Down, "Down"}, {South, "Enter"},    {East, "Esc"},
                          {Back, "Esc"},  {LeftShoulder, "Y"}, {RightShoulder, "N"},
                          {Start, "F4"}};
    for (const Case& c : cases)
        for (int player : {-1, 0, 2}) {
            SCOPED_TRACE(testing::Message() << c.key << " player " << player);
            const pc::KeyCode key = PadKey(c.control, player, KeyboardUse::Dialogs);
            bool found = false;
            for (const pc::KeyboardKey& k : pc::KeyboardKeys)
                found = found || (k.name == c.key && k.code == key);
            EXPECT_TRUE(found);
        }
    EXPECT_EQ(PadKey(West, 0, KeyboardUse::Dialogs).make, 0);
    EXPECT_EQ(PadKey(North, 0, KeyboardUse::Dialogs).make, 0);
}

}  // namespace
}  // namespace hosts::sdl
