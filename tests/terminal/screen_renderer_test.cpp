// The renderer's bytes fed through libvterm: after every frame the emulated terminal holds exactly
// the characters and colours of the emulated PC's video memory.
#include "hosts/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "pc/cp437.h"
#include "pc/machine.h"
#include "video_match.h"
#include "vterm_screen.h"

namespace hosts::terminal {
namespace {

using testing::Differences;
using testing::VtermScreen;

// The least host the machine can be powered on with: time stands at zero, no key ever comes, and
// pictures and tones are dropped. The tests call the renderer themselves instead of going through
// Present.
class IdleHost : public pc::Host {
  public:
    pc::MachineConfig Configuration() override { return {}; }
    pc::HostTime Now() override { return {}; }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime) override { return std::nullopt; }
    void Present(const pc::VideoState&) override {}
    void Tone(unsigned) override {}
};

// The ANSI index of each PC colour: the PC counts blue, green, red; ANSI red, green, blue.
constexpr int AnsiOfPcColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The emulated PC is reached through free functions and so is shared by all tests. SetUp powers it
// on afresh, and the helpers then change it as a program would, through BIOS calls and video
// memory.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override { pc::PowerOn(host_); }

    // Each call starts from a fresh register set, so nothing carries over from the call before,
    // and what the BIOS returns in the registers is dropped.
    static void Int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        pc::Registers r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        pc::Int10(r);
    }
    // Writes a cell as its two bytes, the character at the even offset and the attribute after it.
    // Column 40 of row 12 is cell 12 * 80 + 40 = 1000, so its bytes are at 2000 and 2001. The
    // segment follows the current mode, so a mode change has to come before the pokes meant for
    // it.
    static void Poke(int column, int row, uint8_t character, uint8_t attribute) {
        const uint16_t segment = pc::Video().monochrome ? 0xB000 : 0xB800;
        const uint16_t offset = uint16_t((row * pc::TextColumns + column) * 2);
        pc::WriteByte(segment, offset, character);
        pc::WriteByte(segment, uint16_t(offset + 1), attribute);
    }
    // BIOS function 10h, subfunction 10h, takes the DAC register in BX, red in DH, green in CH and
    // blue in CL. The components have six bits, so 63 is full brightness. The index is a DAC
    // register and not a colour number, which is why callers look it up in the palette first.
    static void SetDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
        Int10(0x1010, index, uint16_t(green << 8 | blue), uint16_t(red << 8));
    }

    IdleHost host_;
};

// A screen that changes frame by frame as the game's would: text in all 256 codes and attributes,
// scattered changes, a fade through the DAC, a palette change, the 50-row mode and back.
TEST_F(RendererTest, TheTerminalHoldsTheVideoMemoryAfterEveryFrame) {
    for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Ansi16}) {
        // The fixture has run SetUp only once, so the second colour depth needs its own power-on
        // to start from the same machine as the first.
        SetUp();
        ScreenRenderer renderer({depth, true, true});
        VtermScreen vt(80, 50);
        uint32_t seed = 12345;
        auto random = [&seed](uint32_t n) {
            // A linear congruential generator with a fixed seed, so that a failure repeats
            // exactly. Its low bits have short periods, hence the shift that takes the number from
            // the upper half.
            seed = seed * 1103515245 + 12345;
            return (seed >> 16) % n;
        };
        // The steps build on one another: each changes the machine as the last one left it, and
        // the renderer has to get from the one picture to the other. The text for rows up to 49,
        // for example, must come after the switch to 50 rows.
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"cleared screen", [] {}},
            {"every code in every attribute",
             [] {
                 // Three passes over all codes, in rows 0 to 9. As 7 is odd, each pass also meets
                 // every attribute once, and i / 256 shifts the pairing: code 0 gets attribute 0
                 // in the first pass, 1 in the second and 2 in the third.
                 for (int i = 0; i < 256 * 3; ++i)
                     Poke(i % 80, i / 80, uint8_t(i), uint8_t(i * 7 + i / 256));
             }},
            {"scattered changes",
             [&] {
                 for (int i = 0; i < 300; ++i)
                     Poke(int(random(80)), int(random(25)), uint8_t(random(256)),
                          uint8_t(random(256)));
             }},
            {"a row rewritten in one attribute",
             [] {
                 // The text is 24 characters long, so c % 24 repeats it across the row and never
                 // reaches the terminating zero.
                 for (int c = 0; c < 80; ++c)
                     Poke(c, 24, uint8_t("ESC-Exit F2-New F3-Menu "[c % 24]), 0x70);
             }},
            {"a fade step through the DAC", [] { SetDac(pc::Video().palette[8], 20, 20, 0); }},
            {"the last fade step", [] { SetDac(pc::Video().palette[8], 63, 63, 0); }},
            {"a palette register changed", [] { Int10(0x1000, uint16_t(0x3C << 8 | 1)); }},
            {"50 rows", [] { Int10(0x1112); }},
            {"text on the 50-row screen",
             [&] {
                 for (int i = 0; i < 500; ++i)
                     Poke(int(random(80)), int(random(50)), uint8_t(random(256)),
                          uint8_t(random(256)));
             }},
            {"blinking off", [] { Int10(0x1003, 0x0000); }},
            {"back to 25 rows", [] { Int10(0x0003); }},
            {"text again", [] { Poke(0, 0, 'B', 0x1E); }},
        };
        for (const auto& [name, step] : steps) {
            step();
            // Every frame has to reach the emulated terminal, because a frame holds only what
            // differs from those before it. The size stays 80 x 50 in the 25-row modes too, so
            // rows that the screen no longer uses are part of the test.
            vt.Feed(renderer.Frame(pc::Video(), {80, 50}));
            EXPECT_EQ(Differences(vt, pc::Video(), depth), "")
                << name << (depth == ColourDepth::Ansi16 ? " (16 colours)" : "");
        }
    }
}

