// What a terminal without UTF-8 is sent for each character, locale by locale: the charset's own
// byte where it has the character, else the line-drawing set or the nearest ASCII.
#include "hosts/terminal/narrow_charset.h"

#include <gtest/gtest.h>

#include "hosts/terminal/frame_writer.h"
#include "pc/cp437.h"

namespace hosts::terminal {
namespace {

constexpr NarrowGlyph Byte(unsigned char byte) {
    return {char(byte), false, char(byte)};
}
constexpr NarrowGlyph Line(char dec, char plain) {
    return {dec, true, plain};
}

void ExpectGlyph(const NarrowGlyph& got, const NarrowGlyph& want) {
    EXPECT_EQ(uint8_t(got.byte), uint8_t(want.byte));
    EXPECT_EQ(got.lineDrawing, want.lineDrawing);
    EXPECT_EQ(uint8_t(got.plain), uint8_t(want.plain));
}

// The codesets a locale may name; "" is the C locale's.
const char* const Codesets[] = {"",           "ANSI_X3.4-1968", "no such codeset",
                                "ISO-8859-1", "ISO-8859-15",    "KOI8-R",
                                "IBM850",     "CP1252"};

TEST(NarrowCharset, SendsTheCharsetsOwnByteWhereItHasTheCharacter) {
    struct Case {
        const char* codeset;
        char32_t character;
        NarrowGlyph glyph;
    };
    const Case cases[] = {
        // ASCII alone: as before, the line-drawing set or the nearest ASCII.
        {"", U'ü', Byte('u')},
        {"", U'£', Line('}', 'L')},
        {"", U'═', Line('q', '=')},
        {"", 0xA0, Byte(' ')},
        {"ANSI_X3.4-1968", U'é', Byte('e')},
        {"no such codeset", U'ü', Byte('u')},
        // ISO 8859-1 has the letters and most signs.
        {"ISO-8859-1", U'ü', Byte(0xFC)},
        {"ISO-8859-1", U'É', Byte(0xC9)},
        {"ISO-8859-1", U'ß', Byte(0xDF)},
        {"ISO-8859-1", U'£', Byte(0xA3)},
        {"ISO-8859-1", U'½', Byte(0xBD)},
        {"ISO-8859-1", U'«', Byte(0xAB)},
        {"ISO-8859-1", U'°', Byte(0xB0)},
        {"ISO-8859-1", U'±', Byte(0xB1)},
        {"ISO-8859-1", U'·', Byte(0xB7)},
        {"ISO-8859-1", U'¿', Byte(0xBF)},
        {"ISO-8859-1", 0xA0, Byte(0xA0)},
        {"ISO-8859-1", U'A', Byte('A')},
        // What it lacks keeps the rule of ASCII alone.
        {"ISO-8859-1", U'─', Line('q', '-')},
        {"ISO-8859-1", U'░', Line('a', '#')},
        {"ISO-8859-1", U'π', Line('{', 'n')},
        {"ISO-8859-1", U'₧', Byte('P')},
        {"ISO-8859-1", U'☺', Byte('o')},
        // ISO 8859-15 put Œ and œ where -1 has ½ and ¼.
        {"ISO-8859-15", U'ü', Byte(0xFC)},
        {"ISO-8859-15", U'½', Byte('/')},
        // KOI8-R: the double lines are its own; its single lines, blocks, ° and · lie among the
        // C1 controls, so they come from the line-drawing set.
        {"KOI8-R", U'═', Byte(0xA0)},
        {"KOI8-R", U'╔', Byte(0xA5)},
        {"KOI8-R", U'╬', Byte(0xBE)},
        {"KOI8-R", U'─', Line('q', '-')},
        {"KOI8-R", U'█', Line('a', '#')},
        {"KOI8-R", U'°', Line('f', 'o')},
        {"KOI8-R", U'ü', Byte('u')},
        // Code page 850: blocks and lines above 0x9F; its ü (0x81) is a C1 control's byte.
        {"IBM850", U'░', Byte(0xB0)},
        {"IBM850", U'─', Byte(0xC4)},
        {"IBM850", U'═', Byte(0xCD)},
        {"IBM850", U'á', Byte(0xA0)},
        {"IBM850", U'ü', Byte('u')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codeset << " U+" << std::hex << int(c.character));
        ExpectGlyph(NarrowCharset(HighByteCharactersOf(c.codeset)).Glyph(c.character), c.glyph);
    }
}

// Whatever the charset, no byte of the C1 controls goes out, and each high byte sent is the
// character's own in that charset; without high bytes the glyphs are those of ASCII alone.
TEST(NarrowCharset, NeverSendsAControlAndEachHighByteIsTheCharacter) {
    for (const char* codeset : Codesets) {
        const std::optional<HighByteCharacters> highBytes = HighByteCharactersOf(codeset);
        const NarrowCharset charset(highBytes);
        for (const char32_t character : pc::Cp437ToUnicode) {
            SCOPED_TRACE(testing::Message() << codeset << " U+" << std::hex << int(character));
            const NarrowGlyph glyph = charset.Glyph(character);
            const uint8_t byte = glyph.byte;
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0));
            if (byte >= 0x80) {
                ASSERT_TRUE(highBytes);
                EXPECT_EQ((*highBytes)[byte - 0x80], character);
                EXPECT_FALSE(glyph.lineDrawing);
            }
            if (!highBytes) ExpectGlyph(glyph, NarrowGlyphOf(character));
        }
    }
}

// The frame writer sends a high byte in the ASCII set (the Linux console would show another
// character for it in the line-drawing set) and counts the switch back in its cost.
TEST(NarrowCharset, TheFrameWriterSendsTheHighByteFromTheAsciiSet) {
    FrameWriter writer(ColourDepth::TrueColour, false,
                       NarrowCharset(HighByteCharactersOf("ISO-8859-1")));
    writer.ClearScreen();
    (void)writer.Take();
    writer.Put(U'─', 79);
    EXPECT_EQ(writer.PutCost(U'ü'), 4u);
    writer.Put(U'ü', 79);
    EXPECT_EQ(writer.PutCost(U'£'), 1u);
    writer.Put(U'£', 79);
    writer.Put(U'─', 79);
    EXPECT_EQ(writer.Take(), "\x1b(0q\x1b(B\xfc\xa3\x1b(0q");
}

}  // namespace
}  // namespace hosts::terminal
