/*
 * Calls the video BIOS through Int10 as a program would, with a function number in AH, and checks
 * what comes back in three places: the registers, the state behind Video(), and the BIOS data area
 * at segment 0x40. A test first powers the machine on with an adapter, since the same call is
 * answered differently, or not at all, depending on it. The machine's state carries over from one
 * call to the next, so the order of calls within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/rom_fonts.h"
#include "support/fake_host.h"

namespace pc {
namespace {

// Registers not named here keep their defaults, and a call that is not answered hands the
// arguments back unchanged. Tests for missing functions rely on that, expecting 0 where they
// passed 0.
Registers Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    Int10(r);
    return r;
}

class VideoBios : public ::testing::Test {
protected:
    void PowerOnWith(Adapter adapter) {
        // The adapter has to be in the configuration before PowerOn is given the host.
        host.config.adapter = adapter;
        PowerOn(host);
    }
    testsupport::FakeHost host;
};

TEST_F(VideoBios, DisplayCombinationCodeByAdapter) {
    // AL repeating the function number 0x1A is the sign that the call was answered.
    const struct {
        Adapter adapter;
        uint8_t al, bl;
    } cases[] = {
        {Adapter::Vga, 0x1A, 8},
        {Adapter::Ega, 0x1A, 4},
        {Adapter::Cga, 0x00, 0},  // not answered: AL and BL as they were
        {Adapter::Mono, 0x00, 0},
    };
    for (const auto& c : cases) {
        PowerOnWith(c.adapter);
        const Registers r = Call(0x1A00);
        EXPECT_EQ(r.al(), c.al);
        EXPECT_EQ(r.bl(), c.bl);
    }
}

TEST_F(VideoBios, ModesChooseTheTextMemoryAndTheCrtPortWord) {
    // VGA takes both modes as asked. A colour-only adapter turns a request for 7 into 3, and a
    // monochrome one turns 3 into 7.
    const struct {
        Adapter adapter;
        uint8_t requested, mode;
        uint16_t crtPort;
        bool monochrome;
    } cases[] = {
        {Adapter::Vga, 3, 3, 0x3D4, false}, {Adapter::Vga, 7, 7, 0x3B4, true},
        {Adapter::Cga, 7, 3, 0x3D4, false}, {Adapter::Mono, 3, 7, 0x3B4, true},
        {Adapter::Mono, 7, 7, 0x3B4, true},
    };
    for (const auto& c : cases) {
        PowerOnWith(c.adapter);
        // The mode number alone leaves AH at 0, which is the function that sets the mode.
        Call(c.requested);
        EXPECT_EQ(Video().mode, c.mode);
        EXPECT_EQ(ReadWord(0x40, 0x63), c.crtPort);
        EXPECT_EQ(Video().monochrome, c.monochrome);
        EXPECT_EQ(Video().text, MemoryAt(c.monochrome ? 0xB0000 : 0xB8000));
        // Setting a mode also clears the screen: the first cell holds a blank and attribute 7.
        EXPECT_EQ(Video().text[0], ' ');
        EXPECT_EQ(Video().text[1], 0x07);
    }
}

TEST_F(VideoBios, TheEightPixelFontGivesFiftyRowsWhereTheAdapterCanLoadFonts) {
    const struct {
        Adapter adapter;
        uint8_t rows, glyphHeight;
    } cases[] = {{Adapter::Vga, 50, 8}, {Adapter::Ega, 50, 8}, {Adapter::Cga, 25, 16}, {Adapter::Mono, 25, 16}};
    for (const auto& c : cases) {
        PowerOnWith(c.adapter);
        Call(0x0003);
        Call(0x1112);
        EXPECT_EQ(Video().rows, c.rows);
        EXPECT_EQ(Video().glyphHeight, c.glyphHeight);
        // This byte holds the number of the last row, not the count: 49 for 50 rows, 24 for 25.
        EXPECT_EQ(ReadByte(0x40, 0x84), c.rows - 1);
    }
    PowerOnWith(Adapter::Vga);
    Call(0x1112);
    Call(0x0003);  // a mode change puts the adapter's own font back
    EXPECT_EQ(Video().rows, 25);
    EXPECT_EQ(Video().font[0x41 * 32 + 5], RomFont8x16[0x41 * 16 + 5]);
}

TEST_F(VideoBios, UserGlyphsLoadIntoFontMemory) {
    uint8_t glyphs[32];
    // The bytes rise from 0xA0 to 0xBF, so a value shows its own position: the second 16-byte
    // glyph starts with 0xB0.
    for (int i = 0; i < 32; ++i) glyphs[i] = uint8_t(0xA0 + i);
    for (Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
        PowerOnWith(adapter);
        Call(0x1112);  // 50 rows where it can
        // Int10 takes the glyphs by far pointer in ES:BP, so they must first be placed in the
        // emulated memory. Call cannot set those two registers, hence the direct Int10 below.
        const FarPointer at = PlaceData(glyphs);
        Registers r;
        r.ax = 0x1100;
        r.bx = 0x1000;  // 16 bytes a glyph, block 0
        // Two glyphs, starting at code 0xD7, so 0xD7 and 0xD8 are replaced.
        r.cx = 2;
        r.dx = 0xD7;
        r.es = at.segment;
        r.bp = at.offset;
        Int10(r);
        const uint8_t* d7 = &Video().font[0xD7 * 32];
        if (adapter == Adapter::Vga) {
            // All 16 bytes are kept; an 8-row mode shows the top 8.
            EXPECT_EQ(d7[0], 0xA0);
            EXPECT_EQ(d7[15], 0xAF);
            EXPECT_EQ(Video().font[0xD8 * 32], 0xB0);
            EXPECT_EQ(Video().glyphHeight, 8);
        } else {
            EXPECT_EQ(d7[0], RomFont8x16[0xD7 * 16]);  // no loadable character generator
        }
    }
}

TEST_F(VideoBios, PaletteAndColourRegistersOnVgaAndEgaOnly) {
    for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
        PowerOnWith(adapter);
        const bool answers = adapter != Adapter::Cga;
        // The answer comes in BH, which goes in as 0 and so stays 0 on CGA.
        EXPECT_EQ(Call(0x1007, 0x0008).bh(), answers ? 0x38 : 0x00);
        const Registers grey = Call(0x1015, 0x0038);
        EXPECT_EQ(grey.dh(), answers ? 21 : 0);
        // Red goes in DH (0x2A is 42), green in CH (0x1F is 31) and blue in CL.
        Call(0x1010, 0x0038, 0x1F00, 0x2A00);  // red 42, green 31, blue 0
        const Registers after = Call(0x1015, 0x0038);
        EXPECT_EQ(after.dh(), answers ? 42 : 0);
        EXPECT_EQ(after.ch(), answers ? 31 : 0);
        // On CGA the write is ignored as well, so the register still holds its grey of 21, 21, 21.
        EXPECT_EQ(Video().dac[0x38], answers ? (Rgb6{42, 31, 0}) : (Rgb6{21, 21, 21}));
    }
}

TEST_F(VideoBios, CursorShapeAndPosition) {
    PowerOnWith(Adapter::Vga);
    Call(0x0100, 0, 0x1400);  // start line 20, end 0: hidden
    EXPECT_TRUE(Video().CursorHidden());
    Call(0x0100, 0, 0x0C0D);
    EXPECT_FALSE(Video().CursorHidden());
    // The word keeps CX as it was passed, with the start line in the high byte.
    EXPECT_EQ(ReadWord(0x40, 0x60), 0x0C0D);
    Call(0x0200, 0, 0, 0x0A05);  // row 10, column 5
    EXPECT_EQ(Video().cursorRow, 10);
    EXPECT_EQ(Video().cursorColumn, 5);
    const Registers r = Call(0x0300);
    EXPECT_EQ(r.dx, 0x0A05);
    Call(0x1112);
    Call(0x0100, 0, 0x0C0D);
    EXPECT_EQ(Video().CursorFirstLine(), 7);  // clamped into the 8-row cell
}

}  // namespace
}  // namespace pc
