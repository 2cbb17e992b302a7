// The video BIOS (INT 10h) and the adapter behind it: text modes, the font memory, the cursor,
// the palette and DAC registers, the display combination code.
#include <algorithm>
#include <cstring>

#include "pc/machine_state.h"
#include "pc/rom_fonts.h"

namespace pc {

using detail::machine;

namespace {

// Each entry names a DAC register, whose colour DefaultDac works out from the bits of its number.
// Entry 6 is 0x14 and not 0x06, which makes it brown: bit 2 gives red 42, bit 4 gives green 21.
// Entries 8 to 15 have bits 3 to 5 set, which adds 21 to each channel.
constexpr std::array<uint8_t, 16> DefaultPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// The DAC as a VGA sets it at a mode change: the 64 EGA colours first (two bits a channel:
// a primary worth 42 and a secondary worth 21), then a grey ramp.
std::array<Rgb6, 256> DefaultDac() {
    std::array<Rgb6, 256> dac{};
    for (int i = 0; i < 64; ++i) {
        auto level = [i](int primary, int secondary) {
            return uint8_t(((i >> primary) & 1) * 42 + ((i >> secondary) & 1) * 21);
        };
        dac[i] = Rgb6{level(2, 5), level(1, 4), level(0, 3)};
    }
    static constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    // The ramp fills registers 64 to 79; those from 80 up stay black.
    for (int i = 0; i < 16; ++i) dac[64 + i] = Rgb6{greys[i], greys[i], greys[i]};
    return dac;
}

// Guards the font and palette services: on the other adapters they return with registers and video
// state untouched.
bool HasColourRegisters() {
    return machine.config.adapter == Adapter::Vga || machine.config.adapter == Adapter::Ega;
}

// Counts across power-ons, so that a look never comes back under a number already shown.
uint64_t looksSeen = 0;

// Call it after the change is made. The count is raised before it is stored, so the first look is
// 1 and differs from the 0 of a fresh VideoState.
void LookChanged() { machine.video.look = ++looksSeen; }

// Goes by the current `monochrome` flag, so a mode change must set that first.
uint8_t* TextMemory() {
    const uint16_t segment = machine.video.monochrome ? MonoTextSegment : ColourTextSegment;
    return MemoryAt(Linear(segment, 0));
}

// The source glyphs are packed `height` bytes apart, the font memory holds them 32 apart: with the
// 8x8 font, glyph 65 moves from byte 520 to byte 2080. Clearing first leaves no rows of a taller
// font below the new ones.
void LoadRomFont(const uint8_t* glyphs, int height) {
    machine.video.font.fill(0);
    for (int c = 0; c < 256; ++c)
        std::memcpy(&machine.video.font[c * FontBytesPerGlyph], glyphs + c * height, height);
    machine.video.glyphHeight = uint8_t(height);
    LookChanged();
}

// The BIOS data area holds the number of the last row, so 25 rows are stored as 24.
void SetRows(int rows, int charHeight) {
    machine.video.rows = uint8_t(rows);
    LookChanged();
    WriteByte(BiosDataSegment, VideoRowsByte, uint8_t(rows - 1));
    WriteWord(BiosDataSegment, CharHeightWord, uint16_t(charHeight));
}

void SetCursorShape(uint8_t start, uint8_t end) {
    machine.video.cursorStart = start;
    machine.video.cursorEnd = end;
    WriteWord(BiosDataSegment, CursorShapeWord, uint16_t(start << 8 | end));
}

// Row in the high byte, column in the low one: column 79 of row 24 is stored as 0x184F.
void SetCursorPosition(uint8_t column, uint8_t row) {
    machine.video.cursorColumn = column;
    machine.video.cursorRow = row;
    WriteWord(BiosDataSegment, CursorPositionWord, uint16_t(row << 8 | column));
}

void SetMode(uint8_t requested, bool clear) {
    // Bit 7 is the caller's request to keep the text, not part of the mode: 0x83 is mode 3.
    uint8_t mode = requested & 0x7F;
    // A monochrome adapter can only show mode 7; the colour adapters take 7 on a VGA only.
    if (machine.config.adapter == Adapter::Mono) mode = 7;
    else if (mode == 7 && machine.config.adapter != Adapter::Vga) mode = 3;
    else if (mode != 7) mode = 3;

    VideoState& v = machine.video;
    v.mode = mode;
    v.monochrome = mode == 7;
    v.text = TextMemory();
    v.blink = true;
    WriteByte(BiosDataSegment, VideoModeByte, mode);
    WriteWord(BiosDataSegment, VideoColumnsWord, TextColumns);
    WriteWord(BiosDataSegment, CrtBasePortWord, v.monochrome ? MonochromeCrtPort : 0x3D4);
    LoadRomFont(RomFont8x16.data(), 16);
    SetRows(25, 16);
    v.palette = DefaultPalette;
    v.dac = DefaultDac();
    // Needed although the font and row calls above have already counted: the palette and DAC
    // changed after them.
    LookChanged();
    SetCursorShape(13, 14);
    SetCursorPosition(0, 0);
    if (clear) {
        uint8_t* text = TextMemory();
        // Clears all 50 rows, not just the 25 shown, so that a later switch to the 8x8 font
        // uncovers no old text.
        for (int i = 0; i < TextColumns * MaxTextRows; ++i) {
            text[i * 2] = ' ';
            text[i * 2 + 1] = 0x07;
        }
    }
}

void LoadUserFont(const Registers& r) {
    if (!HasColourRegisters()) return;  // no loadable character generator
    // Only the copy is limited to the 32 bytes of a slot; the source still advances by the full BH
    // for each glyph.
    const uint8_t bytesPerGlyph = std::min<uint8_t>(r.bh(), FontBytesPerGlyph);
    const uint8_t* source = MemoryAt(Linear(r.es, r.bp));
    for (int i = 0; i < r.cx; ++i) {
        // Codes wrap round within the 256 glyphs: from DX = 250, the glyph at i = 10 goes to code
        // 4.
        const int code = (r.dx + i) & 0xFF;
        uint8_t* glyph = &machine.video.font[code * FontBytesPerGlyph];
        std::memset(glyph, 0, FontBytesPerGlyph);
        std::memcpy(glyph, source + i * r.bh(), bytesPerGlyph);
    }
    LookChanged();
}

void FontService(Registers& r) {
    switch (r.al()) {
        case 0x00:
        case 0x10: LoadUserFont(r); break;
        case 0x12:
        case 0x02:  // the 8x8 font: 50 rows on the 400 lines of a VGA
            if (!HasColourRegisters()) break;
            LoadRomFont(RomFont8x8.data(), 8);
            SetRows(50, 8);
            SetCursorShape(6, 7);
            break;
        case 0x14:
        case 0x04:
            if (!HasColourRegisters()) break;
            LoadRomFont(RomFont8x16.data(), 16);
            SetRows(25, 16);
            SetCursorShape(13, 14);
            break;
        default: break;
    }
}

void PaletteService(Registers& r) {
    if (!HasColourRegisters()) return;
    VideoState& v = machine.video;
    switch (r.al()) {
        case 0x00:
            // The mask keeps the entry within 0 to 63, the DAC registers that hold the EGA
            // colours.
            v.palette[r.bl() & 0x0F] = r.bh() & 0x3F;
            LookChanged();
            break;
        case 0x07: r.set_bh(v.palette[r.bl() & 0x0F]); break;
        case 0x10:
            // Red comes in DH, green in CH and blue in CL, each cut to the 6 bits a DAC register
            // has.
            v.dac[r.bx & 0xFF] = Rgb6{uint8_t(r.dh() & 0x3F), uint8_t(r.ch() & 0x3F), uint8_t(r.cl() & 0x3F)};
            LookChanged();
            break;
        case 0x15: {
            const Rgb6 c = v.dac[r.bx & 0xFF];
            r.set_dh(c.red);
            r.set_ch(c.green);
            r.set_cl(c.blue);
            break;
        }
        case 0x03:
            v.blink = r.bl() & 1;
            LookChanged();
            break;
        default: break;
    }
}

// AL = 1Ah on return tells the caller that the function exists, and only then does BX hold an
// answer.
void DisplayCombination(Registers& r) {
    if (r.al() != 0x00) return;
    switch (machine.config.adapter) {
        case Adapter::Vga: r.set_al(0x1A); r.bx = 0x0008; break;  // VGA with a colour display
        case Adapter::Ega: r.set_al(0x1A); r.bx = 0x0004; break;  // EGA with a colour display
        default: break;  // older BIOSes leave AL as it was
    }
}

}  // namespace

namespace detail {

// Clearing matters even on zeroed memory, whose cells would have attribute 0 instead of 0x07.
void PowerOnVideo() { SetMode(machine.config.adapter == Adapter::Mono ? 7 : 3, true); }

}  // namespace detail

// Answers go back in the caller's registers; a function not handled here leaves them as they were.
void Int10(Registers& r) {
    switch (r.ah()) {
        case 0x00: SetMode(r.al(), !(r.al() & 0x80)); break;
        case 0x01: SetCursorShape(r.ch(), r.cl()); break;
        case 0x02: SetCursorPosition(r.dl(), r.dh()); break;
        case 0x03:
            r.set_dl(machine.video.cursorColumn);
            r.set_dh(machine.video.cursorRow);
            r.set_ch(machine.video.cursorStart);
            r.set_cl(machine.video.cursorEnd);
            break;
        case 0x0F:
            r.set_al(machine.video.mode);
            r.set_ah(TextColumns);
            r.set_bh(0);
            break;
        case 0x10: PaletteService(r); break;
        case 0x11: FontService(r); break;
        case 0x12:
            // A caller sets BL to 0x10 and looks whether it changed: on a CGA or monochrome
            // adapter it comes back as it was.
            if (r.bl() == 0x10 && HasColourRegisters()) {  // EGA information
                r.set_bh(machine.video.monochrome ? 1 : 0);
                r.set_bl(3);
            }
            break;
        case 0x1A: DisplayCombination(r); break;
        default: break;
    }
}

}  // namespace pc
