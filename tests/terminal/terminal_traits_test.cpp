// What the environment tells of the terminal, and the closing lines left on the main screen.
#include "hosts/terminal/terminal_traits.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "hosts/terminal/closing_text.h"

namespace hosts::terminal {
namespace {

// Runs tables of small environments through the traits code and compares colour depth, console
// flag, UTF-8 flag and codeset with the values expected. A map stands in for the process
// environment, so the tests neither read nor change the real one, and a variable missing from it
// reads as an empty string. The last test fills a text screen by hand and checks the lines made
// from it for three kinds of output: UTF-8, plain ASCII and a single-byte charset.
TerminalTraits TraitsOf(const std::map<std::string, std::string>& environment) {
    return TraitsFromEnvironment([&](const char* name) {
        const auto it = environment.find(name);
        return it == environment.end() ? std::string() : it->second;
    });
}

// `depth` and `linuxConsole` are the results expected for `environment`.
struct TraitsCase {
    std::map<std::string, std::string> environment;
    ColourDepth depth;
    bool linuxConsole;
};

TEST(TerminalTraits, ComeFromTheEnvironment) {
    // TERM alone is enough for some terminals, while others need a second variable as a hint. The
    // two VTE_VERSION rows hold the limit between 3405, too old for true colour, and 6003. The
    // linux row shows that the console overrules COLORTERM.
    const TraitsCase cases[] = {
        {{{"TERM", "xterm-256color"}}, ColourDepth::Ansi16, false},
        {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}}, ColourDepth::TrueColour, false},
        {{{"TERM", "screen"}, {"COLORTERM", "24bit"}}, ColourDepth::TrueColour, false},
        {{{"TERM", "xterm-kitty"}}, ColourDepth::TrueColour, false},
        {{{"TERM", "foot"}}, ColourDepth::TrueColour, false},
        {{{"TERM", "xterm-256color"}, {"WT_SESSION", "1f2e"}}, ColourDepth::TrueColour, false},
        {{{"TERM", "xterm-256color"}, {"VTE_VERSION", "6003"}}, ColourDepth::TrueColour, false},
        {{{"TERM", "xterm-256color"}, {"VTE_VERSION", "3405"}}, ColourDepth::Ansi16, false},
        {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "iTerm.app"}},
         ColourDepth::TrueColour,
         false},
        {{{"TERM", "linux"}, {"COLORTERM", "truecolor"}}, ColourDepth::Ansi16, true},
        {{}, ColourDepth::Ansi16, false},
    };
    for (const TraitsCase& c : cases) {
        const TerminalTraits traits = TraitsOf(c.environment);
        // The last case has no TERM, and at() would throw for it.
        const std::string term = c.environment.count("TERM") ? c.environment.at("TERM") : "(none)";
        EXPECT_EQ(traits.depth, c.depth) << term;
        EXPECT_EQ(traits.linuxConsole, c.linuxConsole) << term;
    }
}

TEST(TerminalTraits, TheLocaleSaysWhetherItsCharactersAreUtf8) {
    // The spelling of the codeset may vary in case and hyphen, and a modifier after it does no
    // harm. The last two rows set LANG to something else, to show that LC_CTYPE and LC_ALL come
    // before it.
    const std::map<std::string, std::string> utf8Cases[] = {
        {{"LANG", "en_US.UTF-8"}},
        {{"LANG", "C.utf8"}},
        {{"LC_CTYPE", "de_DE.UTF-8@euro"}, {"LANG", "C"}},
        {{"LC_ALL", "fr_FR.utf-8"}, {"LANG", "fr_FR.ISO-8859-1"}},
    };
    // The first variable set decides even if it names no codeset: LC_ALL=C hides the UTF-8 in
    // LANG.
    const std::map<std::string, std::string> otherCases[] = {
        {},
        {{"LANG", "C"}},
        {{"LANG", "POSIX"}},
        {{"LANG", "de_DE.ISO-8859-15"}},
        {{"LANG", "en_US"}},
        {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}},
        {{"LC_CTYPE", "ja_JP.eucJP"}, {"LANG", "en_US.UTF-8"}},
    };
    auto utf8 = [](const std::map<std::string, std::string>& environment) {
        return TraitsOf(environment).utf8;
    };
    for (const auto& environment : utf8Cases)
        EXPECT_TRUE(utf8(environment)) << environment.begin()->second;
    // An empty map has no first entry to print, hence the check.
    for (const auto& environment : otherCases)
        EXPECT_FALSE(utf8(environment)) << (environment.empty() ? "" : environment.begin()->second);
}

