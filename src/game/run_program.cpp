#include "game/run_program.h"

#include "display/console.h"
#include "pc/machine.h"

namespace game {

ProgramState program{};

namespace {

// The closing lines after the version line; ours to write.
constexpr std::string_view CreditLines[] = {
    "Falling blocks for one to three players at one keyboard.",
    "Drawn on the PC colour text screen, rebuilt for today's machines.",
    "Thank you for playing!",
};

void ShowCursorLines12To13() {
    pc::Registers r;
    r.set_ah(0x01);
    r.set_ch(12);
    r.set_cl(13);
    pc::Int10(r);
}

void WriteClosingLines() {
    display::WriteText("BLOXEN! version ");
    display::WriteText(ProgramVersion);
    display::WriteLineEnd();
    for (std::string_view line : CreditLines) {
        display::WriteText(line);
        display::WriteLineEnd();
    }
    display::WriteLineEnd();
}

}  // namespace

void RunProgram() {
    display::SeedRandom();
    display::SetTextMode(display::Mono80x25);
    display::SetTextMode(display::Colour80x25);
    display::TextAttribute() = 7;
    display::ClearWindow();

    display::TextAttribute() = 7;
    display::SetTextMode(display::Colour80x50);
    display::ClearWindow();

    program.tickChainVector = pc::GetInterruptVector(0x1C);

    pc::SetInterruptVector(0x1C, program.tickChainVector);
    ShowCursorLines12To13();
    display::TextAttribute() = 7;
    display::ClearWindow();
    display::SetTextMode(display::Colour80x25);
    WriteClosingLines();
}

}  // namespace game
