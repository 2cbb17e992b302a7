// Turns the bytes that a terminal sends into PC key events: the kitty keyboard protocol, Windows
// Terminal's win32-input-mode, and the escape sequences of xterm, the Linux console and rxvt.
// Where the terminal reports no releases, each key is released a short time after its last
// press. Pure: bytes and the time they arrived go in, events come out; the host does the I/O.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/key_codes.h"
#include "hosts/terminal/locale_charset.h"
#include "pc/host.h"

namespace hosts::terminal {

// What the terminal said to the queries sent at start-up.
struct TerminalAnswers {
    bool deviceAttributes = false;    // DA1: every query sent before it has been answered
    std::optional<int> kittyFlags;    // the kitty keyboard protocol is there
    bool win32InputMode = false;      // DECRQM: mode 9001 is known
    bool synchronizedOutput = false;  // DECRQM: mode 2026 is known
};

// The terminal's own keys, which act as the signals they send in a terminal's cooked mode.
enum class TerminalKey : uint8_t { Interrupt, Quit, Suspend };

// The control characters of those keys (Ctrl-C, Ctrl-\, Ctrl-Z unless stty changed them); 0 for
// none.
struct TerminalKeyCharacters {
    uint8_t interrupt = 0, quit = 0, suspend = 0;
};

class InputDecoder {
  public:
    // A lone Escape byte is the Escape key once this long has passed without the rest of a
    // sequence (terminals send a sequence in one write, so its bytes come together).
    static constexpr pc::HostTime EscapeTimeout = std::chrono::milliseconds(50);
    // Without release reports a key is released this long after its last press or repeat:
    // longer than the gaps of a terminal's auto-repeat, shorter than its delay before repeating.
    static constexpr pc::HostTime ReleaseDelay = std::chrono::milliseconds(150);
    // The same key again sooner than this is the terminal's auto-repeat (a typematic make);
    // later, it is a new tap and gets a release first.
    static constexpr pc::HostTime RepeatGap = std::chrono::milliseconds(80);

    // On once the kitty protocol is pushed: its sequences then carry their own releases.
    void SetExplicitReleases(bool on) { explicitReleases_ = on; }
    // The keyboard protocols send the terminal's own keys as key events, which the terminal does
    // not act on: these are taken apart (TakeTerminalKey) and never become PC keys.
    void SetTerminalKeyCharacters(TerminalKeyCharacters characters) {
        terminalKeyCharacters_ = characters;
    }
    // In a locale of single-byte characters each byte above 0x7F is one of these; without them
    // such bytes are UTF-8.
    void SetHighByteCharacters(std::optional<HighByteCharacters> characters) {
        highBytes_ = characters;
    }

    // Bytes read at time `now`. A sequence cut off at the end is kept for the next call.
    void Feed(std::string_view bytes, pc::HostTime now);
    // Lets time pass: a waiting lone Escape becomes a key, keys due for release are released.
    void Advance(pc::HostTime now);
    // When Advance next has something to do, if anything waits.
    std::optional<pc::HostTime> NextDeadline() const;
    // The oldest decoded event.
    std::optional<pc::KeyEvent> TakeEvent();
    // The oldest of the terminal's own keys pressed.
    std::optional<TerminalKey> TakeTerminalKey();
    // Releases every key held (the terminal lost the focus, so no releases would come).
    void ReleaseAll();

    const TerminalAnswers& Answers() const { return answers_; }

  private:
    struct HeldKey {
        pc::KeyCode key;
        bool timed = false;  // released by time, not by the terminal
        pc::HostTime releaseAt{};
        pc::HostTime lastArrival{};
    };
    struct Sequence;  // a parsed control sequence

    size_t DecodeOne(std::string_view s, bool flush, pc::HostTime now);
    size_t DecodeEscape(std::string_view s, bool flush, pc::HostTime now);
    size_t DecodeCsi(std::string_view s, bool flush, pc::HostTime now);
    size_t DecodeSs3(std::string_view s, bool flush, pc::HostTime now);
    size_t DecodeHighByte(std::string_view s, bool flush, uint8_t modifiers, pc::HostTime now);
    size_t DecodeUtf8(std::string_view s, bool flush, uint8_t modifiers, pc::HostTime now);
    void TypeCharacter(char32_t c, uint8_t modifiers, pc::HostTime now);
    void TypeByte(uint8_t byte, uint8_t modifiers, pc::HostTime now);
    void Dispatch(const Sequence& seq, pc::HostTime now);
    void Answer(const Sequence& seq);
    void KittyKey(const Sequence& seq, pc::HostTime now);
    void Win32Key(const Sequence& seq);
    bool TerminalsOwnKey(int controlCharacter, bool pressed);
    void SequenceKey(pc::KeyCode key, int modifierField, int eventType, pc::HostTime now);

    void LegacyPress(pc::KeyCode key, uint8_t modifiers, uint8_t character, pc::HostTime now);
    void ExplicitEvent(pc::KeyCode key, bool released, uint8_t character);
    void ReleaseDue(pc::HostTime now);
    void Push(pc::KeyCode key, bool released, uint8_t character);
    HeldKey* FindHeld(pc::KeyCode key);
    void Forget(pc::KeyCode key);

    bool explicitReleases_ = false;
    std::string pending_;  // bytes of a sequence not yet complete
    pc::HostTime pendingSince_{};
    std::vector<HeldKey> held_;
    std::deque<pc::KeyEvent> events_;
    TerminalKeyCharacters terminalKeyCharacters_;
    std::optional<HighByteCharacters> highBytes_;
    std::deque<TerminalKey> terminalKeys_;
    TerminalAnswers answers_;
};

}  // namespace hosts::terminal
