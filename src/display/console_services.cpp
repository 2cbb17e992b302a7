// The millisecond delay, the speaker, the clock and the seeding of the random generator.
#include "display/console.h"
#include "pc/machine.h"

namespace display {

void DelayMs(uint16_t ms) {
    pc::RunDelayLoop(uint64_t(ms) * console.delayCountPerMs);
}

void ToneOn(unsigned hertz) {
    pc::SpeakerOn(hertz);
}
void ToneOff() {
    pc::SpeakerOff();
}

pc::TimeOfDay ReadClock() {
    return pc::ReadTimeOfDay();
}

void SeedRandom() {
    const pc::TimeOfDay t = ReadClock();
    // Hundredths since midnight: a different seed for every start a moment apart.
    SeedRandomWith(((uint64_t(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths);
}

}  // namespace display
