#include "hosts/terminal/input_decoder.h"

#include <algorithm>
#include <array>

#include "pc/cp437.h"

namespace hosts::terminal {

namespace {

constexpr uint8_t Esc = 0x1B;
// A control sequence longer than this is garbage, not a key.
constexpr size_t MaxSequenceBytes = 64;
// A flood of input beyond this many waiting events is dropped, as a keyboard buffer overflows.
constexpr size_t MaxWaitingEvents = 4096;
// The first kitty key code of the private-use area, where its functional keys live.
constexpr uint32_t KittyPrivateFirst = 57344, KittyPrivateLast = 63743;

// Kitty's modifier bit for Caps Lock (after subtracting 1 from the field).
constexpr int KittyCapsLock = 64, KittyNumLock = 128;

enum KittyEvent { KittyPress = 1, KittyRepeat = 2, KittyRelease = 3 };

uint8_t Cp437Character(uint32_t unicode) {
    if (unicode < 0x20 || unicode == 0x7F) return 0;
    const int code = pc::Cp437FromUnicode(char32_t(unicode));
    return code > 0 ? uint8_t(code) : 0;
}

}  // namespace

// One control sequence: ESC [ (private marker) parameters (intermediates) final.
struct InputDecoder::Sequence {
    static constexpr int MaxFields = 8, MaxSubfields = 4;
    char privateMarker = 0;
    char intermediate = 0;
    char final = 0;
    // fields[i][j]: sub-parameter j of parameter i, -1 when left out.
    std::array<std::array<int, MaxSubfields>, MaxFields> fields;
    Sequence() {
        for (auto& f : fields) f.fill(-1);
    }
    int Get(int field, int sub, int otherwise) const {
        const int v = fields[field][sub];
        return v < 0 ? otherwise : v;
    }
};

void InputDecoder::Feed(std::string_view bytes, pc::HostTime now) {
    Advance(now);
    pending_.append(bytes);
    size_t pos = 0;
    while (pos < pending_.size()) {
        const size_t used = DecodeOne(std::string_view(pending_).substr(pos), false, now);
        if (used == 0) break;
        pos += used;
    }
    pending_.erase(0, pos);
    if (!pending_.empty()) pendingSince_ = now;
}

void InputDecoder::Advance(pc::HostTime now) {
    ReleaseDue(now);
    if (!pending_.empty() && now - pendingSince_ >= EscapeTimeout) {
        // Nothing more came: take what is there as it stands, as of the moment that was clear.
        const pc::HostTime decided = pendingSince_ + EscapeTimeout;
        size_t pos = 0;
        while (pos < pending_.size())
            pos += DecodeOne(std::string_view(pending_).substr(pos), true, decided);
        pending_.clear();
        ReleaseDue(now);
    }
}

std::optional<pc::HostTime> InputDecoder::NextDeadline() const {
    std::optional<pc::HostTime> next;
    if (!pending_.empty()) next = pendingSince_ + EscapeTimeout;
    for (const HeldKey& h : held_)
        if (h.timed && (!next || h.releaseAt < *next)) next = h.releaseAt;
    return next;
}

std::optional<TerminalKey> InputDecoder::TakeTerminalKey() {
    if (terminalKeys_.empty()) return std::nullopt;
    const TerminalKey key = terminalKeys_.front();
    terminalKeys_.pop_front();
    return key;
}

std::optional<pc::KeyEvent> InputDecoder::TakeEvent() {
    if (events_.empty()) return std::nullopt;
    const pc::KeyEvent e = events_.front();
    events_.pop_front();
    return e;
}

void InputDecoder::ReleaseAll() {
    // Keys before the modifiers, so that nothing is seen as a modified key on the way up.
    for (int pass = 0; pass < 2; ++pass)
        for (const HeldKey& h : held_)
            if (IsModifierKey(h.key) == (pass == 1)) Push(h.key, true, 0);
    held_.clear();
}

// --- Tokens ------------------------------------------------------------------------------------

// Decodes the token at the start of `s`; the bytes used, 0 when it is incomplete. With `flush`
// nothing more will come: an incomplete token is decoded as far as it goes or dropped.
size_t InputDecoder::DecodeOne(std::string_view s, bool flush, pc::HostTime now) {
    const uint8_t b = uint8_t(s[0]);
    if (b == Esc) return DecodeEscape(s, flush, now);
    if (b < 0x80) {
        TypeByte(b, 0, now);
        return 1;
    }
    return DecodeHighByte(s, flush, 0, now);
}

size_t InputDecoder::DecodeEscape(std::string_view s, bool flush, pc::HostTime now) {
    if (s.size() == 1) {
        if (!flush) return 0;
        LegacyPress(pc::Key("Esc"), 0, 27, now);
        return 1;
    }
    const uint8_t next = uint8_t(s[1]);
    if (next == '[') return DecodeCsi(s, flush, now);
    if (next == 'O') return DecodeSs3(s, flush, now);
    if (next == Esc) {
        // The first of two is a key of its own; the second may start a sequence.
        LegacyPress(pc::Key("Esc"), 0, 27, now);
        return 1;
    }
    // The Escape prefix of Alt+key.
    if (next < 0x80) {
        TypeByte(next, AltModifier, now);
        return 2;
    }
    const size_t used = DecodeHighByte(s.substr(1), flush, AltModifier, now);
    return used == 0 ? 0 : used + 1;
}

size_t InputDecoder::DecodeCsi(std::string_view s, bool flush, pc::HostTime now) {
    auto incomplete = [&]() -> size_t {
        if (!flush && s.size() < MaxSequenceBytes) return 0;
        if (s.size() == 2) {  // ESC [ and nothing more: Alt+[
            TypeByte('[', AltModifier, now);
            return 2;
        }
        return s.size();  // dropped
    };
    size_t i = 2;
    if (i < s.size() && s[i] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
        if (i + 1 >= s.size()) return incomplete();
        const char k = s[i + 1];
        if (k >= 'A' && k <= 'E') LegacyPress(FunctionKey(k - 'A' + 1), 0, 0, now);
        return i + 2;
    }
    Sequence seq;
    if (i < s.size() && std::string_view("<=>?").find(s[i]) != std::string_view::npos)
        seq.privateMarker = s[i++];
    int field = 0, sub = 0;
    for (; i < s.size(); ++i) {
        const uint8_t c = uint8_t(s[i]);
        if (c >= '0' && c <= '9') {
            if (field < Sequence::MaxFields && sub < Sequence::MaxSubfields) {
                int& v = seq.fields[field][sub];
                v = std::min((v < 0 ? 0 : v) * 10 + (c - '0'), 9999999);
            }
        } else if (c == ';') {
            ++field;
            sub = 0;
        } else if (c == ':') {
            ++sub;
        } else if (c == '$' && !seq.privateMarker && !seq.intermediate) {
            seq.final = '$';  // rxvt's shifted keys end in '$'
            Dispatch(seq, now);
            return i + 1;
        } else if (c >= 0x20 && c <= 0x2F) {
            seq.intermediate = char(c);
        } else if (c >= 0x40 && c <= 0x7E) {
            seq.final = char(c);
            if (i < MaxSequenceBytes) Dispatch(seq, now);  // longer is garbage
            return i + 1;
        } else {
            return i;  // not part of a sequence: drop what came before it, decode it afresh
        }
    }
    return incomplete();
}

size_t InputDecoder::DecodeSs3(std::string_view s, bool flush, pc::HostTime now) {
    // ESC O, an optional modifier digit (old xterm), one final byte.
    size_t i = 2;
    uint8_t modifiers = 0;
    if (i < s.size() && s[i] >= '1' && s[i] <= '9') modifiers = uint8_t(s[i++] - '1');
    if (i >= s.size()) {
        if (!flush) return 0;
        if (s.size() == 2) TypeByte('O', AltModifier, now);  // ESC O alone: Alt+O
        return s.size();
    }
    const char final = s[i];
    pc::KeyCode key = ApplicationKeypadKey(final);
    if (key.make == 0) key = LetterKey(final);
    if (key.make == 0 && final >= 'a' && final <= 'd') {  // rxvt's Ctrl+arrows
        key = LetterKey(char(final - 'a' + 'A'));
        modifiers |= CtrlModifier;
    }
    if (key.make != 0) LegacyPress(key, modifiers, 0, now);
    return i + 1;
}

// A byte above 0x7F: a character of the locale's single-byte set, or the start of UTF-8.
size_t InputDecoder::DecodeHighByte(std::string_view s, bool flush, uint8_t modifiers,
                                    pc::HostTime now) {
    if (!highBytes_) return DecodeUtf8(s, flush, modifiers, now);
    TypeCharacter((*highBytes_)[uint8_t(s[0]) - 0x80], modifiers, now);
    return 1;
}

size_t InputDecoder::DecodeUtf8(std::string_view s, bool flush, uint8_t modifiers,
                                pc::HostTime now) {
    const uint8_t lead = uint8_t(s[0]);
    const size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF8) return 1;  // a stray continuation or invalid lead: skipped
    char32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (k >= s.size()) return flush ? s.size() : 0;
        const uint8_t b = uint8_t(s[k]);
        if ((b & 0xC0) != 0x80) return k;  // cut short: drop the start, decode the rest afresh
        c = c << 6 | (b & 0x3F);
    }
    TypeCharacter(c, modifiers, now);
    return length;
}

