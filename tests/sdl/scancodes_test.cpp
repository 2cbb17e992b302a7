#include "hosts/sdl/scancodes.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hosts::sdl {
namespace {

struct KeyCase {
    SDL_Scancode scancode;
    pc::KeyCode key;
};

using pc::Key;

// SDL's keys by their place on the keyboard, and the PC keys in that place.
const KeyCase Cases[] = {
    {SDL_SCANCODE_ESCAPE, Key("Esc")},
    {SDL_SCANCODE_F1, Key("F1")},
    {SDL_SCANCODE_F10, Key("F10")},
    {SDL_SCANCODE_F11, Key("F11")},
    {SDL_SCANCODE_F12, Key("F12")},
    {SDL_SCANCODE_F13, Key("F13")},
    {SDL_SCANCODE_F24, Key("F24")},
    {SDL_SCANCODE_SPACE, Key("Space")},
    {SDL_SCANCODE_RETURN, Key("Enter")},
    {SDL_SCANCODE_BACKSPACE, Key("Backspace")},
    {SDL_SCANCODE_TAB, Key("Tab")},
    {SDL_SCANCODE_CAPSLOCK, Key("CapsLock")},
    {SDL_SCANCODE_NUMLOCKCLEAR, Key("NumLock")},
    {SDL_SCANCODE_SCROLLLOCK, Key("ScrollLock")},
    {SDL_SCANCODE_A, Key("A")},
    {SDL_SCANCODE_Q, Key("Q")},
    {SDL_SCANCODE_M, Key("M")},
    {SDL_SCANCODE_1, Key("1")},
    {SDL_SCANCODE_0, Key("0")},
    {SDL_SCANCODE_MINUS, Key("Minus")},
    {SDL_SCANCODE_EQUALS, Key("Equals")},
    {SDL_SCANCODE_LEFTBRACKET, Key("LeftBracket")},
    {SDL_SCANCODE_SEMICOLON, Key("Semicolon")},
    {SDL_SCANCODE_APOSTROPHE, Key("Quote")},
    {SDL_SCANCODE_GRAVE, Key("Backquote")},
    {SDL_SCANCODE_COMMA, Key("Comma")},
    {SDL_SCANCODE_SLASH, Key("Slash")},
    {SDL_SCANCODE_KP_4, Key("KP4")},
    {SDL_SCANCODE_KP_5, Key("KP5")},
    {SDL_SCANCODE_KP_0, Key("KP0")},
    {SDL_SCANCODE_KP_PERIOD, Key("KP.")},
    {SDL_SCANCODE_KP_MINUS, Key("KP-")},
    {SDL_SCANCODE_KP_PLUS, Key("KP+")},
    {SDL_SCANCODE_KP_MULTIPLY, Key("KP*")},
    {SDL_SCANCODE_KP_EQUALS, Key("KP=")},
    {SDL_SCANCODE_KP_COMMA, Key("KP,")},
    // The grey keys: the same make codes as the keypad, after E0.
    {SDL_SCANCODE_LEFT, Key("Left")},
    {SDL_SCANCODE_RIGHT, Key("Right")},
    {SDL_SCANCODE_UP, Key("Up")},
    {SDL_SCANCODE_DOWN, Key("Down")},
    {SDL_SCANCODE_END, Key("End")},
    {SDL_SCANCODE_HOME, Key("Home")},
    {SDL_SCANCODE_INSERT, Key("Ins")},
    {SDL_SCANCODE_DELETE, Key("Del")},
    {SDL_SCANCODE_PAGEUP, Key("PgUp")},
    {SDL_SCANCODE_PAGEDOWN, Key("PgDn")},
    {SDL_SCANCODE_KP_ENTER, Key("KPEnter")},
    {SDL_SCANCODE_KP_DIVIDE, Key("KP/")},
    {SDL_SCANCODE_PRINTSCREEN, Key("PrintScreen")},
    {SDL_SCANCODE_SYSREQ, Key("SysReq")},
    // Modifiers: the right Ctrl and Alt are E0 keys, the right Shift has a code of its own.
    {SDL_SCANCODE_LCTRL, Key("Ctrl")},
    {SDL_SCANCODE_RCTRL, Key("RightCtrl")},
    {SDL_SCANCODE_LALT, Key("Alt")},
    {SDL_SCANCODE_RALT, Key("RightAlt")},
    {SDL_SCANCODE_LSHIFT, Key("Shift")},
    {SDL_SCANCODE_RSHIFT, Key("RightShift")},
    {SDL_SCANCODE_LGUI, Key("LeftWindows")},
    {SDL_SCANCODE_RGUI, Key("RightWindows")},
    {SDL_SCANCODE_APPLICATION, Key("Menu")},
    // The key left of Z on ISO keyboards, and the one beside Enter, which shares backslash's code.
    {SDL_SCANCODE_NONUSBACKSLASH, Key("IntlBackslash")},
    {SDL_SCANCODE_NONUSHASH, Key("Backslash")},
    {SDL_SCANCODE_BACKSLASH, Key("Backslash")},
    {SDL_SCANCODE_INTERNATIONAL1, Key("IntlRo")},
    {SDL_SCANCODE_INTERNATIONAL2, Key("KanaMode")},
    {SDL_SCANCODE_INTERNATIONAL3, Key("IntlYen")},
    {SDL_SCANCODE_INTERNATIONAL4, Key("Convert")},
    {SDL_SCANCODE_INTERNATIONAL5, Key("NonConvert")},
};

TEST(ScanCodes, KeysGiveThePcKeyInTheirPlace) {
    for (const KeyCase& c : Cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(SetOneKeyOf(c.scancode), c.key);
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
            EXPECT_EQ(SetOneKeyOf(SDL_GetScancodeFromName(name)), (pc::KeyCode{uint8_t(first + i)}));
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
