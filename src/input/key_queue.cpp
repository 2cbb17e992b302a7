// The ring of scan codes between the interrupt handlers (producers) and the game loop (consumer).
// Each side writes only its own index with a single byte store, so no lock is needed.
#include "input/keyboard_driver.h"

namespace input {

KeyboardDriverState keyboardDriver{};

namespace {

uint8_t NextSlot(uint8_t index) {
    return uint8_t((index + 1) % KeyQueueSize);
}

}  // namespace

void PutKey(uint8_t code) {
    auto& d = keyboardDriver;
    if (NextSlot(d.queueTail) == d.queueHead)
        return;  // full: the key is lost, as on the real thing
    d.KeyQueue[d.queueTail] = code;
    d.queueTail = NextSlot(d.queueTail);
}

uint8_t GetKey() {
    auto& d = keyboardDriver;
    if (d.queueHead == d.queueTail) return 0;
    const uint8_t code = d.KeyQueue[d.queueHead];
    d.queueHead = NextSlot(d.queueHead);
    return code;
}

void ClearKeyQueue() {
    auto& d = keyboardDriver;
    d.queueHead = 0;
    d.queueTail = 0;
    // The counters stay as they are: a new entry starts its own at 0.
    d.heldCount = 0;
}

}  // namespace input