TEST(TerminalTraits, TheCodesetIsTheLocalesAfterTheDot) {
    // The codeset keeps the locale's own spelling: "iso885915" gains no hyphens. Without a dot it
    // is empty, even when a modifier follows, as in "de_DE@euro".
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"LANG", "de_DE.ISO-8859-1"}}, "ISO-8859-1"},
        {{{"LC_CTYPE", "de_DE.iso885915@euro"}, {"LANG", "en_US.UTF-8"}}, "iso885915"},
        {{{"LC_ALL", "ru_RU.KOI8-R"}, {"LC_CTYPE", "de_DE.ISO-8859-1"}}, "KOI8-R"},
        {{{"LANG", "C"}}, ""},
        {{{"LANG", "de_DE@euro"}}, ""},
        {{}, ""},
    };
    for (const auto& [environment, codeset] : cases)
        EXPECT_EQ(TraitsOf(environment).codeset, codeset);
}

TEST(ClosingText, IsTheRowsUpToTheLastNonBlankOneWithoutTrailingBlanks) {
    std::vector<uint8_t> text(80 * 25 * 2);
    // Each cell is a character byte followed by its attribute byte.
    for (size_t i = 0; i < text.size(); i += 2) text[i] = ' ', text[i + 1] = 0x07;
    // Writes characters only and leaves the attributes alone. Row 3, column 0 starts at byte (3 *
    // 80) * 2 = 480.
    auto put = [&](int column, int row, const std::string& s) {
        for (size_t i = 0; i < s.size(); ++i) text[(row * 80 + column + i) * 2] = uint8_t(s[i]);
    };
    pc::VideoState video;
    // `video` points into `text`, so later calls of `put` show without setting it again; the
    // vector must not be resized meanwhile.
    video.text = text.data();
    // A blank screen gives no lines at all, not 25 empty ones.
    EXPECT_EQ(ClosingText(video, true), "");
    put(0, 0, "BLOXEN! version 1.13.102003");
    put(0, 1, "\x01 \x1b");
    text[(2 * 80 + 5) * 2] = 0;  // code 0 is a blank too
    put(0, 3, "last");
    // Row 2 is blank but lies above the last used row, so it stays as an empty line; the rows
    // below row 3 are dropped. Codes 0x01 and 0x1B come out as the characters that code page 437
    // draws for them, not as control codes.
    EXPECT_EQ(ClosingText(video, true),
              "BLOXEN! version 1.13.102003\r\n\u263A \u2190\r\n\r\nlast\r\n");
    // Without UTF-8, the nearest ASCII.
    EXPECT_EQ(ClosingText(video, false), "BLOXEN! version 1.13.102003\r\no <\r\n\r\nlast\r\n");
    // In ISO 8859-1 its own ü, and the nearest ASCII for what it lacks.
    put(0, 3, "J\x81rgen");
    // Code 0x81 is ü in code page 437 and becomes byte 0xFC here. The new name is longer than
    // "last", so nothing of the old row remains.
    EXPECT_EQ(ClosingText(video, false, NarrowCharset(HighByteCharactersOf("ISO-8859-1"))),
              "BLOXEN! version 1.13.102003\r\no <\r\n\r\nJ\xfcrgen\r\n");
}

}  // namespace
}  // namespace hosts::terminal
