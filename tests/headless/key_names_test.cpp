#include "hosts/headless/key_names.h"

#include <gtest/gtest.h>

namespace hosts::headless {
namespace {

struct NamedCase {
    const char* name;
    uint8_t scanCode;
    bool extended;
};

TEST(KeyByName, GivesTheSetOneCodeOfEveryKeyName) {
    const NamedCase cases[] = {
        {"A", 0x1E, false},       {"Q", 0x10, false},       {"Z", 0x2C, false},
        {"M", 0x32, false},       {"P", 0x19, false},       {"L", 0x26, false},
        {"1", 0x02, false},       {"9", 0x0A, false},       {"0", 0x0B, false},
        {"F1", 0x3B, false},      {"F9", 0x43, false},      {"F10", 0x44, false},
        {"F11", 0x57, false},     {"F12", 0x58, false},     {"Esc", 0x01, false},
        {"Enter", 0x1C, false},   {"Space", 0x39, false},   {"Backspace", 0x0E, false},
        {"Tab", 0x0F, false},     {"Comma", 0x33, false},   {"Period", 0x34, false},
        {"Minus", 0x0C, false},   {"Shift", 0x2A, false},   {"Ctrl", 0x1D, false},
        {"Alt", 0x38, false},     {"RightAlt", 0x38, true}, {"CapsLock", 0x3A, false},
        {"NumLock", 0x45, false}, {"Up", 0x48, true},       {"Down", 0x50, true},
        {"Left", 0x4B, true},     {"Right", 0x4D, true},    {"Home", 0x47, true},
        {"End", 0x4F, true},      {"PgUp", 0x49, true},     {"PgDn", 0x51, true},
        {"Ins", 0x52, true},      {"Del", 0x53, true},      {"KP7", 0x47, false},
        {"KP8", 0x48, false},     {"KP9", 0x49, false},     {"KP4", 0x4B, false},
        {"KP5", 0x4C, false},     {"KP6", 0x4D, false},     {"KP1", 0x4F, false},
        {"KP2", 0x50, false},     {"KP3", 0x51, false},     {"KP0", 0x52, false},
        {"KP.", 0x53, false},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = KeyByName(c.name);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->scanCode, c.scanCode);
        EXPECT_EQ(key->extended, c.extended);
    }
}

TEST(KeyByName, IgnoresLetterCase) {
    for (const char* name : {"a", "esc", "ESC", "pgdn", "kp5", "f11", "rightalt", "CAPSLOCK"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(KeyByName(name).has_value());
    }
    EXPECT_EQ(KeyByName("pgup"), KeyByName("PgUp"));
}

TEST(KeyByName, KnowsNoOtherName) {
    for (const char* name : {"", "F0", "F13", "F01", "F1x", "KP10", "KP", "KP-", "AA", "Escape",
                             "Shift2", "LeftShift", "Return", "+", ",", " ", "Up "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(KeyByName(name).has_value());
    }
}

struct TypedCase {
    char character;
    uint8_t scanCode;
    bool shifted;
};

TEST(KeyForCharacter, TypesByTheUsLayoutWithShiftWhereItIsNeeded) {
    const TypedCase cases[] = {
        {'a', 0x1E, false}, {'A', 0x1E, true},   {'z', 0x2C, false}, {'Z', 0x2C, true},
        {'1', 0x02, false}, {'!', 0x02, true},   {'2', 0x03, false}, {'@', 0x03, true},
        {'6', 0x07, false}, {'^', 0x07, true},   {'9', 0x0A, false}, {'(', 0x0A, true},
        {'0', 0x0B, false}, {')', 0x0B, true},   {' ', 0x39, false}, {'-', 0x0C, false},
        {'_', 0x0C, true},  {'=', 0x0D, false},  {'+', 0x0D, true},  {'[', 0x1A, false},
        {'{', 0x1A, true},  {']', 0x1B, false},  {'}', 0x1B, true},  {';', 0x27, false},
        {':', 0x27, true},  {'\'', 0x28, false}, {'"', 0x28, true},  {'`', 0x29, false},
        {'~', 0x29, true},  {'\\', 0x2B, false}, {'|', 0x2B, true},  {',', 0x33, false},
        {'<', 0x33, true},  {'.', 0x34, false},  {'>', 0x34, true},  {'/', 0x35, false},
        {'?', 0x35, true},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.character));
        const auto typed = KeyForCharacter(c.character);
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(typed->key, (KeyCode{c.scanCode, false}));
        EXPECT_EQ(typed->shifted, c.shifted);
    }
}

TEST(KeyForCharacter, HasNoKeyForControlCharacters) {
    for (char c : {'\t', '\n', '\r', '\x7F', '\0', '\x1B'}) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(KeyForCharacter(c).has_value());
    }
}

}  // namespace
}  // namespace hosts::headless
