// The machine's state, shared by the files of src/pc only.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "pc/host.h"
#include "pc/layout.h"
#include "pc/machine.h"

namespace pc::detail {

// Where things live in the model's address space.
constexpr uint16_t BiosCodeSegment = 0xF000;     // the BIOS's own handlers
constexpr uint16_t ProgramCodeSegment = 0x1000;  // handlers that the program installs
constexpr uint16_t ProgramDataSegment = 0x2000;  // PlaceData's area

// The machine's memory, zero at power-on. It comes from calloc, whose fresh pages the system
// gives as zeros when first touched: the pages the program never uses cost neither start-up
// time nor resident memory.
class Memory {
  public:
    Memory() : bytes_(static_cast<uint8_t*>(std::calloc(MemorySize, 1))) {
        if (!bytes_) throw std::bad_alloc();
    }
    uint8_t* data() { return bytes_.get(); }
    uint8_t& operator[](uint32_t linear) { return bytes_[linear]; }

  private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<uint8_t[], Free> bytes_;
};

struct Machine {
    Host* host = nullptr;
    MachineConfig config;
    Memory memory;

    std::vector<InterruptHandler> programHandlers;  // index = offset / 16 in ProgramCodeSegment
    std::vector<void (*)()> exitHandlers;

    uint8_t irqInService = 0;   // the interrupt controller's in-service bits
    uint8_t keyboardData = 0;   // port 0x60
    uint8_t systemControl = 0;  // port 0x61
    uint8_t typedCharacter = 0; // the character the host gave with the key byte being delivered
    bool keyboardDataAcknowledged = true;  // port 0x60's byte, by bit 7 of port 0x61 raised

    HostTime powerOnTime{};
    uint64_t ticksDelivered = 0;
    HostTime lastPresent{};
    bool presented = false;

    KeyboardUse keyboardUse = KeyboardUse::Dialogs;

    bool e0Prefix = false;  // the BIOS keyboard handler's state
    bool e1Prefix = false;

    VideoState video;
    unsigned speakerHz = 0;
};

extern Machine machine;

void PowerOnBiosHandlers();
void BiosTimerHandler();     // INT 8
void BiosKeyboardHandler();  // INT 9
void PowerOnVideo();
void PowerOnKeyboard();
void PowerOnTimer();
// The `plannedTick` of a wait that only a key event ends: no tick it lets pass is late.
constexpr uint64_t NoTickPlanned = UINT64_MAX;
// Runs the timer ticks due by the host's Now(), in order. Every tick up to `plannedTick`, the last
// the wait just ended was meant to cover, is run; of those beyond, which the host was late for (a
// suspended process), only so many are run and the rest only advance the clock.
void DeliverDueTicks(uint64_t plannedTick);
void DeliverKeyEvent(const KeyEvent& event);
void RaiseIrq(int irq);
// Waits in the host until `until` (NoDeadline: no tick ends the wait) or a key event, then
// delivers the ticks due, as DeliverDueTicks(plannedTick), and the event.
void WaitUntil(HostTime until, uint64_t plannedTick);
void CheckQuit();
// Shows the screen through the host.
void Present();

}  // namespace pc::detail
