// The game's own keyboard driver: while a game screen is up it takes INT 9, keeps the keys held
// down, queues one scan code per new press and repeats held keys from the timer tick (INT 1Ch).
// Dialogs read the BIOS instead, so the game switches the capture off around them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/types.h"

namespace input {

constexpr int KeyQueueSize = 16;  // a ring: one slot stays free, so at most 15 codes wait
constexpr int MaxHeldKeys = 16;

struct HeldKey {
    uint8_t code;         // make code
    uint8_t repeatCount;  // ticks since the last time this key was queued
};

struct KeyboardDriverState {
    std::array<uint8_t, KeyQueueSize> KeyQueue;
    uint8_t queueHead;  // oldest code; written only by the game loop's side
    uint8_t queueTail;  // next free slot; written only by the handlers' side
    std::array<HeldKey, MaxHeldKeys> HeldKeys;  // in the order the keys went down
    uint8_t heldCount;
    uint8_t repeatRate;  // ticks; 1 for the whole run
    bool captureOn;      // KeyboardHandler stands in INT 9
    bool altHeld;        // an Alt key is down; the game loop clears it after an Alt shortcut
    pc::FarPointer savedInt9Vector;
    pc::FarPointer savedInt1CVector;
};

extern KeyboardDriverState keyboardDriver;

// Program entry, before the main routine: saves INT 9 and INT 1Ch and hooks the repeat handler.
void InitKeyboardDriver();
// Program entry, after the main routine: both saved vectors back, whatever the capture state.
void RestoreKeyboardVectors();
// On: our handler on INT 9 with an empty queue and held list. Off: the BIOS's handler back, with
// its buffer emptied so that keys typed into the game do not reach the next dialog.
void SetKeyboardCapture(bool on);
// The oldest queued scan code, or 0 when none waits. The game loop calls it once a pass.
uint8_t GetKey();
// Queues a code; dropped when 15 already wait. Called by the two handlers only.
void PutKey(uint8_t code);
// Empties the queue and forgets the held keys.
void ClearKeyQueue();
void SetRepeatRate(uint8_t rate);

// INT 9: one byte from the keyboard controller.
void KeyboardHandler();
// INT 1Ch: repeats the held keys, then chains to the handler found at start.
void RepeatTickHandler();
// The fewest timer ticks from now after which RepeatTickHandler queues a held key again; none
// when no key would ever be (capture off, no key held), so the game loop knows when to wake.
std::optional<uint16_t> TicksToNextRepeat();

}  // namespace input