// A character typed outside ASCII: the PC's character where code page 437 has one, else nothing.
void InputDecoder::TypeCharacter(char32_t c, uint8_t modifiers, pc::HostTime now) {
    const uint8_t character = Cp437Character(c);
    if (character != 0) LegacyPress(keys::UnplacedCharacter, modifiers, character, now);
}

// One byte as a legacy terminal sends a key: a control character or printable ASCII.
void InputDecoder::TypeByte(uint8_t byte, uint8_t modifiers, pc::HostTime now) {
    switch (byte) {
        case 0x0D:
        case 0x0A:
            return LegacyPress(pc::Key("Enter"), modifiers, 13, now);
        case 0x09:
            return LegacyPress(pc::Key("Tab"), modifiers, 9, now);
        case 0x7F:
        case 0x08:
            return LegacyPress(pc::Key("Backspace"), modifiers, 8, now);
        case Esc:
            return LegacyPress(pc::Key("Esc"), modifiers, 27, now);
        case 0x00:
            return LegacyPress(pc::Key("Space"), modifiers | CtrlModifier, 0, now);
        default:
            break;
    }
    if (byte < 0x20) {
        // Ctrl+letter and Ctrl with \ ] ^ _, which sit on the US keys of those characters.
        static constexpr char Others[] = {'\\', ']', '6', '-'};
        const char base = byte <= 0x1A ? char('a' + byte - 1) : Others[byte - 0x1C];
        return LegacyPress(pc::UsLayoutKeyOf(char32_t(base))->key, modifiers | CtrlModifier, 0,
                           now);
    }
    LegacyPress(pc::UsLayoutKeyOf(byte)->key, modifiers, byte, now);
}

