// The one interface between the emulated PC and the hosts that give it a screen, keys, time and
// sound. The PC calls it; the hosts (headless, terminal, window) implement it.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/types.h"
#include "pc/video.h"

namespace pc {

// The `until` of a wait that has no deadline.
constexpr HostTime NoDeadline = HostTime::max();

// One change of one key: a press or a release, as scan code set 1 sees it.
struct KeyEvent {
    uint8_t scanCode = 0;   // make code, 1..0x7F
    bool extended = false;  // sent with an E0 prefix (the grey keys, right Ctrl and Alt, ...)
    bool released = false;
    // The character the user typed in their own layout (code page 437), or 0 to let the BIOS
    // translate by the US layout.
    uint8_t character = 0;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// What the machine is, fixed at power-on.
struct MachineConfig {
    Adapter adapter = Adapter::Vga;
    TimeOfDay startTime{};                 // time of day at power-on
    uint32_t delayLoopPassesPerTick = 100000;
};

// What the program reads the keyboard for: its dialogs (through the BIOS, or a button's own handler)
// or the game itself, where every key is a player's or a command's.
enum class KeyboardUse : uint8_t { Dialogs, Game };

// How the disk behaves; the headless host can make it fail on purpose.
enum class DiskCondition : uint8_t { Ok, Full, WriteProtected, NotReady };
// What the program is about to do to the disk when it asks the host how the disk behaves.
enum class DiskStep : uint8_t { FreeSpace, Create, Write, Replace, Delete };
struct DiskState {
    DiskCondition condition = DiskCondition::Ok;
    // The free-space query's answer in place of the file system's; a full disk answers 0.
    std::optional<uint64_t> freeBytes;
    friend bool operator==(const DiskState&, const DiskState&) = default;
};

class Host {
public:
    virtual ~Host() = default;

    virtual MachineConfig Configuration() = 0;
    virtual HostTime Now() = 0;
    // Sleeps until a key event arrives or `until` is reached, whichever is first; one event a call.
    // `until` may have passed (a poll: return at once) or be NoDeadline (only a key event or a
    // reason to quit ends the wait). Returning early with nothing is allowed, the PC waits again,
    // but it costs a wake-up: a host wakes before `until` only for what it must do itself (a key
    // release it makes up, a blink it draws, a signal). Ticks are not the host's concern: the PC
    // counts them from Now() when the call returns.
    virtual std::optional<KeyEvent> WaitKeyEvent(HostTime until) = 0;
    // Shows the screen; called at most about 60 times a second and before every wait.
    virtual void Present(const VideoState& video) = 0;
    virtual void Tone(unsigned hertz) = 0;  // 0 = off

    // An exit status when the program must end at the next safe point (window closed, SIGTERM,
    // the script ran out), else nothing.
    virtual std::optional<int> QuitRequested() { return std::nullopt; }
    // How the disk behaves for `step`, asked just before the program takes it.
    virtual DiskState Disk(DiskStep /*step*/) { return {}; }
    // The program reads the keyboard for something else now (for its dialogs at power-on). A host
    // may turn its other input (game pads) into other keys for each.
    virtual void KeyboardUseChanged(KeyboardUse) {}
    // The program has ended with `exitCode` (or is leaving early); the host gives back what it took
    // and returns the process's exit status.
    virtual int Finish(int exitCode) { return exitCode; }
};

}  // namespace pc
