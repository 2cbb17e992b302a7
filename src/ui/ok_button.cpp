#include "ui/ok_button.h"

#include <span>
#include <string_view>

#include "display/console.h"
#include "display/screen.h"
#include "pc/cp437.h"
#include "pc/keyboard_keys.h"
#include "pc/layout.h"
#include "pc/machine.h"
#include "ui/dialog_keys.h"
#include "ui/toolkit_state.h"

namespace ui {

using pc::operator""_cp437;

namespace {

constexpr uint8_t KeyboardInterrupt = 0x09;
constexpr uint8_t SpaceScanCode = pc::Key("Space").make, EnterScanCode = pc::Key("Enter").make;
constexpr uint8_t ReleaseBit = 0x80;

// One piece of a button face: a text in an attribute, from (x + dx, y + dy).
struct FacePiece {
    uint8_t attribute;
    uint8_t dx, dy;
    std::string_view text;
};

// Colour: a green face with its shadow below and to the right. Pressed, the face moves one
// column right over the shadow, and the shadow row is blanked.
constexpr FacePiece RaisedColour[] = {
    {0x70, 0, 1, " "},
    {0x2F, 0, 0, " OK "},
    {0x70, 4, 0, "\xDC"},
    {0x70, 1, 1, "\xDF\xDF\xDF\xDF"},
};
constexpr FacePiece PressedColour[] = {
    {0x70, 0, 0, " "},
    {0x70, 0, 1, "     "},
    {0x2F, 1, 0, " OK "},
};

// Monochrome has no shadow; the brackets change, and the attribute stands out from the window,
// which is either light grey (upper four bits 7) or not.
bool OnLightGrey(uint8_t windowAttribute) {
    return windowAttribute >> 4 == 7;
}

void Paint(uint8_t x, uint8_t y, std::span<const FacePiece> pieces) {
    for (const FacePiece& piece : pieces) {
        display::TextAttribute() = piece.attribute;
        display::WriteAt(uint8_t(x + piece.dx), uint8_t(y + piece.dy), piece.text);
    }
}

void DrawRaised(uint8_t x, uint8_t y, uint8_t windowAttribute) {
    if (display::colourDisplay) return Paint(x, y, RaisedColour);
    const FacePiece face{uint8_t(OnLightGrey(windowAttribute) ? 0x0F : 0x70), 0, 0, "[OK]"};
    Paint(x, y, {&face, 1});
}

void DrawPressed(uint8_t x, uint8_t y, uint8_t windowAttribute) {
    if (display::colourDisplay) return Paint(x, y, PressedColour);
    const FacePiece face{uint8_t(OnLightGrey(windowAttribute) ? 0x70 : 0x07), 0, 0, "»OK«"_cp437};
    Paint(x, y, {&face, 1});
}

bool IsButtonKey(uint8_t scanCode) {
    return scanCode == SpaceScanCode || scanCode == EnterScanCode;
}

// Only ButtonKeyHandler changes what these waits look at, so only a key event ends them.
void WaitWhileKeyDownIs(bool down) {
    while (toolkit.keyDown == down) pc::HaltUntilKey();
}

// Beeps once for each press of a key other than Space and Enter; its repeats and its release do
// not beep, and the same key beeps again only after another one.
void WaitForButtonKey() {
    uint8_t last = 0;
    for (;;) {
        const uint8_t code = toolkit.lastScanCode;
        if (IsButtonKey(code)) return;
        if (code < ReleaseBit && code != last) {
            Beep();
            last = code;
            continue;  // keys may have come during the beep
        }
        pc::HaltUntilKey();
    }
}

}  // namespace

void ButtonKeyHandler() {
    const uint8_t code = pc::In(pc::KeyboardDataPort);
    // Acknowledge the byte to the keyboard controller, then end the interrupt.
    const uint8_t control = pc::In(pc::SystemControlPort);
    pc::Out(pc::SystemControlPort, control | pc::KeyboardAcknowledgeBit);
    pc::Out(pc::SystemControlPort, control);
    pc::Out(pc::InterruptCommandPort, pc::EndOfInterrupt);
    toolkit.lastScanCode = code;
    toolkit.keyDown = code <= ReleaseBit;
}

void OkButton(uint8_t x, uint8_t y) {
    const uint8_t saved = display::TextAttribute();
    DrawRaised(x, y, saved);
    const pc::FarPointer previous = pc::GetInterruptVector(KeyboardInterrupt);
    pc::SetInterruptVector(KeyboardInterrupt, pc::HandlerAddress(ButtonKeyHandler));

    toolkit.keyDown = false;
    WaitWhileKeyDownIs(false);
    WaitForButtonKey();
    DrawPressed(x, y, saved);
    WaitWhileKeyDownIs(true);

    DrawRaised(x, y, saved);
    display::DelayMs(50);
    pc::SetInterruptVector(KeyboardInterrupt, previous);
    display::TextAttribute() = saved;
}

}  // namespace ui