// --- Control sequences -------------------------------------------------------------------------

void InputDecoder::Dispatch(const Sequence& seq, pc::HostTime now) {
    if (seq.privateMarker) return Answer(seq);
    const char f = seq.final;
    switch (f) {
        case 'u':
            return KittyKey(seq, now);
        case '_':
            return Win32Key(seq);
        case '~':
            return SequenceKey(TildeKey(seq.Get(0, 0, 0)), seq.Get(1, 0, 1), seq.Get(1, 1, 1), now);
        case '$':
        case '^':
        case '@': {  // rxvt: Shift, Ctrl, Ctrl+Shift
            const uint8_t m = f == '$'   ? ShiftModifier
                              : f == '^' ? CtrlModifier
                                         : CtrlModifier | ShiftModifier;
            return SequenceKey(TildeKey(seq.Get(0, 0, 0)), m + 1, KittyPress, now);
        }
        case 'a':
        case 'b':
        case 'c':
        case 'd':  // rxvt's Shift+arrows
            return SequenceKey(LetterKey(char(f - 'a' + 'A')), ShiftModifier + 1, KittyPress, now);
        case 'Z':
            return SequenceKey(pc::Key("Tab"), ShiftModifier + 1, KittyPress, now);
        case 'O':
            return ReleaseAll();  // focus lost: no releases would come
        default:
            return SequenceKey(LetterKey(f), seq.Get(1, 0, 1), seq.Get(1, 1, 1), now);
    }
}

