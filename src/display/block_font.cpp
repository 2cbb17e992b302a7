// The display-adapter tests and the two block glyphs that a VGA can load into its font.
#include "display/screen.h"
#include "engine/settings.h"
#include "pc/machine.h"

namespace display {

// clang-format off
const std::array<uint8_t, 32> BlockGlyphBitmap = {
    // 0xD7: the left half of a solid square with two square holes
    0xFF, 0xFF, 0xFF, 0xE1, 0xE1, 0xE1, 0xE1, 0xFF, 0xFF, 0xE1, 0xE1, 0xE1, 0xE1, 0xFF, 0xFF, 0xFF,
    // 0xD8: its right half
    0xFF, 0xFF, 0xFF, 0x87, 0x87, 0x87, 0x87, 0xFF, 0xFF, 0x87, 0x87, 0x87, 0x87, 0xFF, 0xFF, 0xFF,
};
// clang-format on

namespace {

constexpr uint8_t DisplayCombinationAnswered = 0x1A;
constexpr char ShadeGlyph[] = {char(ShadeCharacter), char(ShadeCharacter)};
constexpr char BlockGlyphs[] = {char(FirstBlockGlyph), char(FirstBlockGlyph + 1)};

// The active display's code from the BIOS, or 0 when the BIOS lacks the service.
uint8_t ActiveDisplayCode() {
    pc::Registers regs;
    regs.ax = 0x1A00;
    pc::Int10(regs);
    return regs.al() == DisplayCombinationAnswered ? regs.bl() : 0;
}

}  // namespace

bool IsVga() {
    const uint8_t code = ActiveDisplayCode();
    return code == 7 || code == 8;
}

bool IsEga() {
    const uint8_t code = ActiveDisplayCode();
    return code == 4 || code == 5;
}

void ToggleBlockFont() {
    bool& blockFont = engine::gameSettings.blockFont;
    if (blockFont) {
        // The glyphs stay loaded; cells drawn from now on use the shade character.
        blockFont = false;
        return;
    }
    const pc::FarPointer bitmaps = pc::PlaceData(BlockGlyphBitmap);
    pc::Registers regs;
    regs.ax = 0x1100;
    regs.set_bh(16);  // bytes per glyph
    regs.set_bl(0);   // font block 0
    regs.cx = 2;
    regs.dx = FirstBlockGlyph;
    regs.es = bitmaps.segment;
    regs.bp = bitmaps.offset;
    pc::Int10(regs);
    blockFont = true;
}

std::string_view CellGlyph(bool blockFont) {
    return blockFont ? std::string_view(BlockGlyphs, 2) : std::string_view(ShadeGlyph, 2);
}

}  // namespace display