TEST_F(RendererTest, TheDefaultColoursAreTheVgasOwn) {
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(80, 25);
    Poke(3, 2, 'Y', 0x1E);
    Poke(4, 2, 'b', 0x06);
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_EQ(vt.Foreground(3, 2), 0xFFFF55u);  // yellow
    EXPECT_EQ(vt.Background(3, 2), 0x0000AAu);  // blue
    EXPECT_EQ(vt.Foreground(4, 2), 0xAA5500u);  // brown, through palette register 6
    EXPECT_EQ(vt.Background(4, 2), 0x000000u);
}

TEST(NearestAnsiColour, TheVgaColoursAreTheirAnsiNames) {
    const uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(NearestAnsiColour(vga[i]), AnsiOfPcColour[i]) << i;
    EXPECT_EQ(NearestAnsiColour(0x050500), 0);   // the fade's first steps are black
    EXPECT_EQ(NearestAnsiColour(0xF0F000), 11);  // and its last ones yellow
}

TEST_F(RendererTest, AnUnchangedScreenWritesNothing) {
    ScreenRenderer renderer({ColourDepth::TrueColour, true, true});
    Poke(10, 10, 'A', 0x4F);
    EXPECT_FALSE(renderer.Frame(pc::Video(), {80, 25}).empty());
    // The first frame has recorded what the terminal now shows, so the same picture leaves nothing
    // to send, not even a cursor move.
    EXPECT_EQ(renderer.Frame(pc::Video(), {80, 25}), "");
    // Rewriting a cell with what it held is no change either.
    Poke(10, 10, 'A', 0x4F);
    EXPECT_EQ(renderer.Frame(pc::Video(), {80, 25}), "");
}

TEST_F(RendererTest, OnlyTheChangedCellsAreWritten) {
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(80, 25);
    Int10(0x0100, 0, 0x2000);  // cursor hidden, so that only cells are drawn
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    Poke(40, 12, 0xDB, 0x0C);
    // The bytes are kept in a string of their own because they are both fed to the terminal and
    // measured.
    const std::string one(renderer.Frame(pc::Video(), {80, 25}));
    vt.Feed(one);
    EXPECT_NE(one.find("\u2588"), std::string::npos);
    // As an example of the sum, the move ESC[13;41H takes 8 bytes, the colour ESC[38;2;255;85;85m
    // 17 and the block 3 in UTF-8, 28 in all.
    EXPECT_LE(one.size(), 32u) << "one cell: a move, a colour, a character";
    Poke(41, 12, 0xDB, 0x0C);
    Poke(42, 12, 0xDB, 0x0C);
    const std::string two(renderer.Frame(pc::Video(), {80, 25}));
    vt.Feed(two);
    // A move of 8 bytes and two blocks of 3 make 14. A true-colour sequence of 17 bytes would
    // break the limit by itself, so this proves that the colour is not sent again.
    EXPECT_LE(two.size(), 16u) << "two more in the same colour: a move and two characters";
    EXPECT_EQ(Differences(vt, pc::Video(), ColourDepth::TrueColour), "");
}

