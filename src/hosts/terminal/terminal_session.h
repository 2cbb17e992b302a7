// The terminal as the game uses it and as it must be given back: raw mode, the alternate
// screen, the keypad and focus modes, the keyboard protocol pushed and popped, one write at a
// time to standard output. Every way out leads through Leave and Close, a crash included.
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/input_decoder.h"
#include "hosts/terminal/screen_renderer.h"
#include "pc/types.h"

namespace hosts::terminal {

enum class KeyboardProtocol : uint8_t { Legacy, Kitty, Win32 };

class TerminalSession {
  public:
    // Saves the terminal's settings and puts it in raw mode; false with a reason when standard
    // input and output are not a terminal.
    bool Open(std::string& error, bool linuxConsole);
    // Enters the alternate screen and the modes the game uses.
    void Enter();
    // Switches the keyboard protocol (after the terminal answered that it has it).
    void UseKeyboardProtocol(KeyboardProtocol protocol);
    KeyboardProtocol Protocol() const { return protocol_; }
    // From now on, leaving waits up to `limit` for the terminal's answer to a query sent after
    // the keyboard protocol is popped, dropping all it sends before (see exit_fence.h).
    void UseExitFence(pc::HostTime limit) { fenceLimit_ = limit; }
    // Leaves the alternate screen and every mode entered, the keyboard protocol first.
    void Leave();
    // Gives the terminal its settings back.
    void Close();
    // Raw mode again (after a stop and continue, the shell may have changed the settings).
    void MakeRaw();
    // Leaves, stops the process as SIGTSTP would, and enters again when continued.
    void Suspend();

    // All of `bytes` in one write as far as the terminal takes them; false once output failed.
    bool Write(std::string_view bytes);
    // The terminal's size; a terminal that does not tell is taken to be large enough.
    TerminalSize Size() const;
    // The control characters of its interrupt, quit and suspend keys, as stty set them.
    TerminalKeyCharacters KeyCharacters() const;

  private:
    std::string LeaveBytes() const;
    void UpdateCrashRestore();
    void DropWhatTheTerminalStillSends();

    bool open_ = false;
    bool entered_ = false;
    bool linuxConsole_ = false;
    bool outputFailed_ = false;
    KeyboardProtocol protocol_ = KeyboardProtocol::Legacy;
    std::optional<pc::HostTime> fenceLimit_;
    termios saved_{};
};

}  // namespace hosts::terminal
