/*
 * Checks the record of held keys that turns a host's presses and releases into PC key events. A
 * press gives a make code and marks the key as held, and a release gives a break code only for a
 * key so marked, so every break has its make before it. The conversion of typed characters to code
 * page 437 is checked at the end.
 */
#include "hosts/keys/held_keys.h"

#include <gtest/gtest.h>

namespace hosts::keys {
namespace {

using pc::Key;
using pc::KeyEvent;

// Names for the two flags of a KeyEvent, the E0 prefix and the release, in that order.
constexpr bool E0 = true, Up = true;

TEST(HeldKeys, PressAndReleaseGiveMakeAndBreak) {
    HeldKeys keys;
    // The scan code comes from the key and the character from what was typed, so the two may
    // disagree, as on a layout with A in the place of Q. The release below carries no character.
    EXPECT_EQ(keys.Press(Key("Q"), 'a'), (KeyEvent{0x10, false, false, 'a'}));
    EXPECT_EQ(keys.Press(Key("Left"), 0), (KeyEvent{0x4B, E0, false, 0}));
    EXPECT_EQ(keys.Release(Key("Left")), (KeyEvent{0x4B, E0, Up, 0}));
    EXPECT_EQ(keys.Release(Key("Q")), (KeyEvent{0x10, false, Up, 0}));
}

// A held key repeats as the keyboard's typematic make codes; one release ends it.
TEST(HeldKeys, RepeatsAreMakeCodesAndOneReleaseEndsThem) {
    HeldKeys keys;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(keys.Press(Key("KP4"), 0), (KeyEvent{0x4B, false, false, 0}));
    EXPECT_EQ(keys.Release(Key("KP4")), (KeyEvent{0x4B, false, Up, 0}));
    EXPECT_EQ(keys.Release(Key("KP4")), std::nullopt);
}

TEST(HeldKeys, AReleaseWithoutItsPressAndNoKeyGiveNothing) {
    HeldKeys keys;
    EXPECT_EQ(keys.Release(Key("A")), std::nullopt);
    keys.Press(Key("KPEnter"), 0);
    // The main Enter shares the make code but is another key.
    EXPECT_EQ(keys.Release(Key("Enter")), std::nullopt);
    EXPECT_EQ(keys.Release(Key("KPEnter")), (KeyEvent{0x1C, E0, Up, 0}));
    // An empty key code stands for no key. It gives no event and is not recorded as held, so
    // ReleaseAll finds nothing.
    EXPECT_EQ(keys.Press(pc::KeyCode{}, 'x'), std::nullopt);
    EXPECT_EQ(keys.Release(pc::KeyCode{}), std::nullopt);
    EXPECT_TRUE(keys.ReleaseAll().empty());
}

TEST(HeldKeys, ReleaseAllLetsGoOfEveryHeldKeyOnce) {
    HeldKeys keys;
    for (const pc::KeyCode key : {Key("Left"), Key("A"), Key("RightCtrl"), Key("Ctrl"), Key("B")})
        keys.Press(key, 0);
    keys.Release(Key("B"));
    // Not in the order of the presses: first the plain keys by scan code, then those with the E0
    // prefix. The two Ctrl keys share 0x1D and are let go separately; B was already up.
    const std::vector<KeyEvent> expected = {
        {0x1D, false, Up, 0}, {0x1E, false, Up, 0}, {0x1D, E0, Up, 0}, {0x4B, E0, Up, 0}};
    EXPECT_EQ(keys.ReleaseAll(), expected);
    EXPECT_TRUE(keys.ReleaseAll().empty());
    // Their real releases come later, and are not sent twice.
    EXPECT_EQ(keys.Release(Key("A")), std::nullopt);
}

struct TypedCase {
    char32_t typed;
    uint8_t cp437;
};

// Zero means no character. Control characters and 0x7F give it, as does whatever the code page
// lacks, such as the euro sign.
TEST(TypedCp437, PrintableCharactersOfCodePage437Only) {
    const TypedCase cases[] = {
        {U'a', 'a'}, {U' ', ' '},  {U'~', '~'}, {U'é', 0x82}, {U'ß', 0xE1}, {U'£', 0x9C},
        {U'\r', 0},  {U'\x1B', 0}, {0x7F, 0},   {U'€', 0},    {0, 0},       {U'😀', 0},
    };
    for (const TypedCase& c : cases)
        EXPECT_EQ(TypedCp437(c.typed), c.cp437) << "U+" << std::hex << uint32_t(c.typed);
}

}  // namespace
}  // namespace hosts::keys