TEST_F(RendererTest, NoScreenByteIsSentAsAControlCharacter) {
    ScreenRenderer renderer({ColourDepth::Ansi16, false, false});
    // Puts all 256 codes on rows 0 to 3, among them those that are bell, line feed and escape to a
    // terminal.
    for (int code = 0; code < 256; ++code) Poke(code % 80, code / 80, uint8_t(code), 0x07);
    const std::string bytes(renderer.Frame(pc::Video(), {80, 25}));
    // Outside escape sequences only printable UTF-8 and the line moves may appear.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b == 0x1B) {
            // Steps over the escape and the byte after it before looking for the final byte. That
            // second byte is usually '[', which itself lies between 0x40 and 0x7E and would end
            // the search too early. The loop's own ++i then passes the final byte.
            i += 2;
            while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
            continue;
        }
        EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n') << "byte " << int(b) << " at " << i;
    }
}

// Without a UTF-8 locale: only ASCII bytes, the frames in the line-drawing set, blocks and shades
// as its checkerboard, the rest by its nearest ASCII, in the same colours.
TEST_F(RendererTest, WithoutUtf8TheFramesAndBlocksComeFromTheLineDrawingSet) {
    RenderOptions options{ColourDepth::TrueColour, false, true};
    options.utf8 = false;
    ScreenRenderer renderer(options);
    VtermScreen vt(80, 25);
    // The attributes run from 0x07 to 0x67: seven backgrounds under a light grey text. Background
    // 7 is left out, as the text would vanish in it, and the blink bit stays clear.
    for (int code = 0; code < 256; ++code)
        Poke(code % 80, code / 80, uint8_t(code), uint8_t(0x07 + (code % 7) * 0x10));
    const std::string first(renderer.Frame(pc::Video(), {80, 25}));
    // A line and a letter side by side in one colour: the writer has to enter the line-drawing set
    // for the first and leave it for the second, or the x would show as a line-drawing character.
    Poke(0, 5, 0xC4, 0x1E);
    Poke(1, 5, 'x', 0x1E);
    // The second frame is rendered as this list is built, after the two pokes, so it holds just
    // their changes. The frames must be fed in this order.
    for (const std::string& bytes : {first, std::string(renderer.Frame(pc::Video(), {80, 25}))}) {
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_LT(uint8_t(bytes[i]), 0x80) << "byte " << i;
        vt.Feed(bytes);
    }
    // The set has single lines only, so the double and mixed frames of codes 0xB3 to 0xDA must
    // come out as one of these too.
    const std::u32string lines = U"─│┌┐└┘├┤┬┴┼";
    std::array<char32_t, 256> shown{};
    for (int code = 0; code < 256; ++code) {
        const char32_t c = vt.Character(code % 80, code / 80);
        shown[code] = c;
        const bool frame = code >= 0xB3 && code <= 0xDA;
        const bool block = (code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF);
        // libvterm draws the set's ≤ and ≥ as ⩽ and ⩾.
        const std::u32string signs = U"◆▒°±≤≥⩽⩾π£·";
        if (frame) {
            EXPECT_NE(lines.find(c), std::u32string::npos) << "code " << code;
        } else if (block) {
            EXPECT_EQ(c, U'▒') << "code " << code;
        } else if (code >= 0x20 && code < 0x7F) {
            EXPECT_EQ(c, char32_t(code)) << "code " << code;
        } else if (c >= 0x80) {
            // The remaining codes may show as any ASCII character, but beyond ASCII only as a sign
            // that the line-drawing set has.
            EXPECT_NE(signs.find(c), std::u32string::npos)
                << "code " << code << " shows as U+" << std::hex << int(c);
        }
    }
    EXPECT_EQ(shown[0x82], U'e');  // é
    EXPECT_EQ(shown[0x1B], U'<');  // ←
    EXPECT_EQ(shown[0xF1], U'±');
    EXPECT_EQ(vt.Character(0, 5), U'─');
    EXPECT_EQ(vt.Character(1, 5), U'x') << "back in ASCII after a line";
    // The colours are as with UTF-8.
    shown[0xC4] = U'─';
    shown['x'] = U'x';
    // With the characters just read from the terminal as the expected ones, this comparison is
    // mainly about the colours of every cell.
    EXPECT_EQ(Differences(vt, pc::Video(), ColourDepth::TrueColour, shown), "");
}

// One attribute and how a monochrome display shows it, with the colours as 0xRRGGBB.
struct MonoCase {
    uint8_t attribute;
    uint32_t foreground, background;
    bool underline, blink;
};

