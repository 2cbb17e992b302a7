/*
 * Runs a table of typed UTF-8 strings through Cp437OfTypedText and compares each result with the
 * code page 437 code expected. A single character that the page holds gives its code; several
 * characters, control codes, malformed UTF-8 and characters outside the page give 0.
 */
#include "hosts/sdl/typed_text.h"

#include <gtest/gtest.h>

namespace hosts::sdl {
namespace {

struct TextCase {
    const char* utf8;
    // 0 means no character, so a row cannot tell one reason for refusal from another.
    int cp437;
    const char* why;
};

const TextCase Cases[] = {
    {"a", 'a', "ASCII as it is"},
    {"A", 'A', "shifted"},
    {"@", '@', "through AltGr on many layouts"},
    {" ", 0x20, "space"},
    {"\xC3\xA9", 0x82, "e acute"},
    {"\xC3\xBC", 0x81, "u umlaut"},
    {"\xC3\x9F", 0xE1, "sharp s"},
    {"\xC2\xA7", 0x15, "section sign, a low code of its own"},
    {"\xC2\xA3", 0x9C, "pound"},
    {"\xC2\xBD", 0xAB, "one half"},
    {"\xC3\xB1", 0xA4, "n tilde"},
    {"\xE2\x82\xAC", 0, "euro: not in code page 437"},
    {"\xF0\x9F\x98\x80", 0, "a four-byte character not in the code page"},
    {"ab", 0, "two characters (an input method's word)"},
    {"\xC3\xA9\xC3\xA9", 0, "two characters, both in the code page"},
    {"", 0, "nothing typed"},
    {"\x01", 0, "a control code"},
    {"\x7F", 0, "delete"},
    {"\xC3", 0, "cut short"},
    {"\xC3\x28", 0, "a bad continuation byte"},
    {"\xFF", 0, "not UTF-8 at all"},
    {"\xA9", 0, "a continuation byte alone"},
};

TEST(TypedText, Cp437OfTypedText) {
    for (const TextCase& c : Cases) {
        // The rows share one EXPECT_EQ, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Cp437OfTypedText(c.utf8), c.cp437);
    }
}

}  // namespace
}  // namespace hosts::sdl
