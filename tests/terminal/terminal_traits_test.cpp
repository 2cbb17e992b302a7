// What the environment tells of the terminal, and the closing lines left on the main screen.
#include "hosts/terminal/terminal_traits.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "hosts/terminal/closing_text.h"

namespace hosts::terminal {
namespace {

struct TraitsCase {
    std::map<std::string, std::string> environment;
    ColourDepth depth;
    bool linuxConsole;
};

TEST(TerminalTraits, ComeFromTheEnvironment) {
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
        const TerminalTraits traits = TraitsFromEnvironment([&](const char* name) {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::string() : it->second;
        });
        const std::string term = c.environment.count("TERM") ? c.environment.at("TERM") : "(none)";
        EXPECT_EQ(traits.depth, c.depth) << term;
        EXPECT_EQ(traits.linuxConsole, c.linuxConsole) << term;
    }
}

TEST(ClosingText, IsTheRowsUpToTheLastNonBlankOneWithoutTrailingBlanks) {
    std::vector<uint8_t> text(80 * 25 * 2);
    for (size_t i = 0; i < text.size(); i += 2) text[i] = ' ', text[i + 1] = 0x07;
    auto put = [&](int column, int row, const std::string& s) {
        for (size_t i = 0; i < s.size(); ++i) text[(row * 80 + column + i) * 2] = uint8_t(s[i]);
    };
    pc::VideoState video;
    video.text = text.data();
    EXPECT_EQ(ClosingText(video), "");
    put(0, 0, "BLOXEN! version 1.13.102003");
    put(0, 1, "\x01 \x1b");
    text[(2 * 80 + 5) * 2] = 0;  // code 0 is a blank too
    put(0, 3, "last");
    EXPECT_EQ(ClosingText(video), "BLOXEN! version 1.13.102003\r\n\u263A \u2190\r\n\r\nlast\r\n");
}

}  // namespace
}  // namespace hosts::terminal
