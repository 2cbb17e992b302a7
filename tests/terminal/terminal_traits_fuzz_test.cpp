// Any environment (locales of every shape, codeset names the C library knows or not, bytes of any
// kind, terminals real and made up) gives traits that follow the locale and TERM, and a codeset's
// high bytes that are either none or characters the input decoder types as well-formed keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "hosts/terminal/input_decoder.h"
#include "hosts/terminal/locale_charset.h"
#include "hosts/terminal/terminal_traits.h"

namespace hosts::terminal {
namespace {

// Builds random environments from a seeded generator and checks the traits drawn from them against
// a second, simpler reading of the same variables. The helpers nest: an environment draws locales,
// a locale draws a codeset, and at each level likely names mix with raw bytes. The test then takes
// the codeset found on to its table of high bytes and, where there is one, through an input
// decoder.
class TerminalTraitsFuzzTest : public ::testing::Test {
  protected:
    // With the same standard library, the fixed seed gives the same draws on each run, so the
    // round number in a failure leads back to its environment. Adding or removing a draw changes
    // the rounds after it.
    std::mt19937 random{25122026};

    // `n` must be at least 1: for 0, n - 1 wraps round to the largest uint32_t.
    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }
    template <size_t N>
    std::string OneOf(const char* const (&choices)[N]) {
        return choices[Below(N)];
    }
    // The length is 0 to most - 1, so AnyBytes(40) gives at most 39 bytes. Zero is left out, since
    // it would end an environment value; dots and at signs can turn up and move the place where
    // the codeset is cut.
    std::string AnyBytes(uint32_t most) {
        std::string bytes(Below(most), ' ');
        for (char& c : bytes) c = char(1 + Below(255));
        return bytes;
    }

    std::string AnyCodeset() {
        if (Below(4) == 0) return AnyBytes(40);
        return OneOf({"UTF-8", "utf8", "UTF_8", "Utf-8", "ISO-8859-1", "iso88591", "ISO-8859-15",
                      "KOI8-R", "CP1252", "CP437", "EUC-JP", "GB18030", "BIG5", "SHIFT_JIS",
                      "ANSI_X3.4-1968", "US-ASCII", "UTF-16", "UCS-4", "IBM037", "TIS-620",
                      "ISO-8859-1//TRANSLIT", "UTF-8//IGNORE", "", "."});
    }
    std::string AnyLocale() {
        switch (Below(5)) {
            case 0:
                return "";
            case 1:
                return AnyBytes(30);
            default: {
                std::string locale = OneOf({"C", "POSIX", "en_US", "de_DE", "ru_RU", "ja_JP", ""});
                if (Below(4)) locale += "." + AnyCodeset();
                if (Below(3) == 0) locale += "@" + OneOf({"euro", "latin", "", "x.y"});
                return locale;
            }
        }
    }
    std::map<std::string, std::string> AnyEnvironment() {
        std::map<std::string, std::string> environment;
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
            if (Below(2)) environment[name] = AnyLocale();
        // TERM and COLORTERM are set in each environment, if only to "", because the test reads
        // them with at(), which throws on a missing key.
        environment["TERM"] = Below(5) == 0 ? AnyBytes(20)
                                            : OneOf({"linux", "xterm-256color", "xterm-kitty",
                                                     "screen", "dumb", "vt100", "foot",
                                                     "xterm-direct", "linux-16color", ""});
        environment["COLORTERM"] = OneOf({"", "truecolor", "24bit", "yes", "truecolour"});
        if (Below(3) == 0) environment["VTE_VERSION"] = Below(2) ? AnyBytes(8) : std::to_string(random() % 10000);
        return environment;
    }
};

TEST_F(TerminalTraitsFuzzTest, AnyEnvironmentGivesTraitsThatFollowTheLocaleAndTerm) {
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::map<std::string, std::string> environment = AnyEnvironment();
        const TerminalTraits traits = TraitsFromEnvironment([&](const char* name) {
            const auto it = environment.find(name);
            return it == environment.end() ? std::string() : it->second;
        });
        // The codeset is of the first locale variable set, between its dot and its modifier.
        std::string locale;
        // A variable set to "" counts as unset, so an empty LC_ALL lets LC_CTYPE or LANG decide.
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
            if (locale.empty() && environment.contains(name)) locale = environment.at(name);
        const size_t dot = locale.find('.');
        SCOPED_TRACE(testing::PrintToString(locale));
        if (dot == std::string::npos) {
            EXPECT_EQ(traits.codeset, "");
        } else {
            const std::string afterDot = locale.substr(dot + 1);
            EXPECT_EQ(traits.codeset, afterDot.substr(0, afterDot.find('@')));
        }
        std::string plain;
        // "UTF_8" and "Utf-8" both become "utf8", while "UTF-8//IGNORE" keeps its suffix and must
        // not count. The cast keeps raw bytes above 0x7F from reaching tolower as negative values.
        for (const char c : traits.codeset)
            if (c != '-' && c != '_') plain += char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(traits.utf8, plain == "utf8");
        const bool console = environment.at("TERM") == "linux";
        EXPECT_EQ(traits.linuxConsole, console);
        // The console stays at 16 colours even when COLORTERM says truecolor. Other mixes are left
        // unchecked here.
        if (console) {
            EXPECT_EQ(traits.depth, ColourDepth::Ansi16);
        } else if (environment.at("COLORTERM") == "truecolor") {
            EXPECT_EQ(traits.depth, ColourDepth::TrueColour);
        }

        const std::optional<HighByteCharacters> high = HighByteCharactersOf(traits.codeset);
        ASSERT_EQ(high, HighByteCharactersOf(traits.codeset)) << "the same each time";
        if (traits.utf8) {
            EXPECT_FALSE(high) << "UTF-8 has no single high bytes";
        }
        if (!high) continue;
        // A codeset without any high characters must give no table, not one full of zeros.
        EXPECT_TRUE(std::ranges::any_of(*high, [](char32_t c) { return c != 0; }));
        EXPECT_TRUE(std::ranges::all_of(*high, [](char32_t c) { return c <= 0x10FFFF; }));
        InputDecoder decoder;
        decoder.SetHighByteCharacters(high);
        for (int byte = 0x80; byte <= 0xFF; ++byte) decoder.Feed(std::string(1, char(byte)), {});
        // The bytes were fed at time zero; moving on an hour brings out events that wait for time
        // to pass, such as key releases.
        decoder.Advance(std::chrono::hours(1));
        while (const auto event = decoder.TakeEvent()) {
            // Bit 7 marks a release in PC scan codes, but the event holds that in a field of its
            // own, so the code stays within 1 to 0x7F.
            ASSERT_GE(event->scanCode, 1);
            ASSERT_LE(event->scanCode, 0x7F);
        }
    }
}

}  // namespace
}  // namespace hosts::terminal
