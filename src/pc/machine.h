// The emulated PC as the game sees it: memory, interrupt vectors, ports, the BIOS services and
// the safe points at which interrupts come. One machine per process; PowerOn starts it.
#pragma once

#include <cstdint>
#include <span>

#include "pc/host.h"
#include "pc/types.h"
#include "pc/video.h"

namespace pc {

using InterruptHandler = void (*)();

// --- Power -------------------------------------------------------------------------------------

// Builds the machine from the host's configuration: zeroed memory, the BIOS data area, the BIOS's
// own interrupt handlers, video mode 3 (or 7 on a monochrome adapter). Replaces any earlier one.
void PowerOn(Host& host);
const MachineConfig& Configuration();

// Registers a function to run when the program ends before its time: leaving early (window
// closed, SIGTERM) or a library ending the process with exit() (a display that went away).
void AtExit(void (*handler)());
// Runs the exit handlers registered so far, once, the last registered first. The program hands it
// to std::atexit, so that an exit() it did not choose still runs them.
void RunExitHandlers();
// Runs the exit handlers, lets the host give back what it took, and ends the process.
[[noreturn]] void LeaveEarly(int status);

// --- Memory ------------------------------------------------------------------------------------

constexpr uint32_t MemorySize = 0x110000;
constexpr uint32_t Linear(uint16_t segment, uint16_t offset) { return (uint32_t(segment) << 4) + offset; }

uint8_t ReadByte(uint16_t segment, uint16_t offset);
void WriteByte(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t ReadWord(uint16_t segment, uint16_t offset);
void WriteWord(uint16_t segment, uint16_t offset, uint16_t value);
// Direct access for block copies (text memory, bitmaps); `linear` + size must lie in memory.
uint8_t* MemoryAt(uint32_t linear);

// Copies program data (a font bitmap, say) into the program's data area of conventional memory
// and returns its far pointer, for BIOS calls that take ES:BP. Space is reused call by call.
FarPointer PlaceData(std::span<const uint8_t> data);

// --- Interrupts --------------------------------------------------------------------------------

// A stable far pointer for a handler function, so that it can stand in the vector table.
FarPointer HandlerAddress(InterruptHandler handler);
FarPointer GetInterruptVector(uint8_t number);
void SetInterruptVector(uint8_t number, FarPointer handler);
// Calls the handler at `handler` as an interrupt (flags pushed, far call); an address that holds
// no handler returns at once.
void CallInterrupt(FarPointer handler);

// --- Ports -------------------------------------------------------------------------------------

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

// --- Safe points -------------------------------------------------------------------------------

// Time passes for the program only here. A wait shows the screen, sleeps in the host until the
// next key event or its wake-up tick, whichever comes first, and delivers what is due: the timer
// ticks that fell meanwhile, one by one in order, then the key event. What a program sees changes
// only by an interrupt, so a wait that sleeps past ticks at which nothing it waits for can happen
// shows it exactly what waking at each of them would have, and the process wakes only when
// something is due.

// Nothing to do until the next interrupt, key event or timer tick (as HLT does).
void Halt();
// For a wait that nothing can end before tick number `tick` (as TicksSincePowerOn counts) but a
// key event: the next fall step, the end of a delay. A tick already delivered counts as the next.
void HaltUntilTick(uint64_t tick);
// For a wait that only a key event can end (a key wait, the pause): no tick wakes it.
void HaltUntilKey();
// Delivers what is due without waiting; shows the screen when a frame is due.
void Poll();

// --- Timer -------------------------------------------------------------------------------------

uint64_t TicksSincePowerOn();  // ticks delivered so far
uint32_t BiosTickCount();      // the time-of-day count at 0040:006C
TimeOfDay ReadTimeOfDay();     // as DOS reports it from the tick count

// --- Delay loop --------------------------------------------------------------------------------

// Counts the passes of a delay loop during one whole timer tick, as a program calibrating itself
// does: waits for the next tick, then runs the loop until the one after.
uint32_t CountDelayLoopPassesOfOneTick();
// Runs `passes` passes of the delay loop; time passes at the machine's speed, through Halt().
void RunDelayLoop(uint64_t passes);

// --- Speaker -----------------------------------------------------------------------------------

void SpeakerOn(unsigned hertz);
void SpeakerOff();

// --- What the keyboard is read for ---------------------------------------------------------------

// The program says what it reads the keyboard for from now on (its dialogs at power-on); the host
// hears of each change. Nothing the program sees depends on it.
void SetKeyboardUse(KeyboardUse use);

// --- BIOS services -----------------------------------------------------------------------------

// INT 10h, the video BIOS: AH=00h set mode, 01h cursor shape, 02h/03h cursor position,
// AX=1007h/1010h/1015h palette and DAC, AX=1100h user font, AX=1112h 8x8 font, AX=1A00h display
// combination code.
void Int10(Registers& regs);
// INT 16h, the BIOS keyboard: AH=00h waits for a key (through Halt) and returns it in AX;
// AH=01h lets due interrupts in, then reports a waiting key in AX without taking it, with `zero`
// false, or `zero` true when none waits.
void Int16(Registers& regs);

// Whether the character that a host gives with a key press changes what the BIOS would put in
// its buffer, were the press to come now (the user's own layout, or a Caps Lock the PC never saw);
// a recording keeps the character only then.
bool TypedCharacterCounts(const KeyEvent& event);

// The video state that the hosts show.
const VideoState& Video();

}  // namespace pc
