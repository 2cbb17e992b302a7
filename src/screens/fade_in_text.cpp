#include "display/console.h"
#include "display/screen.h"
#include "pc/machine.h"
#include "screens/title_effects.h"

namespace screens {
namespace {

constexpr uint8_t FadeColour = 8, Yellow = 14;
constexpr int FadeSteps = 64;  // the colour registers' 6 bits
constexpr uint16_t StepMs = 20;

struct Rgb {
    uint8_t red, green, blue;
};

// The colour register that attribute colour `colour` shows (video BIOS 1007h).
uint8_t PaletteRegister(uint8_t colour) {
    pc::Registers r;
    r.ax = 0x1007;
    r.set_bl(colour);
    pc::Int10(r);
    return r.bh();
}

Rgb ReadColourRegister(uint8_t index) {
    pc::Registers r;
    r.ax = 0x1015;
    r.bx = index;
    pc::Int10(r);
    return {r.dh(), r.ch(), r.cl()};
}

void SetColourRegister(uint8_t index, Rgb colour) {
    pc::Registers r;
    r.ax = 0x1010;
    r.bx = index;
    r.set_dh(colour.red);
    r.set_ch(colour.green);
    r.set_cl(colour.blue);
    pc::Int10(r);
}

}  // namespace

void FadeInText(uint8_t column, uint8_t row, std::string_view text) {
    const uint8_t reg = PaletteRegister(FadeColour);
    const Rgb saved = ReadColourRegister(reg);

    // Written in dark grey made black, then the grey is raised towards yellow.
    SetColourRegister(reg, {0, 0, 0});
    display::TextAttribute() = FadeColour;
    display::WriteAt(column, row, text);
    for (int i = 0; i < FadeSteps; ++i) {
        SetColourRegister(reg, {uint8_t(i), uint8_t(i), 0});
        display::DelayMs(StepMs);
    }

    // The real yellow takes over before dark grey gets its own colour back.
    display::TextAttribute() = Yellow;
    display::WriteAt(column, row, text);
    SetColourRegister(reg, saved);
}

}  // namespace screens
