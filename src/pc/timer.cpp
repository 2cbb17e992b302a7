// The timer tick (IRQ 0 -> INT 8 -> INT 1Ch), the time of day the BIOS keeps from it, and the
// delay loop whose passes take time at the machine's speed.
#include <algorithm>

#include "pc/machine_state.h"

namespace pc {

using detail::machine;

namespace {

// Ticks that are run one by one when the host falls far behind a wait's end (a suspended
// terminal, say); the rest only advance the clock, so that waking up does not replay minutes of
// ticks.
constexpr uint64_t MaxTicksReplayed = 1000;

constexpr uint64_t HundredthsPerDay = 8640000;

// DOS scales the tick count so that a day of 0x1800B0 ticks is exactly 24 hours.
uint32_t TicksOfTimeOfDay(const TimeOfDay& t) {
    const uint64_t hundredths =
        ((uint64_t(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
    // Round up, so that reading the clock back gives the time set (or a moment later).
    const uint64_t ticks = (hundredths * TicksPerDay + HundredthsPerDay - 1) / HundredthsPerDay;
    return uint32_t(ticks % TicksPerDay);
}

void AdvanceTimeOfDay(uint32_t ticks) {
    uint32_t count = ReadWord(BiosDataSegment, TickCountDword) |
                     uint32_t(ReadWord(BiosDataSegment, TickCountDword + 2)) << 16;
    count += ticks;
    if (count >= TicksPerDay) {
        count %= TicksPerDay;
        WriteByte(BiosDataSegment, MidnightFlag, 1);
    }
    WriteWord(BiosDataSegment, TickCountDword, uint16_t(count));
    WriteWord(BiosDataSegment, TickCountDword + 2, uint16_t(count >> 16));
}

}  // namespace

namespace detail {

void PowerOnTimer() {
    const uint32_t count = TicksOfTimeOfDay(machine.config.startTime);
    WriteWord(BiosDataSegment, TickCountDword, uint16_t(count));
    WriteWord(BiosDataSegment, TickCountDword + 2, uint16_t(count >> 16));
}

void BiosTimerHandler() {
    AdvanceTimeOfDay(1);
    CallInterrupt(GetInterruptVector(0x1C));
    Out(InterruptCommandPort, EndOfInterrupt);
}

void DeliverDueTicks(uint64_t plannedTick) {
    const uint64_t due = TicksBy(machine.host->Now() - machine.powerOnTime);
    const uint64_t replayedUpTo =
        std::max(std::min(plannedTick, due), machine.ticksDelivered) + MaxTicksReplayed;
    if (due > replayedUpTo) {
        const uint64_t skipped = due - replayedUpTo;
        AdvanceTimeOfDay(uint32_t(skipped % TicksPerDay));
        machine.ticksDelivered += skipped;
    }
    while (machine.ticksDelivered < due) {
        ++machine.ticksDelivered;
        RaiseIrq(0);
    }
}

}  // namespace detail

uint64_t TicksSincePowerOn() { return machine.ticksDelivered; }

uint32_t BiosTickCount() {
    return ReadWord(BiosDataSegment, TickCountDword) |
           uint32_t(ReadWord(BiosDataSegment, TickCountDword + 2)) << 16;
}

TimeOfDay ReadTimeOfDay() {
    const uint64_t hundredths = uint64_t(BiosTickCount()) * HundredthsPerDay / TicksPerDay;
    TimeOfDay t;
    t.hundredths = uint8_t(hundredths % 100);
    t.seconds = uint8_t(hundredths / 100 % 60);
    t.minutes = uint8_t(hundredths / 6000 % 60);
    t.hours = uint8_t(hundredths / 360000 % 24);
    return t;
}

uint32_t CountDelayLoopPassesOfOneTick() {
    // Start on a tick edge, then count through one whole tick.
    const uint64_t start = machine.ticksDelivered;
    while (machine.ticksDelivered == start) Halt();
    const uint64_t counted = machine.ticksDelivered;
    while (machine.ticksDelivered == counted) Halt();
    return machine.config.delayLoopPassesPerTick;
}

void RunDelayLoop(uint64_t passes) {
    const uint64_t speed = machine.config.delayLoopPassesPerTick ? machine.config.delayLoopPassesPerTick : 1;
    const Int128 ns = (Int128)passes * TimerDivisor * 1000000000 / ((Int128)TimerInputHz * speed);
    const HostTime deadline = machine.host->Now() + HostTime(int64_t(ns));
    // Keys and ticks come in as they fall, but only the deadline wakes the loop.
    while (machine.host->Now() < deadline) {
        detail::Present();
        detail::WaitUntil(deadline, TicksBy(deadline - machine.powerOnTime));
    }
}

}  // namespace pc
