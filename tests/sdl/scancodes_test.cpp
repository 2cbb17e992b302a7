#include "hosts/sdl/scancodes.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hosts::sdl {
namespace {

struct KeyCase {
    SDL_Scancode scancode;
    int make;  // decimal, as the game's key table and the BIOS lists write them
    bool extended;
};

// The keys the game and its dialogs read, and every key that needs E0 to be told from its twin.
const KeyCase Cases[] = {
    {SDL_SCANCODE_ESCAPE, 1, false},
    {SDL_SCANCODE_F1, 59, false},
    {SDL_SCANCODE_F2, 60, false},
    {SDL_SCANCODE_F3, 61, false},
    {SDL_SCANCODE_F4, 62, false},
    {SDL_SCANCODE_F5, 63, false},
    {SDL_SCANCODE_F6, 64, false},
    {SDL_SCANCODE_F7, 65, false},
    {SDL_SCANCODE_F8, 66, false},
    {SDL_SCANCODE_F9, 67, false},
    {SDL_SCANCODE_F10, 68, false},
    {SDL_SCANCODE_F11, 87, false},
    {SDL_SCANCODE_F12, 88, false},
    {SDL_SCANCODE_SPACE, 57, false},
    {SDL_SCANCODE_RETURN, 28, false},
    {SDL_SCANCODE_BACKSPACE, 14, false},
    {SDL_SCANCODE_TAB, 15, false},
    {SDL_SCANCODE_CAPSLOCK, 58, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, false},
    {SDL_SCANCODE_SCROLLLOCK, 70, false},
    // Player keys: left, right, turn forward and back, soft and hard drop, new game, mode, height.
    {SDL_SCANCODE_A, 30, false},
    {SDL_SCANCODE_D, 32, false},
    {SDL_SCANCODE_S, 31, false},
    {SDL_SCANCODE_W, 17, false},
    {SDL_SCANCODE_Z, 44, false},
    {SDL_SCANCODE_X, 45, false},
    {SDL_SCANCODE_E, 18, false},
    {SDL_SCANCODE_C, 46, false},
    {SDL_SCANCODE_J, 36, false},
    {SDL_SCANCODE_L, 38, false},
    {SDL_SCANCODE_K, 37, false},
    {SDL_SCANCODE_I, 23, false},
    {SDL_SCANCODE_M, 50, false},
    {SDL_SCANCODE_COMMA, 51, false},
    {SDL_SCANCODE_N, 49, false},
    {SDL_SCANCODE_O, 24, false},
    {SDL_SCANCODE_P, 25, false},
    {SDL_SCANCODE_F, 33, false},
    {SDL_SCANCODE_H, 35, false},
    {SDL_SCANCODE_Y, 21, false},
    {SDL_SCANCODE_KP_4, 75, false},
    {SDL_SCANCODE_KP_6, 77, false},
    {SDL_SCANCODE_KP_5, 76, false},
    {SDL_SCANCODE_KP_8, 72, false},
    {SDL_SCANCODE_KP_1, 79, false},
    {SDL_SCANCODE_KP_2, 80, false},
    {SDL_SCANCODE_KP_0, 82, false},
    {SDL_SCANCODE_KP_9, 73, false},
    {SDL_SCANCODE_KP_3, 81, false},
    {SDL_SCANCODE_KP_7, 71, false},
    {SDL_SCANCODE_KP_PERIOD, 83, false},
    {SDL_SCANCODE_KP_MINUS, 74, false},
    {SDL_SCANCODE_KP_PLUS, 78, false},
    {SDL_SCANCODE_KP_MULTIPLY, 55, false},
    // The grey keys: the same make codes as the keypad, after E0.
    {SDL_SCANCODE_LEFT, 75, true},
    {SDL_SCANCODE_RIGHT, 77, true},
    {SDL_SCANCODE_UP, 72, true},
    {SDL_SCANCODE_DOWN, 80, true},
    {SDL_SCANCODE_END, 79, true},
    {SDL_SCANCODE_HOME, 71, true},
    {SDL_SCANCODE_INSERT, 82, true},
    {SDL_SCANCODE_DELETE, 83, true},
    {SDL_SCANCODE_PAGEUP, 73, true},
    {SDL_SCANCODE_PAGEDOWN, 81, true},
    {SDL_SCANCODE_KP_ENTER, 28, true},
    {SDL_SCANCODE_KP_DIVIDE, 53, true},
    {SDL_SCANCODE_SLASH, 53, false},
    {SDL_SCANCODE_PRINTSCREEN, 55, true},
    // Modifiers: the right Ctrl and Alt are E0 keys, the right Shift has a code of its own.
    {SDL_SCANCODE_LCTRL, 29, false},
    {SDL_SCANCODE_RCTRL, 29, true},
    {SDL_SCANCODE_LALT, 56, false},
    {SDL_SCANCODE_RALT, 56, true},
    {SDL_SCANCODE_LSHIFT, 42, false},
    {SDL_SCANCODE_RSHIFT, 54, false},
    {SDL_SCANCODE_LGUI, 91, true},
    {SDL_SCANCODE_RGUI, 92, true},
    {SDL_SCANCODE_APPLICATION, 93, true},
    // The key left of Z on ISO keyboards, and the one beside Enter, which shares backslash's code.
    {SDL_SCANCODE_NONUSBACKSLASH, 86, false},
    {SDL_SCANCODE_NONUSHASH, 43, false},
    {SDL_SCANCODE_BACKSLASH, 43, false},
};

TEST(ScanCodes, KeysGiveTheirSetOneCodes) {
    for (const KeyCase& c : Cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        const auto key = SetOneKeyOf(c.scancode);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->make, c.make);
        EXPECT_EQ(key->extended, c.extended);
    }
}

