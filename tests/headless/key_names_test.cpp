/*
 * Checks KeyByName from both sides: names in the PC key table find the same key code in any letter
 * case, and near misses give an empty optional.
 */
#include "hosts/headless/key_names.h"

#include <gtest/gtest.h>

namespace hosts::headless {
namespace {

TEST(KeyByName, NamesTheKeysOfThePcTableInAnyLetterCase) {
    const std::pair<const char*, pc::KeyCode> cases[] = {
        {"A", pc::Key("A")},
        {"a", pc::Key("A")},
        {"esc", pc::Key("Esc")},
        {"ESC", pc::Key("Esc")},
        {"pgdn", pc::Key("PgDn")},
        {"kp5", pc::Key("KP5")},
        {"f11", pc::Key("F11")},
        {"rightalt", pc::Key("RightAlt")},
        {"CAPSLOCK", pc::Key("CapsLock")},
        {"kp.", pc::Key("KP.")},
        {"Up", pc::Key("Up")},
        {"F10", pc::Key("F10")},
    };
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyByName(name), key);
    }
}

TEST(KeyByName, KnowsNoOtherName) {
    // A name must match whole: "F01" with its leading zero, "Escape" for "Esc", "Up " with a
    // trailing blank and the empty string find nothing.
    for (const char* name : {"", "F0", "F25", "F01", "F1x", "KP10", "KP", "AA", "Escape", "Shift2",
                             "LeftShift", "Return", "+", ",", " ", "Up "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(KeyByName(name).has_value());
    }
}

}  // namespace
}  // namespace hosts::headless
