// Basic types of the emulated PC: far pointers, register sets, times of day.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc {

// A real-mode far pointer as the interrupt vector table stores it: offset word, then segment.
struct FarPointer {
    uint16_t offset = 0;
    uint16_t segment = 0;
    friend bool operator==(const FarPointer&, const FarPointer&) = default;
};

// The registers that BIOS calls take and give back.
struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, es = 0;
    bool carry = false;
    bool zero = false;  // the zero flag, where a call reports through it

    uint8_t ah() const { return ax >> 8; }
    uint8_t al() const { return ax & 0xFF; }
    uint8_t bh() const { return bx >> 8; }
    uint8_t bl() const { return bx & 0xFF; }
    uint8_t ch() const { return cx >> 8; }
    uint8_t cl() const { return cx & 0xFF; }
    uint8_t dh() const { return dx >> 8; }
    uint8_t dl() const { return dx & 0xFF; }
    void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
    void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
};

struct TimeOfDay {
    uint8_t hours = 12, minutes = 0, seconds = 0, hundredths = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// Wide enough for tick and nanosecond products.
__extension__ typedef __int128 Int128;

// Host time: nanoseconds since the host started. Virtual in the headless host.
using HostTime = std::chrono::nanoseconds;

// The timer chip's rate: 1193182 / 65536 ticks a second.
constexpr int64_t TimerInputHz = 1193182;
constexpr int64_t TimerDivisor = 65536;
constexpr uint32_t TicksPerDay = 0x1800B0;

// Host time at which tick number n (counted from power-on) falls.
constexpr HostTime TimeOfTick(uint64_t n) {
    // n * 65536 / 1193182 seconds, in nanoseconds, rounded up so that the tick is due at that time.
    const Int128 ns = (Int128)n * TimerDivisor * 1000000000 + TimerInputHz - 1;
    return HostTime(int64_t(ns / TimerInputHz));
}

// Number of ticks that have fallen by host time t.
constexpr uint64_t TicksBy(HostTime t) {
    if (t.count() <= 0) return 0;
    return uint64_t((Int128)t.count() * TimerInputHz / ((Int128)TimerDivisor * 1000000000));
}

}  // namespace pc
