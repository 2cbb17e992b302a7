/*
 * Turns times, settings and key events into script lines, returned as text without a line end. The
 * functions keep no state between calls. Wait lines count whole ticks first and then milliseconds
 * from the edge reached, so they land exactly only on times that the grid functions give. Disk
 * lines are worked out by following what each line already written does to the disk.
 */
#include "hosts/headless/script_writer.h"

#include <cstdio>

#include "pc/cp437.h"
#include "pc/keyboard_keys.h"

namespace hosts::headless {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds OneMs(1);

pc::HostTime TickEdgeAtOrBefore(pc::HostTime t) {
    return pc::TimeOfTick(pc::TicksBy(t));
}

std::string TwoDigits(int value) {
    // The tens are reduced too, so the result stays two characters long: 7 gives 07, and 123 gives
    // 23.
    return {char('0' + value / 10 % 10), char('0' + value % 10)};
}

}  // namespace

bool OnGrid(pc::HostTime t) {
    return GridAtOrBefore(t) == t;
}

pc::HostTime GridAtOrBefore(pc::HostTime t) {
    const pc::HostTime edge = TickEdgeAtOrBefore(t);
    // The cast drops the fraction, so 3.7 ms after the edge becomes 3 ms after it.
    return edge + std::chrono::duration_cast<milliseconds>(t - edge);
}

pc::HostTime GridAfter(pc::HostTime t) {
    const pc::HostTime next = GridAtOrBefore(t) + OneMs;
    // The grid starts afresh at each tick. When a tick is not a whole number of milliseconds, its
    // last step is shorter than one, and adding a full millisecond would jump past the next edge
    // to a time off the grid.
    const pc::HostTime nextTick = pc::TimeOfTick(pc::TicksBy(t) + 1);
    return next < nextTick ? next : nextTick;
}

std::vector<std::string> WaitLines(pc::HostTime from, pc::HostTime to) {
    std::vector<std::string> lines;
    const uint64_t fromTick = pc::TicksBy(from), toTick = pc::TicksBy(to);
    pc::HostTime reached = from;
    // Waiting for ticks ends on an edge, so the offset of the start within its tick drops out:
    // from 5 ms into tick 10 to 3 ms into tick 12 gives "wait 2" and "wait 3ms". Within one tick
    // the milliseconds count from the start itself.
    if (toTick > fromTick) {
        lines.push_back("wait " + std::to_string(toTick - fromTick));
        reached = pc::TimeOfTick(toTick);
    }
    const auto ms = std::chrono::duration_cast<milliseconds>(to - reached).count();
    if (ms > 0) lines.push_back("wait " + std::to_string(ms) + "ms");
    return lines;
}

std::string ClockLine(const pc::TimeOfDay& time) {
    return "clock " + TwoDigits(time.hours) + ":" + TwoDigits(time.minutes) + ":" +
           TwoDigits(time.seconds) + "." + TwoDigits(time.hundredths);
}

std::string AdapterLine(pc::Adapter adapter) {
    // Indexed by the enum's value, so the names must stay in its order.
    static constexpr const char* Names[] = {"vga", "ega", "cga", "mono"};
    return std::string("adapter ") + Names[size_t(adapter)];
}

std::string DelayLoopLine(uint32_t passesPerTick) {
    return "delay-loop " + std::to_string(passesPerTick);
}

std::string ScoreLine(const ScoreEntry& entry) {
    return "score " + std::to_string(entry.mode) + " " + std::to_string(entry.place) + " " +
           std::to_string(entry.points) + " \"" + pc::Cp437ToUtf8(entry.name) + "\"";
}

std::optional<std::string> KeyLine(const pc::KeyEvent& event, bool withCharacter) {
    const pc::KeyCode code{event.scanCode, event.extended};
    for (const pc::KeyboardKey& key : pc::KeyboardKeys) {
        if (key.code != code) continue;
        std::string line = (event.released ? "release " : "press ") + std::string(key.name);
        if (!withCharacter || event.character == 0) return line;
        const char32_t c = pc::Cp437ToUnicode[event.character];
        // A blank would vanish at the line's end; it goes by its number.
        if (c == U' ' || c == 0xA0) {
            // Only U+0020 and U+00A0 get here: six characters and the terminator fit.
            char number[8];
            std::snprintf(number, sizeof number, "U+%04X", unsigned(c));
            return line + " " + number;
        }
        return line + " " + pc::Utf8(c);
    }
    return std::nullopt;
}

std::string ChecksumLine(uint32_t checksum) {
    // Eight digits and the terminator. The zero padding matters, as ParseHex32 refuses a shorter
    // word.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", unsigned(checksum));
    return std::string("expect checksum ") + hex;
}

std::string QuitLine(int status) {
    return status == 0 ? "quit" : "quit " + std::to_string(status);
}

std::vector<std::string> DiskLines(const pc::DiskState& from, const pc::DiskState& to) {
    static constexpr const char* Names[] = {"ok", "full", "write-protected", "not-ready"};
    std::vector<std::string> lines;
    // The state a reader would be in after the lines written so far; later steps compare with
    // this, not with the starting state.
    pc::DiskState now = from;
    // Only `disk ok` gives the free-space question back to the file system.
    if (!to.freeBytes && now.freeBytes) {
        lines.push_back("disk ok");
        // The condition is back at its default as well, so a different one is written again below.
        now = {};
    }
    if (to.condition != now.condition) {
        lines.push_back(std::string("disk ") + Names[size_t(to.condition)]);
        // This line also drops the free-space number, so one that is still wanted is repeated:
        // from full with 1000 to ok with 1000 gives "disk ok" and "disk free 1000".
        if (to.condition == pc::DiskCondition::Ok) now.freeBytes.reset();
    }
    if (to.freeBytes && to.freeBytes != now.freeBytes)
        lines.push_back("disk free " + std::to_string(*to.freeBytes));
    return lines;
}

}  // namespace hosts::headless