TEST_F(RendererTest, MonochromeAttributesFollowTheMonochromeDisplay) {
    const MonoCase cases[] = {
        {0x07, 0xAAAAAA, 0x000000, false, false},  // normal
        {0x0F, 0xFFFFFF, 0x000000, false, false},  // bright
        {0x01, 0xAAAAAA, 0x000000, true, false},   // underline
        {0x09, 0xFFFFFF, 0x000000, true, false},   // bright underline
        {0x70, 0x000000, 0xAAAAAA, false, false},  // reverse
        {0x87, 0xAAAAAA, 0x000000, false, true},   // blinking
        {0x00, 0x000000, 0x000000, false, false},  // not shown
        {0x1E, 0xFFFFFF, 0x000000, false, false},  // colours the display cannot show: normal
    };
    // Mode 7 must be set before the pokes, since it moves the video memory to segment 0xB000.
    Int10(0x0007);
    ASSERT_TRUE(pc::Video().monochrome);
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(80, 25);
    for (int i = 0; i < int(std::size(cases)); ++i) Poke(i, 0, 'X', cases[i].attribute);
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const MonoCase& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "attribute " << std::hex << int(c.attribute));
        EXPECT_EQ(vt.Character(i, 0), U'X');
        EXPECT_EQ(vt.Foreground(i, 0), c.foreground);
        EXPECT_EQ(vt.Background(i, 0), c.background);
        EXPECT_EQ(vt.Cell(i, 0).attrs.underline != 0, c.underline);
        EXPECT_EQ(vt.Cell(i, 0).attrs.blink != 0, c.blink);
    }
}

TEST_F(RendererTest, ALoadedGlyphShowsAsTheNearestCharacter) {
    // A solid square with two holes over two glyphs, loaded at 0xD7 and 0xD8.
    const std::array<uint8_t, 32> bitmaps = {0xFF, 0xFF, 0xFF, 0xE1, 0xE1, 0xE1, 0xE1, 0xFF,
                                             0xFF, 0xE1, 0xE1, 0xE1, 0xE1, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0x87, 0x87, 0x87, 0x87, 0xFF,
                                             0xFF, 0x87, 0x87, 0x87, 0x87, 0xFF, 0xFF, 0xFF};
    // An upper half block loaded over 'A'.
    const std::array<uint8_t, 16> upperHalf = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    pc::Registers r;
    const pc::FarPointer at = pc::PlaceData(bitmaps);
    // Subfunction 00h of function 11h loads glyphs from ES:BP: BH holds the bytes per glyph, here
    // 16, BL the font block, CX the number of glyphs and DX the first code. Two glyphs from 0xD7
    // on take the 32 bytes as 16 for 0xD7 and 16 for 0xD8.
    r.ax = 0x1100, r.bx = 0x1000, r.cx = 2, r.dx = 0xD7, r.es = at.segment, r.bp = at.offset;
    pc::Int10(r);
    const pc::FarPointer half = pc::PlaceData(upperHalf);
    r.ax = 0x1100, r.bx = 0x1000, r.cx = 1, r.dx = 'A', r.es = half.segment, r.bp = half.offset;
    pc::Int10(r);

    Poke(0, 0, 0xD7, 0x0A);
    Poke(1, 0, 0xD8, 0x0A);
    Poke(2, 0, 'A', 0x0A);
    Poke(3, 0, 'B', 0x0A);
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(80, 25);
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    std::array<char32_t, 256> characters = pc::Cp437ToUnicode;
    characters[0xD7] = NearestCharacter(std::span(bitmaps).first(16), 16);
    characters[0xD8] = NearestCharacter(std::span(bitmaps).subspan(16), 16);
    characters['A'] = U'\u2580';
    // If the nearest characters were the usual ones of these codes, the comparison below would
    // pass even with the loaded font ignored.
    EXPECT_NE(characters[0xD7], pc::Cp437ToUnicode[0xD7]);
    EXPECT_NE(characters[0xD8], pc::Cp437ToUnicode[0xD8]);
    EXPECT_EQ(vt.Character(3, 0), U'B');
    EXPECT_EQ(Differences(vt, pc::Video(), ColourDepth::TrueColour, characters), "");

    // A mode change puts the ROM font back, and the characters with it.
    Int10(0x0003);
    // The mode change has also cleared the screen, so the cells have to be written again.
    Poke(0, 0, 0xD7, 0x0A);
    Poke(2, 0, 'A', 0x0A);
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_EQ(vt.Character(0, 0), U'\u256B');
    EXPECT_EQ(vt.Character(2, 0), U'A');
}

