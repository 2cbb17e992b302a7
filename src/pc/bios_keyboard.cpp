// The BIOS keyboard: its INT 9 handler turns make and break codes into shift states and
// characters in the 16-entry buffer of the BIOS data area; INT 16h reads that buffer.
#include <array>

#include "pc/keyboard_keys.h"
#include "pc/machine_state.h"

namespace pc {

using detail::machine;

namespace {

// Shift flag bits at 0040:0017.
constexpr uint8_t RightShiftDown = 0x01, LeftShiftDown = 0x02, CtrlDown = 0x04, AltDown = 0x08;
constexpr uint8_t ScrollLockOn = 0x10, NumLockOn = 0x20, CapsLockOn = 0x40, InsertOn = 0x80;
// At 0040:0018: the lock keys held down, so that their typematic repeats do not toggle again.
constexpr uint8_t ScrollKeyDown = 0x10, NumKeyDown = 0x20, CapsKeyDown = 0x40, InsertKeyDown = 0x80;

struct Characters {
    uint8_t normal, shifted;  // 0 for none
};

// The US layout by make code, from the table of keys; the keypad's are its Num Lock characters.
constexpr auto UsLayout = [] {
    std::array<Characters, 0x80> table{};
    for (const KeyboardKey& key : KeyboardKeys)
        if (!key.code.extended) table[key.code.make] = {uint8_t(key.plain), uint8_t(key.shifted)};
    return table;
}();

bool IsLetter(uint8_t scan) {
    return UsLayout[scan].normal >= 'a' && UsLayout[scan].normal <= 'z';
}

// The keypad's codes, which the grey keys share after E0.
bool HasKeypadCode(uint8_t scan) {
    return scan >= MakeCode("KP7") && scan <= MakeCode("KP.");
}

uint8_t Flags1() { return ReadByte(BiosDataSegment, ShiftFlags1); }
void SetFlags1(uint8_t v) { WriteByte(BiosDataSegment, ShiftFlags1, v); }
uint8_t Flags2() { return ReadByte(BiosDataSegment, ShiftFlags2); }
void SetFlags2(uint8_t v) { WriteByte(BiosDataSegment, ShiftFlags2, v); }

void PutInBuffer(uint8_t character, uint8_t scan) {
    const uint16_t tail = ReadWord(BiosDataSegment, KeyBufferTail);
    uint16_t next = uint16_t(tail + 2);
    if (next >= KeyBufferEnd) next = KeyBufferStart;
    if (next == ReadWord(BiosDataSegment, KeyBufferHead)) return;  // full: lost, with no beep
    WriteWord(BiosDataSegment, tail, uint16_t(scan << 8 | character));
    WriteWord(BiosDataSegment, KeyBufferTail, next);
}

// Ctrl and Alt are tracked per side (left in 0040:0018, right in 0040:0096), so that releasing
// one while the other is held keeps the key down, and AltGr can be told from the left Alt.
constexpr uint8_t LeftCtrlDown = 0x01, LeftAltDown = 0x02;      // at 0040:0018
constexpr uint8_t RightCtrlDown = 0x04, RightAltDown = 0x08;    // at 0040:0096

uint8_t Flags3() { return ReadByte(BiosDataSegment, KeyboardFlags3); }

void SetBit(uint16_t offset, uint8_t bit, bool on) {
    const uint8_t v = ReadByte(BiosDataSegment, offset);
    WriteByte(BiosDataSegment, offset, on ? uint8_t(v | bit) : uint8_t(v & ~bit));
}

// Sets or clears a shift state on make and break; true when the code was a shift key.
bool TrackShift(uint8_t make, bool released, bool extended) {
    switch (make) {
        case MakeCode("Shift"):  // E0 2A is the fake shift around the grey keys
            if (!extended) SetBit(ShiftFlags1, LeftShiftDown, !released);
            return true;
        case MakeCode("RightShift"):
            if (!extended) SetBit(ShiftFlags1, RightShiftDown, !released);
            return true;
        case MakeCode("Ctrl"):
            if (extended) SetBit(KeyboardFlags3, RightCtrlDown, !released);
            else SetBit(ShiftFlags2, LeftCtrlDown, !released);
            SetBit(ShiftFlags1, CtrlDown, (Flags2() & LeftCtrlDown) || (Flags3() & RightCtrlDown));
            return true;
        case MakeCode("Alt"):
            if (extended) SetBit(KeyboardFlags3, RightAltDown, !released);
            else SetBit(ShiftFlags2, LeftAltDown, !released);
            SetBit(ShiftFlags1, AltDown, (Flags2() & LeftAltDown) || (Flags3() & RightAltDown));
            return true;
        default: return false;
    }
}

// Toggles a lock on its first make; true when the code was a lock key.
bool TrackLock(uint8_t make, bool released, bool extended) {
    uint8_t lock = 0, held = 0;
    switch (make) {
        case MakeCode("CapsLock"): lock = CapsLockOn; held = CapsKeyDown; break;
        case MakeCode("NumLock"): lock = NumLockOn; held = NumKeyDown; break;
        case MakeCode("ScrollLock"): lock = ScrollLockOn; held = ScrollKeyDown; break;
        default: return false;
    }
    if (extended) return false;
    if (released) {
        SetFlags2(uint8_t(Flags2() & ~held));
    } else if (!(Flags2() & held)) {
        SetFlags2(uint8_t(Flags2() | held));
        SetFlags1(uint8_t(Flags1() ^ lock));
    }
    return true;
}

// The buffer word of a make code, or false when the key gives nothing.
bool Translate(uint8_t scan, bool extended, uint8_t typed, uint8_t& character, uint8_t& code) {
    const uint8_t flags = Flags1();
    const bool shift = flags & (LeftShiftDown | RightShiftDown);
    const bool ctrl = flags & CtrlDown;
    const bool alt = flags & AltDown;
    code = scan;
    character = 0;

    if (scan >= MakeCode("F1") && scan <= MakeCode("F10")) {
        code = uint8_t(alt ? scan + 0x2D : ctrl ? scan + 0x23 : shift ? scan + 0x19 : scan);
        return true;
    }
    if (scan == MakeCode("F11") || scan == MakeCode("F12")) {
        const uint8_t base = uint8_t(scan == MakeCode("F11") ? 0x85 : 0x86);
        code = uint8_t(alt ? base + 6 : ctrl ? base + 4 : shift ? base + 2 : base);
        return true;
    }
    if (extended) {
        if (scan == MakeCode("KPEnter")) character = ctrl ? 10 : 13;
        else if (scan == MakeCode("KP/")) character = '/';
        else if (!HasKeypadCode(scan)) return false;
        if (scan == MakeCode("Ins") && !(Flags2() & InsertKeyDown))
            SetFlags1(uint8_t(Flags1() ^ InsertOn));
        return true;  // the grey keys give 0 and their scan code
    }
    if (HasKeypadCode(scan)) {
        const bool digits = bool(flags & NumLockOn) != shift;
        if (scan == MakeCode("KP-") || scan == MakeCode("KP+") || (digits && !alt && !ctrl))
            character = UsLayout[scan].normal;
        if (scan == MakeCode("KP0") && !digits) SetFlags1(uint8_t(Flags1() ^ InsertOn));
        return true;
    }
    const Characters keys = UsLayout[scan];
    if (keys.normal == 0) return false;
    // A character typed with AltGr (the right Alt alone) is the user's own layout speaking.
    const bool altGr = (Flags3() & RightAltDown) && !(Flags2() & LeftAltDown);
    if (alt && altGr && typed && !ctrl) {
        character = typed;
        return true;
    }
    if (alt) {  // Alt+key gives 0 and the scan code; the digit row has codes of its own
        if (scan >= MakeCode("1") && scan <= MakeCode("Equals")) code = uint8_t(scan + 0x76);
        return true;
    }
    if (ctrl) {
        if (IsLetter(scan)) character = uint8_t(keys.shifted - 'A' + 1);
        else if (scan == MakeCode("Enter")) character = 10;
        else if (scan == MakeCode("Backspace")) character = 0x7F;
        else if (scan == MakeCode("Esc") || scan == MakeCode("Space")) character = keys.normal;
        else return false;
        return true;
    }
    if (typed) {
        character = typed;
        return true;
    }
    const bool upper = IsLetter(scan) ? shift != bool(flags & CapsLockOn) : shift;
    character = upper ? keys.shifted : keys.normal;
    return true;
}

}  // namespace

namespace detail {

void PowerOnKeyboard() {
    WriteWord(BiosDataSegment, KeyBufferHead, KeyBufferStart);
    WriteWord(BiosDataSegment, KeyBufferTail, KeyBufferStart);
    WriteWord(BiosDataSegment, 0x80, KeyBufferStart);  // the buffer's bounds
    WriteWord(BiosDataSegment, 0x82, KeyBufferEnd);
    SetFlags1(NumLockOn);  // as a BIOS with Num Lock on at boot leaves it
}

void BiosKeyboardHandler() {
    const uint8_t byte = In(KeyboardDataPort);
    const uint8_t control = In(SystemControlPort);
    Out(SystemControlPort, uint8_t(control | KeyboardAcknowledgeBit));
    Out(SystemControlPort, control);

    if (byte == 0xE0 || byte == 0xE1) {
        machine.e0Prefix = byte == 0xE0;
        machine.e1Prefix = byte == 0xE1;
    } else if (machine.e1Prefix) {
        // The Pause key's sequence; the BIOS's pause is not modelled.
        if ((byte & 0x7F) == MakeCode("NumLock")) machine.e1Prefix = false;
    } else {
        const bool extended = machine.e0Prefix;
        machine.e0Prefix = false;
        const bool released = byte & 0x80;
        const uint8_t make = byte & 0x7F;
        // Ins and keypad 0 share a code; its held state keeps a repeat from toggling Insert.
        if (make == MakeCode("Ins") && released) SetFlags2(uint8_t(Flags2() & ~InsertKeyDown));
        if (!TrackShift(make, released, extended) && !TrackLock(make, released, extended) && !released) {
            uint8_t character, code;
            if (Translate(make, extended, machine.typedCharacter, character, code))
                PutInBuffer(character, code);
            if (make == MakeCode("Ins")) SetFlags2(uint8_t(Flags2() | InsertKeyDown));
        }
    }
    Out(InterruptCommandPort, EndOfInterrupt);
}

}  // namespace detail

bool TypedCharacterCounts(const KeyEvent& event) {
    if (event.released || event.character == 0) return false;
    // Translating toggles Insert on the Ins key; only what it would buffer is asked here.
    const uint8_t flags = Flags1();
    uint8_t typedCharacter = 0, typedCode = 0, usCharacter = 0, usCode = 0;
    const bool typed =
        Translate(event.scanCode, event.extended, event.character, typedCharacter, typedCode);
    SetFlags1(flags);
    const bool us = Translate(event.scanCode, event.extended, 0, usCharacter, usCode);
    SetFlags1(flags);
    return typed != us || typedCharacter != usCharacter || typedCode != usCode;
}

void Int16(Registers& regs) {
    auto empty = [] {
        return ReadWord(BiosDataSegment, KeyBufferHead) ==
               ReadWord(BiosDataSegment, KeyBufferTail);
    };
    switch (regs.ah()) {
        case 0x00: {
            while (empty()) HaltUntilKey();  // only a key event fills the buffer
            const uint16_t head = ReadWord(BiosDataSegment, KeyBufferHead);
            regs.ax = ReadWord(BiosDataSegment, head);
            uint16_t next = uint16_t(head + 2);
            if (next >= KeyBufferEnd) next = KeyBufferStart;
            WriteWord(BiosDataSegment, KeyBufferHead, next);
            break;
        }
        case 0x01:
            Poll();  // the call enables interrupts, so what is due comes in first
            regs.zero = empty();
            if (!regs.zero) regs.ax = ReadWord(BiosDataSegment, ReadWord(BiosDataSegment, KeyBufferHead));
            break;
        case 0x02: regs.set_al(Flags1()); break;
        default: break;
    }
}

}  // namespace pc
