/*
 * Compares the keyboard table with codes written out by hand, then checks the two lookups, from a
 * USB usage to a key and from a character to a key of the US layout. A key is identified by its
 * make byte together with the extended flag, since keys such as Up and KP8 share a byte.
 * Uniqueness is tested over the whole table, because a duplicate would make a lookup ambiguous.
 */
#include "pc/keyboard_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace pc {
namespace {

// `extended` marks the keys that send an E0 prefix before the make byte. It is all that separates
// Enter from KPEnter, both 0x1C.
struct NamedCase {
    const char* name;
    uint8_t make;
    bool extended;
};

// The codes as a PC keyboard sends them, written out apart from the table.
TEST(KeyboardKeys, EveryKeyScriptNameHasItsSetOneCode) {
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
        {"KP.", 0x53, false},     {"KPEnter", 0x1C, true},  {"KP/", 0x35, true},
        {"RightCtrl", 0x1D, true}, {"RightShift", 0x36, false}, {"F13", 0x64, false},
        {"F24", 0x76, false},     {"IntlBackslash", 0x56, false}, {"LeftWindows", 0x5B, true},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyboardKey* found = nullptr;
        // The scan keeps the last match, which is as good as the first because the next test
        // allows no name twice.
        for (const KeyboardKey& key : KeyboardKeys)
            if (key.name == c.name) found = &key;
        // Has to be an ASSERT: going on with a missing key would dereference a null pointer below.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->code, (KeyCode{c.make, c.extended}));
    }
}

std::string Lower(std::string_view name) {
    std::string lower(name);
    // The cast matters because tolower is undefined for negative values other than EOF, and char
    // may be signed.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Two keys with one code, name or usage would be one key to the game, the script or a host.
TEST(KeyboardKeys, NoTwoKeysShareACodeANameOrAUsage) {
    std::set<int> codes, usages;
    std::set<std::string> names;
    for (const KeyboardKey& key : KeyboardKeys) {
        SCOPED_TRACE(std::string(key.name));
        EXPECT_GE(key.code.make, 0x01);
        // Bit 7 must stay clear because a release is sent as the make byte with that bit set, such
        // as 0x9E for 0x1E.
        EXPECT_LE(key.code.make, 0x7F);
        // The flag becomes bit 8, which no make byte reaches, so KP8 is 0x048 and Up is 0x148.
        // insert reports false in `second` for a value already there.
        EXPECT_TRUE(codes.insert(key.code.make | (key.code.extended ? 0x100 : 0)).second);
        // Names are compared in lower case, so two that differ only in case count as duplicates.
        EXPECT_TRUE(names.insert(Lower(key.name)).second);
        // Usage 0 has to stay free, since KeyOfUsbUsage must answer it with no key.
        EXPECT_NE(key.usbUsage, 0);
        EXPECT_TRUE(usages.insert(key.usbUsage).second);
    }
    EXPECT_GE(codes.size(), 104u);  // at least a full 104-key keyboard
}

TEST(KeyboardKeys, KeyOfUsbUsageFindsTheKeyOrNone) {
    // An empty KeyCode is the answer for a usage without a key. 0x1000 checks that a number wider
    // than a byte finds nothing either, rather than being cut down to its low byte.
    const std::pair<unsigned, KeyCode> cases[] = {
        {0x04, Key("A")},         {0x1E, Key("1")},        {0x28, Key("Enter")},
        {0x29, Key("Esc")},       {0x50, Key("Left")},     {0x5C, Key("KP4")},
        {0x58, Key("KPEnter")},   {0xE0, Key("Ctrl")},     {0xE4, Key("RightCtrl")},
        {0xE6, Key("RightAlt")},  {0x64, Key("IntlBackslash")},
        {0x00, KeyCode{}},        {0x48, KeyCode{}},  // Pause: no make and break pair
        {0x32, KeyCode{}},        {0xFF, KeyCode{}},  {0x1000, KeyCode{}},
    };
    for (const auto& [usage, key] : cases) {
        SCOPED_TRACE(usage);
        EXPECT_EQ(KeyOfUsbUsage(usage), key);
    }
}

// One character with the key that types it. Two characters of one key, such as '1' and '!' on
// 0x02, differ only in `shifted`.
struct TypedCase {
    char character;
    uint8_t make;
    bool shifted;
};

TEST(KeyboardKeys, UsLayoutTypesWithShiftWhereItIsNeeded) {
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
        {'?', 0x35, true},  {'*', 0x09, true},   {'7', 0x08, false},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.character));
        const auto typed = UsLayoutKeyOf(char32_t(c.character));
        ASSERT_TRUE(typed.has_value());
        // The key is expected without the extended flag in every case, so '/' must come from the
        // main block and not from KP/, which has the same make byte 0x35. Likewise '*' is Shift
        // with 8, not a keypad key.
        EXPECT_EQ(typed->key, (KeyCode{c.make, false}));
        EXPECT_EQ(typed->shifted, c.shifted);
    }
}

TEST(KeyboardKeys, UsLayoutTypesNoControlCharacterAndNothingBeyondAscii) {
    // Tab, Enter, Esc and Backspace are in the key table, yet their control characters must give
    // no key here: a caller has to press such keys by name.
    for (char32_t c : {U'\t', U'\n', U'\r', U'\x7F', U'\0', U'\x1B', U'\x08', U'é', U'€'}) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(UsLayoutKeyOf(c).has_value());
    }
}

}  // namespace
}  // namespace pc