void InputDecoder::Answer(const Sequence& seq) {
    if (seq.privateMarker != '?') return;
    if (seq.final == 'u') {
        answers_.kittyFlags = seq.Get(0, 0, 0);
    } else if (seq.final == 'c') {
        answers_.deviceAttributes = true;
    } else if (seq.final == 'y' && seq.intermediate == '$') {
        // DECRQM: 1 set, 2 reset, 3 permanently set; 0 unknown, 4 permanently reset.
        const int value = seq.Get(1, 0, 0);
        const bool usable = value >= 1 && value <= 3;
        if (seq.Get(0, 0, 0) == 2026) answers_.synchronizedOutput = usable;
        if (seq.Get(0, 0, 0) == 9001) answers_.win32InputMode = usable;
    }
}

// A functional key in the xterm form "CSI 1;m X" or "CSI n;m ~"; with the kitty protocol the
// modifier field carries the event type as its sub-parameter.
void InputDecoder::SequenceKey(pc::KeyCode key, int modifierField, int eventType,
                               pc::HostTime now) {
    if (key.make == 0) return;
    if (explicitReleases_) return ExplicitEvent(key, eventType == KittyRelease, 0);
    LegacyPress(key, uint8_t((modifierField - 1) & 7), 0, now);
}

// CSI code[:shifted[:base]] [; modifiers[:event] [; text]] u
void InputDecoder::KittyKey(const Sequence& seq, pc::HostTime now) {
    const int code = seq.Get(0, 0, 0);
    const int modifiers = seq.Get(1, 0, 1) - 1;
    const int event = seq.Get(1, 1, KittyPress);
    // Ctrl with a key of the US layout's letters and @ [ \ ] ^ _ types that control character.
    const int base = seq.Get(0, 2, code);
    if ((modifiers & ~(KittyCapsLock | KittyNumLock)) == CtrlModifier && base >= 0x40 &&
        base < 0x80 && TerminalsOwnKey(base & 0x1F, event == KittyPress))
        return;
    pc::KeyCode key = KittyFunctionalKey(uint32_t(code));
    uint8_t character = 0;
    const bool printable =
        code >= 0x20 && code != 0x7F &&
        !(uint32_t(code) >= KittyPrivateFirst && uint32_t(code) <= KittyPrivateLast);
    if (key.make == 0 && printable) {
        // The key's place on the US layout, so that other layouts play with the same keys.
        const auto us = pc::UsLayoutKeyOf(
            char32_t(base < 0x80 && base >= 'A' && base <= 'Z' ? base + 32 : base));
        key = us ? us->key : keys::UnplacedCharacter;
        if (event != KittyRelease) {
            int typed = seq.Get(2, 0, -1);
            if (typed < 0) {
                const int shifted = seq.Get(0, 1, -1);
                typed = (modifiers & ShiftModifier) && shifted > 0 ? shifted : code;
                if ((modifiers & KittyCapsLock) && !(modifiers & ShiftModifier) && typed >= 'a' &&
                    typed <= 'z')
                    typed -= 32;
            }
            character = Cp437Character(uint32_t(typed));
        }
        if (!us && character == 0 && event != KittyRelease) return;  // nothing a PC could type
    }
    if (key.make == 0) return;
    if (!explicitReleases_) return LegacyPress(key, uint8_t(modifiers & 7), character, now);
    ExplicitEvent(key, event == KittyRelease, character);
}

// CSI Vk;Sc;Uc;Kd;Cs;Rc _ : virtual key, scan code, character, down, control state, repeats.
void InputDecoder::Win32Key(const Sequence& seq) {
    constexpr int EnhancedKey = 0x100;
    const int scan = seq.Get(1, 0, 0), unicode = seq.Get(2, 0, 0);
    const bool down = seq.Get(3, 0, 0) != 0;
    if (unicode > 0 && unicode < 0x20 && TerminalsOwnKey(unicode, down)) return;
    pc::KeyCode key{uint8_t(scan & 0x7F), (seq.Get(4, 0, 0) & EnhancedKey) != 0};
    const uint8_t character = down ? Cp437Character(uint32_t(unicode)) : 0;
    if (key.make == 0) {
        // Text without a key (an input method): place it as typed text.
        const auto us = pc::UsLayoutKeyOf(char32_t(unicode));
        key = us ? us->key : keys::UnplacedCharacter;
        if (!us && character == 0) return;
    }
    const int repeats = std::clamp(seq.Get(5, 0, 1), 1, 32);
    for (int r = 0; r < (down ? repeats : 1); ++r) ExplicitEvent(key, !down, character);
}

