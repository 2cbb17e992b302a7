// Whatever bytes come on the terminal's input (random bytes, sequences of every protocol with any
// parameters, UTF-8 and high bytes broken anywhere, split across reads at any point, at any
// pace), the decoder gives only well-formed key events, lets go of every key it pressed, keeps
// no deadline once time has run on, and decodes a good sequence after the garbage as it does on
// its own.
#include <gtest/gtest.h>

#include <set>
#include <random>
#include <string>
#include <vector>

#include "hosts/terminal/input_decoder.h"

namespace hosts::terminal {
namespace {

using std::chrono::milliseconds;
using KeysDown = std::set<std::pair<int, bool>>;

class InputDecoderFuzzTest : public ::testing::Test {
  protected:
    std::mt19937 random{20251225};

    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }
    char AnyByte() { return char(Below(256)); }
    template <size_t N>
    const char* OneOf(const char* const (&choices)[N]) {
        return choices[Below(N)];
    }

    std::string Number() {
        static constexpr const char* Interesting[] = {"0",  "1",    "2",     "3",       "5",
                                                      "27", "97",   "9001",  "2026",    "57399",
                                                      "-1", "9999", "65536", "99999999999"};
        return Below(2) ? Interesting[Below(std::size(Interesting))] : std::to_string(random());
    }
    // ESC [ with any marker, fields and sub-fields, intermediate and final.
    std::string AnyCsi() {
        std::string s = "\x1b[";
        if (Below(3) == 0) s += OneOf({"<", "=", ">", "?", "["});
        for (uint32_t fields = Below(9); fields > 0; --fields) {
            s += Number();
            if (Below(3) == 0) s += ":" + Number();
            if (fields > 1 || Below(4) == 0) s += OneOf({";", ":", ";;"});
        }
        if (Below(4) == 0) s += OneOf({"$", " ", "!"});
        if (Below(8) != 0) s += char(0x40 + Below(0x3F));
        return s;
    }
    std::string AnyUtf8() {
        std::string s;
        const uint32_t c = Below(2) ? Below(0x800) : random() % 0x110000;
        if (c < 0x80) return std::string(1, char(c | 0x80));  // a stray continuation byte
        if (c < 0x800) {
            s = {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            s = {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
        } else {
            s = {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)),
                 char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
        }
        if (Below(6) == 0) s.resize(Below(uint32_t(s.size())));  // cut short
        return s;
    }
    std::string AnyPiece() {
        switch (Below(7)) {
            case 0: {
                std::string s(1 + Below(12), '\0');
                for (char& c : s) c = AnyByte();
                return s;
            }
            case 1:
                return std::string(1, char(Below(0x80)));
            case 2:
                return std::string("\x1bO") + (Below(3) ? std::string(1, char(Below(0x80))) : "");
            case 3:
                return "\x1b" + std::string(1, AnyByte());
            case 4:
                return AnyUtf8();
            default:
                return AnyCsi();
        }
    }
    std::string Garbage() {
        std::string s;
        for (uint32_t pieces = 1 + Below(60); pieces > 0; --pieces) s += AnyPiece();
        return s;
    }

    // Every event well formed; the keys down as the events tell it, kept up to date.
    static void Take(InputDecoder& decoder, KeysDown& down,
                     std::vector<pc::KeyEvent>* out = nullptr) {
        while (const auto e = decoder.TakeEvent()) {
            ASSERT_GE(e->scanCode, 1);
            ASSERT_LE(e->scanCode, 0x7F);
            if (e->released) {
                ASSERT_EQ(e->character, 0) << "a release types nothing";
                down.erase({e->scanCode, e->extended});
            } else {
                down.insert({e->scanCode, e->extended});
            }
            if (out) out->push_back(*e);
        }
        while (decoder.TakeTerminalKey()) {
        }
    }

    // `bytes` split at random points, each part read some milliseconds after the one before.
    void FeedInParts(InputDecoder& decoder, const std::string& bytes, pc::HostTime& now,
                     KeysDown& down) {
        for (size_t pos = 0; pos < bytes.size();) {
            const size_t length = 1 + Below(Below(4) == 0 ? 70 : 8);
            now += milliseconds(Below(4) == 0 ? Below(200) : Below(3));
            decoder.Feed(std::string_view(bytes).substr(pos, length), now);
            pos += length;
            ASSERT_NO_FATAL_FAILURE(Take(decoder, down));
            if (Below(3) == 0) {
                now += milliseconds(Below(100));
                decoder.Advance(now);
                ASSERT_NO_FATAL_FAILURE(Take(decoder, down));
            }
        }
    }

    // As a host waits: to each deadline in turn, which only ever moves on.
    void RunDeadlinesOut(InputDecoder& decoder, pc::HostTime& now,
                         KeysDown& down,
                         std::vector<pc::KeyEvent>* out = nullptr) {
        for (int step = 0; step < 1000; ++step) {
            const auto next = decoder.NextDeadline();
            if (!next) return;
            ASSERT_GE(*next, now - InputDecoder::ReleaseDelay) << "a deadline long gone";
            now = std::max(now, *next);
            decoder.Advance(now);
            ASSERT_NO_FATAL_FAILURE(Take(decoder, down, out));
        }
        FAIL() << "the deadlines never ran out";
    }

    static InputDecoder Configured(uint32_t variant, const std::optional<HighByteCharacters>& high) {
        InputDecoder decoder;
        decoder.SetExplicitReleases(variant & 1);
        if (variant & 2) decoder.SetHighByteCharacters(high);
        if (variant & 4) decoder.SetTerminalKeyCharacters({3, 28, 26});
        return decoder;
    }

    // What `bytes` decode to, read at once by a decoder that has seen nothing.
    std::vector<pc::KeyEvent> Alone(uint32_t variant, const std::optional<HighByteCharacters>& high,
                                    const std::string& bytes) {
        InputDecoder decoder = Configured(variant, high);
        KeysDown down;
        std::vector<pc::KeyEvent> events;
        pc::HostTime now{};
        decoder.Feed(bytes, now);
        Take(decoder, down, &events);
        RunDeadlinesOut(decoder, now, down, &events);
        decoder.ReleaseAll();
        Take(decoder, down, &events);
        return events;
    }
};

TEST_F(InputDecoderFuzzTest, AnyBytesGiveWellFormedKeysAllLetGoAndLeaveGoodInputAlone) {
    static constexpr const char* Good[] = {
        "a",           "Z",          "\r",        "\x1b[A",      "\x1b[1;5D",    "\x1bOP",
        "\x1b[15~",    "\x1b[97u",   "\x1b[97;5u", "\x1b[97;1:3u", "\x1b[57399u", "\xc3\xa9",
        "\x1b[65;30;97;1;0;1_\x1b[65;30;97;0;0;1_", "\x1bx",   "\x1b[Z",       "\x1b[[B"};
    const auto latin1 = HighByteCharactersOf("ISO-8859-1");
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint32_t variant = Below(8);
        InputDecoder decoder = Configured(variant, latin1);
        KeysDown down;
        pc::HostTime now = milliseconds(Below(1000));
        ASSERT_NO_FATAL_FAILURE(FeedInParts(decoder, Garbage(), now, down));
        ASSERT_NO_FATAL_FAILURE(RunDeadlinesOut(decoder, now, down));
        if (!(variant & 1)) {
            // Without release reports only the keys that a keyboard protocol pressed stay down.
            decoder.Advance(now + std::chrono::hours(1));
            ASSERT_NO_FATAL_FAILURE(Take(decoder, down));
        }
        decoder.ReleaseAll();
        ASSERT_NO_FATAL_FAILURE(Take(decoder, down));
        ASSERT_TRUE(down.empty()) << down.size() << " keys left down";
        ASSERT_FALSE(decoder.NextDeadline());

        const std::string good = Good[Below(std::size(Good))];
        SCOPED_TRACE("then " + testing::PrintToString(good));
        std::vector<pc::KeyEvent> after;
        now += milliseconds(1000);
        decoder.Feed(good, now);
        ASSERT_NO_FATAL_FAILURE(Take(decoder, down, &after));
        ASSERT_NO_FATAL_FAILURE(RunDeadlinesOut(decoder, now, down, &after));
        decoder.ReleaseAll();
        ASSERT_NO_FATAL_FAILURE(Take(decoder, down, &after));
        ASSERT_EQ(after, Alone(variant, latin1, good));
    }
}

}  // namespace
}  // namespace hosts::terminal
