// The input decoder against byte sequences as terminals send them: xterm, the Linux console and
// rxvt without release reports, the kitty keyboard protocol and win32-input-mode with them.
#include "hosts/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pc {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// KeyEvent. std::hex stays in force for the character code too: a typed 'a' prints as +1e 'a'(61),
// and the release of the up arrow as -E0 48.
void PrintTo(const KeyEvent& e, std::ostream* os) {
    *os << (e.released ? "-" : "+") << (e.extended ? "E0 " : "") << std::hex << int(e.scanCode);
    if (e.character) *os << " '" << char(e.character) << "'(" << int(e.character) << ")";
}
}  // namespace pc

namespace hosts::terminal {
namespace {

using pc::KeyEvent;
using std::chrono::milliseconds;

// Passed as the `extended` argument, it marks the keys that are printed with an E0 prefix. The
// same scan code without it is another key: 0x48 is keypad 8, and with Grey it is the up arrow.
constexpr bool Grey = true;

// A character of 0 means that the press types nothing, as with arrows, modifiers and Ctrl
// combinations.
KeyEvent Down(uint8_t scan, bool extended = false, uint8_t character = 0) {
    return KeyEvent{scan, extended, false, character};
}
// The cast goes through uint8_t because char may be signed: char(0x82), the é of code page 437,
// has to arrive as 0x82 and not as a negative number.
KeyEvent Typed(uint8_t scan, char character) {
    return Down(scan, false, uint8_t(character));
}
// A release carries no character, whatever its press typed.
KeyEvent Up(uint8_t scan, bool extended = false) {
    return KeyEvent{scan, extended, true, 0};
}

// The bytes of one read. `atMs` counts from the start of the case and is not a delay after the
// chunk before, so the chunks of a case have to be listed in rising order of time.
struct Chunk {
    std::string bytes;
    int atMs = 0;
};

struct Case {
    const char* name;
    std::vector<Chunk> input;
    std::vector<KeyEvent> expected;  // everything, once time has run on long enough
};
// Makes a failing case show its name instead of a dump of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Feeds the chunks at their times, lets a second pass, and collects every event.
std::vector<KeyEvent> Decode(const std::vector<Chunk>& input, bool explicitReleases,
                             std::optional<HighByteCharacters> highBytes = std::nullopt) {
    // A new decoder for every call, so no held key or half-read sequence passes from one case to
    // the next.
    InputDecoder decoder;
    decoder.SetExplicitReleases(explicitReleases);
    // With nullopt, bytes of 0x80 and above are read as UTF-8: C3 A9 is é and comes out as 0x82 of
    // code page 437. With a table, each such byte is a character by itself.
    decoder.SetHighByteCharacters(highBytes);
    std::vector<KeyEvent> out;
    auto drain = [&] {
        while (auto e = decoder.TakeEvent()) out.push_back(*e);
    };
    for (const Chunk& c : input) {
        // Time moves on before the new bytes go in, so a release that fell due between two chunks
        // is listed before the next press. With "j" at 0 and again at 400, the result is press,
        // release, press, release; the other way round, the second press could pass for an
        // auto-repeat.
        decoder.Advance(milliseconds(c.atMs));
        drain();
        decoder.Feed(c.bytes, milliseconds(c.atMs));
        drain();
    }
    // Step through the deadlines as the host would, then well past them.
    for (int step = 0; step < 16; ++step) {
        // The deadline is asked for anew on each step, because acting on one may set another: a
        // lone Escape first waits for its timeout, and the press that results then needs a
        // release. The bound of 16 ends the loop even if deadlines kept coming.
        const auto next = decoder.NextDeadline();
        if (!next) break;
        decoder.Advance(*next);
        drain();
    }
    // With explicit releases a held key sets no deadline, so the loop above may end at once. This
    // jump of 100 seconds shows that such a key stays down: the kitty cases without a release
    // sequence expect no Up.
    decoder.Advance(milliseconds(100000));
    drain();
    return out;
}

// --- Terminals without release reports --------------------------------------------------------

const Case LegacyCases[] = {
    {"xterm arrows",
     {{"\x1b[A\x1b[B\x1b[C\x1b[D"}},
     {Down(0x48, Grey), Down(0x50, Grey), Down(0x4D, Grey), Down(0x4B, Grey), Up(0x48, Grey),
      Up(0x50, Grey), Up(0x4D, Grey), Up(0x4B, Grey)}},
    {"application cursor keys", {{"\x1bOA"}}, {Down(0x48, Grey), Up(0x48, Grey)}},
    {"xterm Home End",
     {{"\x1b[H\x1b[F"}},
     {Down(0x47, Grey), Down(0x4F, Grey), Up(0x47, Grey), Up(0x4F, Grey)}},
    {"vt220 editing keys",
     {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}},
     {Down(0x52, Grey), Down(0x53, Grey), Down(0x49, Grey), Down(0x51, Grey), Up(0x52, Grey),
      Up(0x53, Grey), Up(0x49, Grey), Up(0x51, Grey)}},
    {"Linux console Home End",
     {{"\x1b[1~\x1b[4~"}},
     {Down(0x47, Grey), Down(0x4F, Grey), Up(0x47, Grey), Up(0x4F, Grey)}},
    {"rxvt Home End",
     {{"\x1b[7~\x1b[8~"}},
     {Down(0x47, Grey), Down(0x4F, Grey), Up(0x47, Grey), Up(0x4F, Grey)}},
    {"xterm F1 to F4",
     {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}},
     {Down(0x3B), Down(0x3C), Down(0x3D), Down(0x3E), Up(0x3B), Up(0x3C), Up(0x3D), Up(0x3E)}},
    {"vt220 F5 to F12",
     {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}},
     {Down(0x3F), Down(0x40), Down(0x41), Down(0x42), Down(0x43), Down(0x44), Down(0x57),
      Down(0x58), Up(0x3F), Up(0x40), Up(0x41), Up(0x42), Up(0x43), Up(0x44), Up(0x57), Up(0x58)}},
    {"rxvt F1 to F5",
     {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}},
     {Down(0x3B), Down(0x3C), Down(0x3D), Down(0x3E), Down(0x3F), Up(0x3B), Up(0x3C), Up(0x3D),
      Up(0x3E), Up(0x3F)}},
    {"Linux console F1 to F5",
     {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}},
     {Down(0x3B), Down(0x3C), Down(0x3D), Down(0x3E), Down(0x3F), Up(0x3B), Up(0x3C), Up(0x3D),
      Up(0x3E), Up(0x3F)}},
    {"xterm Shift+F1", {{"\x1b[1;2P"}}, {Down(0x2A), Down(0x3B), Up(0x3B), Up(0x2A)}},
    {"xterm Ctrl+Right", {{"\x1b[1;5C"}}, {Down(0x1D), Down(0x4D, Grey), Up(0x4D, Grey), Up(0x1D)}},
    {"rxvt Shift+Delete", {{"\x1b[3$"}}, {Down(0x2A), Down(0x53, Grey), Up(0x53, Grey), Up(0x2A)}},
    {"rxvt Shift+Up", {{"\x1b[a"}}, {Down(0x2A), Down(0x48, Grey), Up(0x48, Grey), Up(0x2A)}},
    {"back tab", {{"\x1b[Z"}}, {Down(0x2A), Down(0x0F, false), Up(0x0F), Up(0x2A)}},
    {"keypad digits in application mode",
     {{"\x1bOx\x1bOt\x1bOv\x1bOr\x1bOp"}},
     {Down(0x48), Down(0x4B), Down(0x4D), Down(0x50), Down(0x52), Up(0x48), Up(0x4B), Up(0x4D),
      Up(0x50), Up(0x52)}},
    {"keypad 5 without Num Lock",
     {{"\x1b[E\x1bOu\x1b[G"}},
     {Down(0x4C), Down(0x4C), Down(0x4C), Up(0x4C)}},
    {"keypad Enter, point and operators",
     {{"\x1bOM\x1bOn\x1bOk\x1bOm"}},
     {Down(0x1C, Grey), Down(0x53), Down(0x4E), Down(0x4A), Up(0x1C, Grey), Up(0x53), Up(0x4E),
      Up(0x4A)}},
    {"typed letters and digits",
     {{"aZ5"}},
     {Typed(0x1E, 'a'), Typed(0x2C, 'Z'), Typed(0x06, '5'), Up(0x1E), Up(0x2C), Up(0x06)}},
    {"Enter, Tab, Backspace and Space",
     {{"\r\t\x7f "}},
     {Down(0x1C, false, 13), Down(0x0F, false, 9), Down(0x0E, false, 8), Typed(0x39, ' '), Up(0x1C),
      Up(0x0F), Up(0x0E), Up(0x39)}},
    {"Ctrl+C", {{"\x03"}}, {Down(0x1D), Down(0x2E), Up(0x2E), Up(0x1D)}},
    {"Alt+x from the Escape prefix",
     {{"\x1bx"}},
     {Down(0x38), Typed(0x2D, 'x'), Up(0x2D), Up(0x38)}},
    {"a plain key after Alt+key lets Alt go first",
     {{"\x1bx", 0}, {"y", 20}},
     {Down(0x38), Typed(0x2D, 'x'), Up(0x38), Typed(0x15, 'y'), Up(0x2D), Up(0x15)}},
    {"a lone Escape after the timeout", {{"\x1b"}}, {Down(0x01, false, 27), Up(0x01)}},
    {"Escape then a late letter is not Alt",
     {{"\x1b", 0}, {"x", 200}},
     {Down(0x01, false, 27), Up(0x01), Typed(0x2D, 'x'), Up(0x2D)}},
    {"two Escapes",
     {{"\x1b\x1b[A"}},
     {Down(0x01, false, 27), Down(0x48, Grey), Up(0x01), Up(0x48, Grey)}},
    {"ESC [ alone is Alt+[", {{"\x1b["}}, {Down(0x38), Typed(0x1A, '['), Up(0x1A), Up(0x38)}},
    {"ESC O alone is Alt+O", {{"\x1bO"}}, {Down(0x38), Typed(0x18, 'O'), Up(0x18), Up(0x38)}},
    {"a sequence split across reads",
     {{"\x1b", 0}, {"[", 5}, {"1;5", 10}, {"A", 15}},
     {Down(0x1D), Down(0x48, Grey), Up(0x48, Grey), Up(0x1D)}},
    {"UTF-8 split across reads", {{"\xc3", 0}, {"\xa9", 5}}, {Typed(0x29, char(0x82)), Up(0x29)}},
    {"UTF-8 of code page 437",
     {{"\xc3\xa9\xc3\x84\xc2\xa3"}},  // é Ä £
     {Typed(0x29, char(0x82)), Typed(0x29, char(0x8E)), Typed(0x29, char(0x9C)), Up(0x29)}},
    {"a character outside code page 437 is dropped",
     {{"\xe2\x82\xac"
       "a"}},
     {Typed(0x1E, 'a'), Up(0x1E)}},
    {"garbage bytes",
     {{"\xff\x80\xc3(\x1b[\x01"}},
     {Typed(0x0A, '('), Down(0x1D), Down(0x1E), Up(0x0A), Up(0x1E), Up(0x1D)}},
    {"an endless sequence is dropped",
     {{"\x1b[" + std::string(80, '1'), 0}, {"a", 5}},
     {Typed(0x1E, 'a'), Up(0x1E)}},
    {"an overlong sequence is no key",
     {{"\x1b[" + std::string(80, '1') +
       "A"
       "b"}},
     {Typed(0x30, 'b'), Up(0x30)}},
    {"an unknown sequence is ignored",
     {{"\x1b[99~\x1b[5n"
       "b"}},
     {Typed(0x30, 'b'), Up(0x30)}},
    {"auto-repeat is a typematic make",
     {{"j", 0}, {"j", 30}, {"j", 60}},
     {Typed(0x24, 'j'), Typed(0x24, 'j'), Typed(0x24, 'j'), Up(0x24)}},
    {"a second tap is a new press",
     {{"j", 0}, {"j", 100}},
     {Typed(0x24, 'j'), Up(0x24), Typed(0x24, 'j'), Up(0x24)}},
    {"released after the delay, pressed anew",
     {{"j", 0}, {"j", 400}},
     {Typed(0x24, 'j'), Up(0x24), Typed(0x24, 'j'), Up(0x24)}},
    {"focus lost releases what is held", {{"\x1b[A\x1b[O"}}, {Down(0x48, Grey), Up(0x48, Grey)}},
};

