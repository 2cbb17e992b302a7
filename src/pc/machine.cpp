// Power, memory, ports, the safe points at which interrupts come, and leaving early.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "pc/machine.h"
#include "pc/machine_state.h"

namespace pc {
namespace detail {

Machine machine;

void CheckQuit() {
    // LeaveEarly does not return, so a wait that finds a quit request delivers neither its ticks
    // nor its key.
    if (auto status = machine.host->QuitRequested()) LeaveEarly(*status);
}

void WaitUntil(HostTime until, uint64_t plannedTick) {
    const std::optional<KeyEvent> event = machine.host->WaitKeyEvent(until);
    CheckQuit();
    // Ticks go in before the key, so a key's handler runs with the timer already caught up.
    DeliverDueTicks(plannedTick);
    if (event) DeliverKeyEvent(*event);
}

}  // namespace detail

using detail::machine;

namespace {

constexpr HostTime FramePeriod = std::chrono::microseconds(16667);

}  // namespace

void detail::Present() {
    machine.host->Present(machine.video);
    machine.lastPresent = machine.host->Now();
    machine.presented = true;
}

void PowerOn(Host& host) {
    // Wipes everything, exit handlers and program handlers included, so those must be registered
    // after power-on. The vectors are written into this fresh memory below.
    machine = detail::Machine{};
    machine.host = &host;
    machine.config = host.Configuration();
    machine.powerOnTime = host.Now();
    detail::PowerOnBiosHandlers();
    detail::PowerOnTimer();
    detail::PowerOnKeyboard();
    detail::PowerOnVideo();
}

const MachineConfig& Configuration() { return machine.config; }

void AtExit(void (*handler)()) { machine.exitHandlers.push_back(handler); }

void RunExitHandlers() {
    // Handlers registered last run first, as modules shut down in the reverse order of start-up.
    auto handlers = machine.exitHandlers;
    // Emptied before the run, so each handler runs once: one that waits may meet the quit request
    // again and re-enter through LeaveEarly, which then finds no handlers left.
    machine.exitHandlers.clear();
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) (*it)();
}

void LeaveEarly(int status) {
    // Handlers and speaker still need the host, so Finish comes after both.
    RunExitHandlers();
    SpeakerOff();
    std::exit(machine.host->Finish(status));
}

uint8_t* MemoryAt(uint32_t linear) {
    // Checks the first byte only; a caller that goes on from the pointer must itself stay within
    // the memory.
    if (linear >= MemorySize) throw std::out_of_range("address beyond the machine's memory");
    return machine.memory.data() + linear;
}

uint8_t ReadByte(uint16_t segment, uint16_t offset) { return machine.memory[Linear(segment, offset)]; }
void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
    machine.memory[Linear(segment, offset)] = value;
}
uint16_t ReadWord(uint16_t segment, uint16_t offset) {
    // Low byte first. The offset wraps within the segment: a word at 0xFFFF takes its high byte
    // from offset 0.
    return uint16_t(ReadByte(segment, offset) | ReadByte(segment, uint16_t(offset + 1)) << 8);
}
void WriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
    WriteByte(segment, offset, uint8_t(value));
    WriteByte(segment, uint16_t(offset + 1), uint8_t(value >> 8));
}

// The data goes to the start of the one segment each time, so a second call overwrites the first.
FarPointer PlaceData(std::span<const uint8_t> data) {
    if (data.size() > 0x10000) throw std::length_error("program data larger than a segment");
    std::memcpy(MemoryAt(Linear(detail::ProgramDataSegment, 0)), data.data(), data.size());
    return FarPointer{0, detail::ProgramDataSegment};
}

uint8_t In(uint16_t port) {
    switch (port) {
        // Reading does not acknowledge the byte; only bit 7 written to the system control port
        // does.
        case KeyboardDataPort: return machine.keyboardData;
        case SystemControlPort: return machine.systemControl;
        default: return 0xFF;
    }
}

void Out(uint16_t port, uint8_t value) {
    switch (port) {
        case InterruptCommandPort:
            if (value == EndOfInterrupt && machine.irqInService) {
                // A non-specific end of interrupt ends the highest-priority one in service.
                machine.irqInService &= uint8_t(machine.irqInService - 1);
            }
            break;
        case SystemControlPort:
            // Bit 7 high clears the keyboard interface for the next byte, and holds it clear.
            if (value & KeyboardAcknowledgeBit) machine.keyboardDataAcknowledged = true;
            machine.systemControl = value;
            break;
        default: break;
    }
}

void Halt() {
    HaltUntilTick(machine.ticksDelivered + 1);
}

void HaltUntilTick(uint64_t tick) {
    // A tick already delivered becomes the next one: with 100 delivered, asking for 90 waits for
    // 101.
    tick = std::max(tick, machine.ticksDelivered + 1);
    detail::Present();
    // Waits once only. A key ends it before the tick, so a caller that needs the tick itself must
    // check and halt again.
    detail::WaitUntil(machine.powerOnTime + TimeOfTick(tick), tick);
}

void HaltUntilKey() {
    detail::Present();
    detail::WaitUntil(NoDeadline, detail::NoTickPlanned);
}

void Poll() {
    // Nothing was planned beyond the tick already delivered: ticks due by now came late.
    detail::WaitUntil(machine.host->Now(), machine.ticksDelivered);
    // The first poll draws at once; later ones leave at least a frame period since the last
    // drawing, whoever asked for it.
    if (!machine.presented || machine.host->Now() - machine.lastPresent >= FramePeriod) detail::Present();
}

void SpeakerOn(unsigned hertz) {
    if (hertz == 0) return SpeakerOff();
    // Bits 0 and 1 are the PC's timer gate and speaker enable, so a program reading port 0x61 sees
    // the speaker on.
    machine.systemControl |= 0x03;
    // Told only of a change, so repeating the same pitch does not start the tone anew.
    if (machine.speakerHz != hertz) machine.host->Tone(hertz);
    machine.speakerHz = hertz;
}

void SpeakerOff() {
    machine.systemControl &= uint8_t(~0x03);
    if (machine.speakerHz != 0) machine.host->Tone(0);
    machine.speakerHz = 0;
}

void SetKeyboardUse(KeyboardUse use) {
    if (use == machine.keyboardUse) return;
    machine.keyboardUse = use;
    machine.host->KeyboardUseChanged(use);
}

const VideoState& Video() { return machine.video; }

}  // namespace pc