// True when the key that types `controlCharacter` is one of the terminal's own; its press is taken
// for the terminal, its repeats and release dropped.
bool InputDecoder::TerminalsOwnKey(int controlCharacter, bool pressed) {
    const TerminalKeyCharacters& own = terminalKeyCharacters_;
    std::optional<TerminalKey> key;
    if (controlCharacter == own.interrupt) key = TerminalKey::Interrupt;
    if (controlCharacter == own.quit) key = TerminalKey::Quit;
    if (controlCharacter == own.suspend) key = TerminalKey::Suspend;
    if (!key || controlCharacter == 0) return false;
    if (pressed) terminalKeys_.push_back(*key);
    return true;
}

// --- Presses and releases ----------------------------------------------------------------------

// A key from a terminal that reports no releases, with the modifiers that the sequence named.
void InputDecoder::LegacyPress(pc::KeyCode key, uint8_t modifiers, uint8_t character,
                               pc::HostTime now) {
    static constexpr struct {
        uint8_t bit;
        pc::KeyCode key;
    } Modifiers[] = {{ShiftModifier, pc::Key("Shift")},
                     {CtrlModifier, pc::Key("Ctrl")},
                     {AltModifier, pc::Key("Alt")}};
    const pc::HostTime releaseAt = now + ReleaseDelay;
    for (const auto& m : Modifiers) {
        HeldKey* held = FindHeld(m.key);
        if (!(modifiers & m.bit)) {
            // A modifier from an earlier sequence must not change this key.
            if (held && held->timed) {
                Push(m.key, true, 0);
                Forget(m.key);
            }
        } else if (held) {
            held->releaseAt = std::max(held->releaseAt, releaseAt);
        } else {
            Push(m.key, false, 0);
            held_.push_back(HeldKey{m.key, true, releaseAt, now});
        }
    }
    HeldKey* held = FindHeld(key);
    if (!held) {
        Push(key, false, character);
        held_.push_back(HeldKey{key, true, releaseAt, now});
        return;
    }
    if (held->timed && now - held->lastArrival >= RepeatGap) Push(key, true, 0);  // a new tap
    Push(key, false, character);
    if (held->timed) {
        held->releaseAt = releaseAt;
        held->lastArrival = now;
    }
}

void InputDecoder::ExplicitEvent(pc::KeyCode key, bool released, uint8_t character) {
    Push(key, released, released ? 0 : character);
    if (released) {
        Forget(key);
    } else if (HeldKey* held = FindHeld(key)) {
        held->timed = false;  // the terminal will tell when it goes up
    } else {
        held_.push_back(HeldKey{key, false, {}, {}});
    }
}

void InputDecoder::ReleaseDue(pc::HostTime now) {
    for (;;) {
        // The earliest due; at equal times a key before its modifiers.
        auto due = held_.end();
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            if (!it->timed || it->releaseAt > now) continue;
            if (due == held_.end() || it->releaseAt < due->releaseAt ||
                (it->releaseAt == due->releaseAt && IsModifierKey(due->key) &&
                 !IsModifierKey(it->key)))
                due = it;
        }
        if (due == held_.end()) return;
        Push(due->key, true, 0);
        held_.erase(due);
    }
}

void InputDecoder::Push(pc::KeyCode key, bool released, uint8_t character) {
    if (events_.size() >= MaxWaitingEvents) return;
    events_.push_back(pc::KeyEvent{key.make, key.extended, released, character});
}

InputDecoder::HeldKey* InputDecoder::FindHeld(pc::KeyCode key) {
    for (HeldKey& h : held_)
        if (h.key == key) return &h;
    return nullptr;
}

void InputDecoder::Forget(pc::KeyCode key) {
    std::erase_if(held_, [&](const HeldKey& h) { return h.key == key; });
}

}  // namespace hosts::terminal