// The letter rows of the keyboard run in order through set 1.
TEST(ScanCodes, LetterAndDigitRowsAreConsecutive) {
    const std::pair<const char*, int> rows[] = {
        {"1234567890", 0x02}, {"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};
    for (const auto& [row, first] : rows) {
        for (int i = 0; row[i]; ++i) {
            const char name[2] = {row[i], 0};
            SCOPED_TRACE(name);
            const auto key = SetOneKeyOf(SDL_GetScancodeFromName(name));
            ASSERT_TRUE(key.has_value());
            EXPECT_EQ(key->make, first + i);
            EXPECT_FALSE(key->extended);
        }
    }
}

TEST(ScanCodes, KeysWithoutOneMakeAndBreakPairGiveNothing) {
    const SDL_Scancode none[] = {
        SDL_SCANCODE_UNKNOWN,
        SDL_SCANCODE_PAUSE,
        SDL_SCANCODE_AUDIOPLAY,
        SDL_SCANCODE_VOLUMEUP,
        SDL_SCANCODE_MUTE,
        SDL_SCANCODE_POWER,
        SDL_SCANCODE_LANG1,
        SDL_SCANCODE_MODE,
        SDL_SCANCODE_AC_BACK,
        SDL_SCANCODE_KP_HEXADECIMAL,
        SDL_Scancode(SDL_NUM_SCANCODES - 1),
        SDL_NUM_SCANCODES,
    };
    for (SDL_Scancode scancode : none) {
        SCOPED_TRACE(int(scancode));
        EXPECT_FALSE(SetOneKeyOf(scancode).has_value());
    }
}

// Two keys with one code would be one key to the game; only the ISO key beside Enter may share.
TEST(ScanCodes, EveryCodeBelongsToOneKey) {
    std::map<int, SDL_Scancode> owner;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const auto key = SetOneKeyOf(SDL_Scancode(s));
        if (!key) continue;
        SCOPED_TRACE(SDL_GetScancodeName(SDL_Scancode(s)));
        EXPECT_GE(key->make, 0x01);
        EXPECT_LE(key->make, 0x7F);
        const int code = key->make | (key->extended ? 0x100 : 0);
        const auto [it, fresh] = owner.emplace(code, SDL_Scancode(s));
        if (!fresh) {
            EXPECT_EQ(it->second, SDL_SCANCODE_BACKSLASH);
            EXPECT_EQ(s, SDL_SCANCODE_NONUSHASH);
        }
    }
    EXPECT_GE(owner.size(), 104u);  // at least a full 104-key keyboard
}

}  // namespace
}  // namespace hosts::sdl
