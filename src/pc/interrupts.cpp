// The interrupt vector table, the handlers that can stand in it, and the interrupt controller's
// part in delivering the timer and keyboard interrupts.
#include "pc/machine_state.h"

namespace pc {

using detail::machine;

namespace {

constexpr uint16_t HandlerSpacing = 16;

// The BIOS's handlers live at fixed ROM offsets.
enum BiosHandler : uint16_t { IretOnly = 0xFF53, TimerTick = 0xFEA5, Keyboard = 0xE987 };

void BiosIret() {}

InterruptHandler BiosHandlerAt(uint16_t offset) {
    switch (offset) {
        case IretOnly: return BiosIret;
        case TimerTick: return detail::BiosTimerHandler;
        case Keyboard: return detail::BiosKeyboardHandler;
        default: return nullptr;
    }
}

InterruptHandler HandlerAt(FarPointer address) {
    if (address.segment == detail::BiosCodeSegment) return BiosHandlerAt(address.offset);
    if (address.segment != detail::ProgramCodeSegment || address.offset % HandlerSpacing) return nullptr;
    const size_t index = address.offset / HandlerSpacing;
    return index < machine.programHandlers.size() ? machine.programHandlers[index] : nullptr;
}

}  // namespace

FarPointer HandlerAddress(InterruptHandler handler) {
    auto& handlers = machine.programHandlers;
    size_t index = 0;
    while (index < handlers.size() && handlers[index] != handler) ++index;
    if (index == handlers.size()) handlers.push_back(handler);
    return FarPointer{uint16_t(index * HandlerSpacing), detail::ProgramCodeSegment};
}

FarPointer GetInterruptVector(uint8_t number) {
    return FarPointer{ReadWord(0, uint16_t(number * 4)), ReadWord(0, uint16_t(number * 4 + 2))};
}

void SetInterruptVector(uint8_t number, FarPointer handler) {
    WriteWord(0, uint16_t(number * 4), handler.offset);
    WriteWord(0, uint16_t(number * 4 + 2), handler.segment);
}

void CallInterrupt(FarPointer handler) {
    if (InterruptHandler function = HandlerAt(handler)) function();
}

namespace detail {

void PowerOnBiosHandlers() {
    for (int n = 0; n < 256; ++n) SetInterruptVector(uint8_t(n), {IretOnly, BiosCodeSegment});
    SetInterruptVector(0x08, {TimerTick, BiosCodeSegment});
    SetInterruptVector(0x09, {Keyboard, BiosCodeSegment});
}

void RaiseIrq(int irq) {
    // An interrupt of the same or higher priority still in service holds this one back.
    if (machine.irqInService & ((2u << irq) - 1)) return;
    machine.irqInService |= uint8_t(1u << irq);
    CallInterrupt(GetInterruptVector(uint8_t(0x08 + irq)));
}

void DeliverKeyEvent(const KeyEvent& event) {
    const uint8_t code = uint8_t((event.scanCode & 0x7F) | (event.released ? 0x80 : 0));
    uint8_t bytes[2];
    int count = 0;
    if (event.extended) bytes[count++] = 0xE0;
    bytes[count++] = code;
    for (int i = 0; i < count; ++i) {
        // The interface takes a byte in only once the last one was acknowledged and bit 7 of port
        // 0x61 is low again, and the controller holds IRQ 1 back while it or IRQ 0 is in service.
        // The keyboard keeps nothing back: a byte that cannot come in is lost.
        const bool interfaceClear =
            machine.keyboardDataAcknowledged && !(machine.systemControl & KeyboardAcknowledgeBit);
        if (!interfaceClear || (machine.irqInService & 0x03)) continue;
        machine.keyboardData = bytes[i];
        machine.keyboardDataAcknowledged = false;
        machine.typedCharacter = event.character;
        RaiseIrq(1);
    }
    machine.typedCharacter = 0;
}

}  // namespace detail
}  // namespace pc