TEST_F(RendererTest, TheCursorIsWhereAndAsTheProgramSetsIt) {
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(80, 25);
    Int10(0x0200, 0, 0, uint16_t(7 << 8 | 33));  // row 7, column 33
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_TRUE(vt.cursorVisible);
    EXPECT_EQ(vt.Cursor().row, 7);
    EXPECT_EQ(vt.Cursor().col, 33);
    EXPECT_EQ(vt.cursorShape, VTERM_PROP_CURSORSHAPE_UNDERLINE);  // lines 13 to 14 of 16

    // CH holds the first line of the cursor and CL the last, so 0x000F covers the whole height of
    // a 16-line cell.
    Int10(0x0100, 0, 0x000F);  // lines 0 to 15: a block
    Poke(0, 0, 'x', 0x07);     // and a cell drawn elsewhere, which moves the terminal's cursor
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_EQ(vt.cursorShape, VTERM_PROP_CURSORSHAPE_BLOCK);
    // Drawing the x at the top left moved the terminal's own cursor, so the frame has to end by
    // putting it back.
    EXPECT_EQ(vt.Cursor().row, 7);
    EXPECT_EQ(vt.Cursor().col, 33);

    // Bit 5 of CH, the 0x20 here, turns the cursor off whatever its lines are.
    Int10(0x0100, 0, 0x2000);  // hidden
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_FALSE(vt.cursorVisible);
    Int10(0x0100, 0, 0x0C0D);
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_TRUE(vt.cursorVisible);
}

// The row as UTF-8. A place in the string is a column only as long as the characters before it are
// ASCII.
std::string RowText(const VtermScreen& vt, int row) {
    std::string text;
    for (int c = 0; c < vt.Columns(); ++c) text += pc::Utf8(char32_t(vt.Character(c, row)));
    return text;
}

TEST_F(RendererTest, FewerRowsThanTheScreenLeaveOutOnlyBlankRows) {
    // Each step changes the screen that the one before left. A 24-row terminal has to drop one of
    // the 25 rows, and the steps make row 23 in turn blank, occupied, coloured and the cursor's,
    // which decides whether it goes or the status line does.
    const std::vector<std::function<void()>> screens = {
        // Every row holds something but the one above the status line, as on the game's screen.
        [] {
            for (int row = 0; row < 25; ++row) {
                if (row == 23) continue;
                const std::string text =
                    row == 24 ? "the status line" : "row " + std::to_string(row + 1);
                for (size_t i = 0; i < text.size(); ++i)
                    Poke(int(i), row, uint8_t(text[i]), row == 24 ? 0x70 : 0x07);
            }
        },
        [] { Poke(10, 23, '.', 0x07); },      // that row too: the status line gives way
        [] { Poke(10, 23, ' ', 0x10); },      // a blue blank is not nothing
        [] { Poke(10, 23, ' ', 0x07); },      // blank again
        [] { Int10(0x0100, 0, 0x0C0D); },     // the cursor stands on row 1
        [] { Int10(0x0200, 0, 0, 0x1700); },  // on the blank row: it is not left out
        [] { Int10(0x0100, 0, 0x2000); },     // hidden again
    };
    for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Ansi16}) {
        // The last step leaves the cursor hidden, so the second depth begins with a power-on too.
        SetUp();
        ScreenRenderer renderer({depth, false, true});
        VtermScreen vt(80, 24);
        for (size_t step = 0; step < screens.size(); ++step) {
            screens[step]();
            vt.Feed(renderer.Frame(pc::Video(), {80, 24}));
            // Which rows are left out is worked out from what the terminal shows, and the cursor
            // is then looked for among those rows, as its row on the terminal can differ from its
            // row on the screen.
            const testing::RowMatch match = testing::MatchRows(vt, pc::Video(), depth);
            EXPECT_EQ(match.difference, "") << "step " << step;
            EXPECT_EQ(testing::CursorDifference(vt, pc::Video(), match.rows), "")
                << "step " << step;
            EXPECT_TRUE(renderer.ScreenShown());
        }
    }
}