class LegacyInput : public testing::TestWithParam<Case> {};

// With explicit releases off, the terminal reports presses only and the decoder supplies each
// release itself. Keys that arrive together are therefore all pressed before the first is let go,
// and a modifier is made from the sequence: ESC [1;5C gives Ctrl down, Right down, Right up, Ctrl
// up. Presses of "j" 30 ms apart count as auto-repeat with one release at the end, while 100 ms
// apart they are two taps.
TEST_P(LegacyInput, GivesTheseEvents) {
    EXPECT_EQ(Decode(GetParam().input, false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Terminals, LegacyInput, testing::ValuesIn(LegacyCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold letters, digits and underscores, so "xterm
                             // Shift+F1" becomes xterm_Shift_F1. Names must also be unique in the
                             // suite, so two cases may not differ in punctuation alone. The cast
                             // is needed because isalnum is undefined for negative values.
                             for (char& c : n)
                                 if (!isalnum(uint8_t(c))) c = '_';
                             return n;
                         });

// --- Locales of single-byte characters ----------------------------------------------------------

struct LocaleCase {
    // The locale's name for its character set, handed to HighByteCharactersOf. Spellings vary
    // between systems, so both ISO-8859-1 and iso88591 have to work.
    const char* codeset;
    std::string bytes;
    std::vector<KeyEvent> expected;
};

// The same bytes mean different things by codeset. C3 BC under ISO-8859-1 is Ã, which is dropped,
// and then ¼, which is 0xAC; under UTF-8 it is the single character ü, 0x81. These characters have
// no US key and share scan code 0x29, so three in a row are three presses of one key with one
// release at the end.
TEST(LocaleInput, HighBytesAreTheLocalesCharactersAsCodePage437Has) {
    const LocaleCase cases[] = {
        {"ISO-8859-1", "\xfc\xc4\xa3", {Typed(0x29, char(0x81)), Typed(0x29, char(0x8E)),
                                        Typed(0x29, char(0x9C)), Up(0x29)}},  // ü Ä £
        {"iso88591", "\xe9", {Typed(0x29, char(0x82)), Up(0x29)}},          // é
        {"ISO-8859-1", "\x1b\xfc", {Down(0x38), Typed(0x29, char(0x81)), Up(0x29), Up(0x38)}},
        // UTF-8 is two characters there: Ã has no place in code page 437, ¼ has.
        {"ISO-8859-1", "\xc3\xbc", {Typed(0x29, char(0xAC)), Up(0x29)}},
        // C1 controls and the euro sign are no characters of the PC.
        {"ISO-8859-1", "\x85\x9b" "a", {Typed(0x1E, 'a'), Up(0x1E)}},
        {"ISO-8859-15", "\xa4\xdf", {Typed(0x29, char(0xE1)), Up(0x29)}},  // € ß
        {"KOI8-R", "\xb3\xae", {Typed(0x29, char(0xBC)), Up(0x29)}},       // Ё ╝
        // Without single-byte characters, high bytes are UTF-8 as before.
        {"UTF-8", "\xc3\xbc", {Typed(0x29, char(0x81)), Up(0x29)}},
        {"ANSI_X3.4-1968", "\xc3\xbc", {Typed(0x29, char(0x81)), Up(0x29)}},
        {"eucJP", "\xc3\xbc", {Typed(0x29, char(0x81)), Up(0x29)}},
        {"no such codeset", "\xc3\xbc", {Typed(0x29, char(0x81)), Up(0x29)}},
        {"", "\xc3\xbc", {Typed(0x29, char(0x81)), Up(0x29)}},
    };
    // Multi-byte, unknown and empty codeset names go through the same call, and their cases expect
    // the high bytes to be decoded as UTF-8.
    for (const LocaleCase& c : cases)
        EXPECT_EQ(Decode({{c.bytes}}, false, HighByteCharactersOf(c.codeset)), c.expected)
            << c.codeset << " " << testing::PrintToString(c.bytes);
}

// The delay counts from the latest press, not the first: presses at 0 and 40 put the release at 40
// ms plus ReleaseDelay. Otherwise a key held on auto-repeat would be let go in the middle of its
// run.
TEST(LegacyRelease, ComesExactlyAtTheDelayAfterTheLastPress) {
    InputDecoder decoder;
    decoder.Feed("l", milliseconds(0));
    decoder.Feed("l", milliseconds(40));
    EXPECT_EQ(decoder.TakeEvent(), Typed(0x26, 'l'));
    EXPECT_EQ(decoder.TakeEvent(), Typed(0x26, 'l'));
    EXPECT_EQ(decoder.NextDeadline(), milliseconds(40) + InputDecoder::ReleaseDelay);
    // One millisecond early there must be no event, and at the deadline itself the release must be
    // there. A host that sleeps exactly until NextDeadline would otherwise wake up to nothing and
    // have to go round again.
    decoder.Advance(milliseconds(40) + InputDecoder::ReleaseDelay - milliseconds(1));
    EXPECT_EQ(decoder.TakeEvent(), std::nullopt);
    decoder.Advance(milliseconds(40) + InputDecoder::ReleaseDelay);
    EXPECT_EQ(decoder.TakeEvent(), Up(0x26));
    // With no key held and no sequence pending there is no deadline, so a host may wait for input
    // without a time limit.
    EXPECT_EQ(decoder.NextDeadline(), std::nullopt);
}

// An ESC byte may be the Escape key or the start of a sequence, and only time can tell. Until then
// the decoder gives no event but does report a deadline, so that the host knows to come back.
TEST(LegacyEscape, WaitsForTheRestOfASequenceUntilTheTimeout) {
    InputDecoder decoder;
    decoder.Feed("\x1b", milliseconds(0));
    EXPECT_EQ(decoder.TakeEvent(), std::nullopt);
    // Deadlines are points on the caller's clock, not durations. The byte was fed at 0, which is
    // why the deadline equals EscapeTimeout itself.
    EXPECT_EQ(decoder.NextDeadline(), InputDecoder::EscapeTimeout);
    decoder.Advance(InputDecoder::EscapeTimeout - milliseconds(1));
    EXPECT_EQ(decoder.TakeEvent(), std::nullopt);
    decoder.Advance(InputDecoder::EscapeTimeout);
    EXPECT_EQ(decoder.TakeEvent(), Down(0x01, false, 27));
}

// --- The kitty keyboard protocol ---------------------------------------------------------------

const Case KittyCases[] = {
    {"a letter pressed and released",
     {{"\x1b[97u", 0}, {"\x1b[97;1:3u", 500}},
     {Typed(0x1E, 'a'), Up(0x1E)}},
    {"held keys stay down until released",
     {{"\x1b[106u", 0}, {"\x1b[106;1:2u", 600}, {"\x1b[106;1:3u", 900}},
     {Typed(0x24, 'j'), Typed(0x24, 'j'), Up(0x24)}},
    {"Shift and a shifted letter",
     {{"\x1b[57441;2u\x1b[97:65;2u\x1b[97:65;2:3u\x1b[57441;1:3u"}},
     {Down(0x2A), Typed(0x1E, 'A'), Up(0x1E), Up(0x2A)}},
    {"Caps Lock gives capitals", {{"\x1b[98;65u\x1b[98;65:3u"}}, {Typed(0x30, 'B'), Up(0x30)}},
    {"Alt alone, whatever its modifier bits",
     {{"\x1b[57443u\x1b[57443;3:3u\x1b[57443;3u\x1b[57443;1:3u"}},
     {Down(0x38), Up(0x38), Down(0x38), Up(0x38)}},
    {"right Alt, right Ctrl, right Shift",
     {{"\x1b[57449u\x1b[57449;1:3u\x1b[57448u\x1b[57448;1:3u\x1b[57447u\x1b[57447;1:3u"}},
     {Down(0x38, Grey), Up(0x38, Grey), Down(0x1D, Grey), Up(0x1D, Grey), Down(0x36), Up(0x36)}},
    {"arrows in their xterm form",
     {{"\x1b[A", 0}, {"\x1b[1;1:3A", 300}},
     {Down(0x48, Grey), Up(0x48, Grey)}},
    {"Insert and Page Down",
     {{"\x1b[2~\x1b[2;1:3~\x1b[6~\x1b[6;1:3~"}},
     {Down(0x52, Grey), Up(0x52, Grey), Down(0x51, Grey), Up(0x51, Grey)}},
    {"F1 F3 F5 F12",
     {{"\x1b[P\x1b[1;1:3P\x1b[13~\x1b[13;1:3~\x1b[15~\x1b[15;1:3~\x1b[24~\x1b[24;1:3~"}},
     {Down(0x3B), Up(0x3B), Down(0x3D), Up(0x3D), Down(0x3F), Up(0x3F), Down(0x58), Up(0x58)}},
    {"function keys by their own codes", {{"\x1b[57364u\x1b[57375u"}}, {Down(0x3B), Down(0x58)}},
    {"keypad 8 with Num Lock on and off",
     {{"\x1b[57407;129u\x1b[57407;129:3u\x1b[57419u\x1b[57419;1:3u"}},
     {Down(0x48), Up(0x48), Down(0x48), Up(0x48)}},
    {"keypad 5, 0 and point in both Num Lock states",
     {{"\x1b[57404;129u\x1b[57427u\x1b[E\x1b[57399;129u\x1b[57425u\x1b[57409;129u\x1b[57426u"}},
     {Down(0x4C), Down(0x4C), Down(0x4C), Down(0x52), Down(0x52), Down(0x53), Down(0x53)}},
    {"keypad Enter and divide are grey keys",
     {{"\x1b[57414u\x1b[57410u"}},
     {Down(0x1C, Grey), Down(0x35, Grey)}},
    {"Escape, Enter, Tab, Backspace",
     {{"\x1b[27u\x1b[27;1:3u\x1b[13u\x1b[9u\x1b[127u"}},
     {Down(0x01), Up(0x01), Down(0x1C), Down(0x0F), Down(0x0E)}},
    {"another layout plays with the US keys",
     {{"\x1b[97::113u\x1b[97::113;1:3u"}},
     {Typed(0x10, 'a'), Up(0x10)}},
    {"a letter of another layout", {{"\x1b[233::50u"}}, {Down(0x03, false, 0x82)}},
    {"the text field wins", {{"\x1b[113::113;1;64u"}}, {Typed(0x10, '@')}},
    {"a key without a US place", {{"\x1b[252u\x1b[252;1:3u"}}, {Down(0x29, false, 0x81), Up(0x29)}},
    {"focus lost releases what is held",
     {{"\x1b[57441u\x1b[100;2u\x1b[O"}},
     {Down(0x2A), Typed(0x20, 'd'), Up(0x20), Up(0x2A)}},
    {"win32-input-mode",
     {{"\x1b[65;30;97;1;0;1_\x1b[65;30;97;0;0;1_\x1b[17;29;0;1;264;1_\x1b[38;72;0;1;256;2_"}},
     {Typed(0x1E, 'a'), Up(0x1E), Down(0x1D, Grey), Down(0x48, Grey), Down(0x48, Grey)}},
};

class KittyInput : public testing::TestWithParam<Case> {};

// With explicit releases on, a key goes up when the terminal says so, and time plays no part. In
// ESC [97;1:3u the 3 after the colon marks a release, and a 2 there marks a repeat, which is one
// more press event. In ESC [97::113u the character is 97, 'a', while 113, 'q', is the key's US
// place, hence scan code 0x10 typing 'a'. In the win32 form the last field is a repeat count, so
// the final 2 gives two presses of the up arrow.
TEST_P(KittyInput, GivesTheseEvents) {
    EXPECT_EQ(Decode(GetParam().input, true), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Protocol, KittyInput, testing::ValuesIn(KittyCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(uint8_t(c))) c = '_';
    return n;
});

// --- The terminal's own keys under the keyboard protocols ---------------------------------------

struct TerminalKeyCase {
    const char* name;
    std::string bytes;
    // What TakeTerminalKey gives, in order. It is a separate queue from the key events, so a case
    // can show that a key went to one and not to the other.
    std::vector<TerminalKey> terminalKeys;
    // What TakeEvent gives without any time passing. An empty list means that nothing may reach
    // the program.
    std::vector<KeyEvent> events;
};

const TerminalKey Interrupt = TerminalKey::Interrupt, Quit = TerminalKey::Quit,
                  Suspend = TerminalKey::Suspend;

// Ctrl held (its own key events reach the program, as the window's would), then the key.
const TerminalKeyCase TerminalKeyCases[] = {
    {"kitty Ctrl-C, held and let go",
     "\x1b[57442;5u\x1b[99;5u\x1b[99;5:2u\x1b[99;5:3u\x1b[57442;1:3u",
     {Interrupt},
     {Down(0x1D), Up(0x1D)}},
    {"kitty Ctrl-\\ and Ctrl-Z", "\x1b[92;5u\x1b[92;5:3u\x1b[122;5u", {Quit, Suspend}, {}},
    {"kitty Ctrl-C with Caps and Num Lock on", "\x1b[99;197u", {Interrupt}, {}},
    {"kitty Ctrl-C on another layout's C key", "\x1b[1089::99;5u", {Interrupt}, {}},
    {"kitty Ctrl-Shift-C is a key", "\x1b[99;6u", {}, {Typed(0x2E, 'c')}},
    {"kitty Ctrl-X is a key", "\x1b[120;5u", {}, {Typed(0x2D, 'x')}},
    {"win32-input-mode Ctrl-C down and up",
     "\x1b[17;29;0;1;8;1_\x1b[67;46;3;1;8;1_\x1b[67;46;3;0;8;1_\x1b[17;29;0;0;0;1_",
     {Interrupt},
     {Down(0x1D), Up(0x1D)}},
};

// The modifier field is 1 plus a sum of bits. 5 is Ctrl alone; 197 is 1 + 4 + 64 + 128, Ctrl with
// both locks on, and still interrupts; 6 is 1 + 1 + 4, so Shift makes it an ordinary key. A held
// Ctrl-C interrupts once: its repeat and release give neither a terminal key nor an event.
TEST(TerminalKeys, AreTheTerminalsAndNeverReachTheProgram) {
    for (const TerminalKeyCase& c : TerminalKeyCases) {
        for (bool kitty : {true, false}) {
            InputDecoder decoder;
            decoder.SetExplicitReleases(true);
            // In the order interrupt, quit, suspend, these are the control codes that Ctrl makes
            // of the keys: 'c' is 99 and 99 & 0x1F is 0x03, '\\' is 92 and gives 0x1C, 'z' is 122
            // and gives 0x1A.
            decoder.SetTerminalKeyCharacters({0x03, 0x1C, 0x1A});
            // The second pass feeds a fixed string instead of the case's own bytes: one Ctrl-C in
            // the kitty form followed by one in the win32 form, in a single read.
            decoder.Feed(kitty ? c.bytes : "\x1b[99;5u\x1b[67;46;3;1;8;1_", milliseconds(0));
            std::vector<TerminalKey> keys;
            while (auto key = decoder.TakeTerminalKey()) keys.push_back(*key);
            std::vector<KeyEvent> events;
            while (auto event = decoder.TakeEvent()) events.push_back(*event);
            if (!kitty) {
                // Each form counts as a press of its own, so there are two interrupts. The case's
                // own expectations belong to the other pass and are skipped.
                EXPECT_EQ(keys, (std::vector<TerminalKey>{Interrupt, Interrupt}));
                continue;
            }
            EXPECT_EQ(keys, c.terminalKeys) << c.name;
            EXPECT_EQ(events, c.events) << c.name;
        }
    }
}

TEST(TerminalKeys, ThatSttyTookAwayAreKeysAgain) {
    InputDecoder decoder;
    decoder.SetExplicitReleases(true);
    // A 0 in the first place means that no key interrupts. The other two places still hold their
    // characters.
    decoder.SetTerminalKeyCharacters({0, 0x1C, 0x1A});  // stty intr undef
    decoder.Feed("\x1b[99;5u", milliseconds(0));
    EXPECT_EQ(decoder.TakeTerminalKey(), std::nullopt);
    // Ctrl shows in the modifier field alone and has sent no press of its own here, so the one
    // event is the C key with its character.
    EXPECT_EQ(decoder.TakeEvent(), Typed(0x2E, 'c'));
}

// --- Answers to the start-up queries -----------------------------------------------------------

TEST(Answers, AreRecognisedAmongKeys) {
    InputDecoder decoder;
    // A typed key and three answers in one read. In the mode answers the number after the
    // semicolon is the state: 2 means that the terminal knows the mode though it is off, which
    // counts as support, and 0 means that it does not know it.
    decoder.Feed("a\x1b[?31u\x1b[?2026;2$y\x1b[?9001;0$y", milliseconds(0));
    // This one is set by its own answer alone and stays false however many others have come.
    EXPECT_FALSE(decoder.Answers().deviceAttributes);
    decoder.Feed("\x1b[?62;22c", milliseconds(1));
    const TerminalAnswers& a = decoder.Answers();
    EXPECT_TRUE(a.deviceAttributes);
    EXPECT_EQ(a.kittyFlags, 31);
    EXPECT_TRUE(a.synchronizedOutput);
    EXPECT_FALSE(a.win32InputMode);
    EXPECT_EQ(decoder.TakeEvent(), Typed(0x1E, 'a'));
    // The answers leave no key events behind, and 1 ms after the press the release of 'a' is not
    // due yet.
    EXPECT_EQ(decoder.TakeEvent(), std::nullopt);
}

TEST(Answers, ATerminalThatKnowsNothingAnswersOnlyTheDeviceAttributes) {
    InputDecoder decoder;
    decoder.Feed("\x1b[?1;2c", milliseconds(0));
    EXPECT_TRUE(decoder.Answers().deviceAttributes);
    // nullopt means that the question was never answered, which differs from an answer that
    // reports flags of 0.
    EXPECT_EQ(decoder.Answers().kittyFlags, std::nullopt);
    EXPECT_FALSE(decoder.Answers().synchronizedOutput);
    EXPECT_FALSE(decoder.Answers().win32InputMode);
}

TEST(Answers, Win32InputModeAnswered) {
    InputDecoder decoder;
    // The states are the reverse of the first test's, so a decoder that mixed up the two mode
    // numbers would fail here.
    decoder.Feed("\x1b[?9001;2$y\x1b[?2026;0$y", milliseconds(0));
    EXPECT_TRUE(decoder.Answers().win32InputMode);
    EXPECT_FALSE(decoder.Answers().synchronizedOutput);
}

}  // namespace
}  // namespace hosts::terminal