TEST_F(RendererTest, TheFiftyRowScreenFitsAsLongAsItsBlankRowsMakeRoom) {
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(80, 24);
    Int10(0x1112);
    ASSERT_EQ(pc::Video().rows, 50);
    Poke(0, 0, 'Q', 0x07);
    Poke(0, 49, 'S', 0x70);
    vt.Feed(renderer.Frame(pc::Video(), {80, 24}));
    EXPECT_EQ(testing::Differences(vt, pc::Video(), ColourDepth::TrueColour), "");
    // Of the 50 rows only the first and the last hold something, so blank ones go from between
    // them and the status line still ends up at the bottom.
    EXPECT_EQ(RowText(vt, 23).substr(0, 1), "S");
    // 24 rows that hold something and the status line: too many.
    for (int row = 0; row < 24; ++row) Poke(5, row, '*', 0x07);
    // Rows 0 to 23 and row 49 make 25 rows with something on them for 24 places. The status line
    // does not give way here, because it does so only when no other row is blank.
    vt.Feed(renderer.Frame(pc::Video(), {80, 24}));
    EXPECT_FALSE(renderer.ScreenShown());
    // The size asked for is one row less than the screen's 50, since with 49 the status line can
    // give way even when all the others are full.
    EXPECT_NE(RowText(vt, 0).find("BLOXEN needs a terminal of at least 80 x 49"), std::string::npos)
        << RowText(vt, 0);
    // Room again when one of them is cleared.
    Poke(5, 12, ' ', 0x07);
    vt.Feed(renderer.Frame(pc::Video(), {80, 24}));
    EXPECT_TRUE(renderer.ScreenShown());
    EXPECT_EQ(testing::Differences(vt, pc::Video(), ColourDepth::TrueColour), "");
}

TEST_F(RendererTest, ATooSmallTerminalShowsTheSizeNeededUntilItIsLargeEnough) {
    ScreenRenderer renderer({ColourDepth::TrueColour, false, true});
    VtermScreen vt(60, 20);
    Poke(0, 0, 'Q', 0x07);
    vt.Feed(renderer.Frame(pc::Video(), {60, 20}));
    EXPECT_NE(RowText(vt, 0).find("BLOXEN needs a terminal"), std::string::npos) << RowText(vt, 0);
    EXPECT_FALSE(vt.cursorVisible);
    EXPECT_FALSE(renderer.ScreenShown());
    // The screen changes underneath; the message is not drawn again for that.
    Poke(1, 0, 'R', 0x07);
    // While the message stands, only a new size or an invalidation is a reason to write, whatever
    // the program draws.
    EXPECT_EQ(renderer.Frame(pc::Video(), {60, 20}), "");

    vt.Resize(80, 25);
    // After a resize the renderer's record of the terminal no longer holds, so it has to be
    // dropped before the next frame, which then draws everything.
    renderer.Invalidate();
    vt.Feed(renderer.Frame(pc::Video(), {80, 25}));
    EXPECT_TRUE(renderer.ScreenShown());
    EXPECT_EQ(Differences(vt, pc::Video(), ColourDepth::TrueColour), "");
}

// The message has to stay within the terminal at any size, down to a single cell, even where that
// cuts the text short. The case of 79 x 50 has rows enough and fails by one column.
TEST(SizeMessage, FitsAnySizeAndSaysWhatIsNeededAndTheWaysOut) {
    struct Case {
        int screenRows;
        TerminalSize size;
        const char* needed;
    };
    const Case cases[] = {{50, {80, 24}, "80 x 49"},
                          {50, {79, 50}, "80 x 49"},
                          {25, {20, 10}, "80 x 24"},
                          {50, {12, 3}, "80 x 49"},
                          {25, {1, 1}, "80 x 24"}};
    for (const Case& c : cases) {
        const auto lines = ScreenRenderer::SizeMessage(c.screenRows, c.size);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(int(lines.size()), c.size.rows);
        std::string all;
        for (const auto& line : lines) {
            EXPECT_LE(int(line.size()), c.size.columns) << line;
            // The lines are joined with spaces so that a phrase broken at a line end is still
            // found.
            all += line + " ";
        }
        // 20 x 10 is 200 cells and 12 x 3 only 36, so for such sizes the test stops at the limits
        // checked above.
        if (c.size.rows * c.size.columns < 400) continue;  // cut short
        EXPECT_NE(all.find(c.needed), std::string::npos) << all;
        EXPECT_NE(all.find("--window"), std::string::npos) << all;
        // Both sides are compared as truth values: the hint has to be there for a 50-row screen
        // and absent for any other.
        EXPECT_EQ(all.find("answer 2") != std::string::npos, c.screenRows == 50) << all;
    }
}

}  // namespace
}  // namespace hosts::terminal
