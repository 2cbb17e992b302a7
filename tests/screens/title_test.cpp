/*
 * Plays the title sequence, or one of its steps, on the emulated machine and checks it against the
 * recorded frames. PlayTitleSequence returns with the screen already wiped, so the tests find the
 * finished title and the start of the wipe by searching host.frames, and take durations from the
 * virtual time stored in the frames. A key that should cut the wait short is queued before the
 * sequence starts. The colour choice, the wait and the wipe are also called directly, where a test
 * needs many draws, a set clock or a known screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "screens/title_effects.h"
#include "screens/title_sequence.h"
#include "screens_fixture.h"

namespace screens::testing {
namespace {

using namespace std::chrono_literals;
using pc::operator""_cp437;

constexpr std::string_view Version = "1.13.102003";
// 19 characters, the length that Standing reads from column 30 on.
constexpr std::string_view VersionLine = "Version 1.13.102003";
constexpr std::string_view Presents = "P  R  E  S  E  N  T  S";
// Letters stand 10 columns apart and are 8 wide, so the last of the emblem starts at 2 + 7 * 10 =
// 72.
constexpr int EmblemLetters = 8, EmblemColumn = 2, EmblemTop = 2, RuleRow = 10;
// The fifth letter, "E", starts at 12 + 4 * 10 = 52, and the last, "!", at 72; it is only 4
// columns wide.
constexpr int TitleLetters = 7, TitleColumn = 12, TitleTop = 15;
constexpr uint8_t AKey = 0x1E;

struct AdapterCase {
    const char* name;
    pc::Adapter adapter;
};
const AdapterCase Adapters[] = {{"vga", pc::Adapter::Vga},
                                {"ega", pc::Adapter::Ega},
                                {"cga", pc::Adapter::Cga},
                                {"mono", pc::Adapter::Mono}};

class TitleTest : public ScreensTest {
  protected:
    void Play() { PlayTitleSequence(Version, "1993-2003"); }

    // The title as it stands, complete, waiting for a key.
    const Frame* Standing() {
        // Callers must check the result for null before using it: FirstFrame records the failure
        // but lets the test go on.
        return FirstFrame([](const Frame& f) { return f.Text(30, 23, 19) == VersionLine; });
    }
    // The first frame of the wipe: the middle of the version line is gone.
    const Frame* WipeBegun(const Frame* standing) {
        // Column 40 holds the eleventh character of the version line, a '1', and is blanked by the
        // first step of the wipe. The search has to start at the standing title, because the same
        // cell is blank in frames before the line is written.
        return FirstFrame([](const Frame& f) { return f.Character(40, 23) == ' '; },
                          IndexOf(standing));
    }

    // The attribute of a big letter drawn in one colour within its box; 0 when its glyph cells
    // do not all share one.
    static uint8_t LetterColour(const Frame& f, int column, int top, int width) {
        // Blank cells are passed over, since their attribute says nothing about the letter. A box
        // without any glyph leaves the set empty and gives 0 too, so a missing letter fails the
        // colour checks.
        std::set<uint8_t> colours;
        for (int row = top; row < top + 7; ++row)
            for (int x = column; x < column + width; ++x)
                if (f.Character(x, row) != ' ') colours.insert(f.Attribute(x, row));
        return colours.size() == 1 ? *colours.begin() : 0;
    }
    // The colours of the emblem's steps (its letters, then the rule) and of the title's letters,
    // in the order they were drawn.
    static std::vector<uint8_t> DrawingColours(const Frame& f) {
        // Gives 16 entries: 0 to 7 for the emblem's letters, 8 for the rule and 9 to 15 for the
        // title.
        std::vector<uint8_t> colours;
        for (int i = 0; i < EmblemLetters; ++i)
            colours.push_back(LetterColour(f, EmblemColumn + 10 * i, EmblemTop, 8));
        colours.push_back(f.Attribute(EmblemColumn, RuleRow));
        for (int i = 0; i < TitleLetters; ++i)
            colours.push_back(LetterColour(f, TitleColumn + 10 * i, TitleTop, i < 6 ? 8 : 4));
        return colours;
    }
    // ASSERT_EQ leaves only this helper, at the first wrong cell; the calling test carries on.
    static void ExpectBlankScreen() {
        for (uint8_t row = 1; row <= 25; ++row)
            for (uint8_t column = 1; column <= 80; ++column)
                ASSERT_EQ(display::ReadCell(column, row), (display::Cell{' ', 7}))
                    << column << ", " << row;
    }
};

TEST_F(TitleTest, StandsCompleteOnEveryAdapter) {
    for (const AdapterCase& a : Adapters) {
        SCOPED_TRACE(a.name);
        Start(a.adapter);
        Play();

        const Frame* f = Standing();
        ASSERT_NE(f, nullptr);
        // Monochrome has white (15) where the other adapters show yellow (14).
        const bool colour = a.adapter != pc::Adapter::Mono;
        EXPECT_EQ(f->Text(30, 12, int(Presents.size())), Presents);
        EXPECT_EQ(f->Attribute(30, 12), colour ? 14 : 15);
        // "E" and "!" of the title as they are drawn, the other letters in the same glyphs.
        const std::string_view e[] = {"████████"_cp437, "██      "_cp437, "██      "_cp437,
                                      "████████"_cp437, "██      "_cp437, "██      "_cp437,
                                      "████████"_cp437};
        const std::string_view bang[] = {"▄██▄"_cp437, "████"_cp437, "████"_cp437, "████"_cp437,
                                         " ██ "_cp437, "    ",       " ██ "_cp437};
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(f->Text(52, TitleTop + row, 8), e[row]) << "E, row " << row;
            EXPECT_EQ(f->Text(72, TitleTop + row, 4), bang[row]) << "!, row " << row;
            // Besides blanks, the title rows may hold only the full block (0xDB), the lower half
            // (0xDC) and the upper half (0xDF).
            for (int column = 1; column <= 80; ++column) {
                const uint8_t c = f->Character(column, TitleTop + row);
                EXPECT_TRUE(c == ' ' || c == 0xDB || c == 0xDC || c == 0xDF) << column;
            }
        }
        EXPECT_EQ(f->Attribute(30, 23), 7);
        EXPECT_EQ(f->Text(1, 24, 23), "Copyright (c) 1993-2003");
        EXPECT_EQ(f->Attribute(1, 24), colour ? 14 : 15);
        EXPECT_NE(f->Character(1, 25), ' ');
        EXPECT_EQ(f->Attribute(1, 25), 7);
        EXPECT_TRUE(f->cursorHidden);

        // From here on the live screen is checked and no longer the frame, as the sequence has
        // ended and wiped it.
        ExpectBlankScreen();
        EXPECT_TRUE(pc::Video().CursorHidden());
    }
}

TEST_F(TitleTest, LettersChangeColourFromOneToTheNext) {
    for (const AdapterCase& a : Adapters) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(a.name) + " seed " + std::to_string(seed));
            Start(a.adapter);
            // Has to come after Start, which seeds the generator with 1 itself.
            display::SeedRandomWith(seed);
            host.Tap(AKey);  // no need to stand for ten seconds
            Play();

            const Frame* f = Standing();
            ASSERT_NE(f, nullptr);
            const std::vector<uint8_t> colours = DrawingColours(*f);
            for (size_t i = 0; i < colours.size(); ++i) {
                if (a.adapter == pc::Adapter::Mono) {
                    // Light grey first, then white and light grey by turns.
                    EXPECT_EQ(colours[i], i % 2 == 0 ? 7 : 15) << "step " << i;
                    // The checks below are for the random colours; they would reject the light
                    // grey that monochrome uses.
                    continue;
                }
                // LetterColour gives 0 for a letter in mixed colours, so this also proves that
                // each letter has a single one.
                EXPECT_NE(colours[i], 0) << "step " << i;
                EXPECT_NE(colours[i], 7) << "step " << i;
                EXPECT_NE(colours[i], 8) << "step " << i;
                // A value of 16 or more would set a background colour or the blink bit.
                EXPECT_LT(colours[i], 16) << "step " << i;
                // The comparison runs on through the rule, so the first letter of the title must
                // also differ from the rule before it.
                if (i > 0) {
                    EXPECT_NE(colours[i], colours[i - 1]) << "step " << i;
                }
            }
        }
    }
}

TEST_F(TitleTest, PickTitleColourNeverRepeatsNorGoesGrey) {
    std::set<uint8_t> seen;
    // Starting at 0 adds no condition to the first draw, because 0 is ruled out anyway.
    uint8_t last = 0;
    for (int i = 0; i < 2000; ++i) {
        PickTitleColour();
        const uint8_t c = display::TextAttribute();
        ASSERT_TRUE(c != 0 && c != 7 && c != 8 && c != last && c < 16) << int(c);
        // The colour is remembered in the shared title state, which is how the next call can avoid
        // repeating it.
        ASSERT_EQ(title.lastTitleColour, c);
        seen.insert(c);
        last = c;
    }
    // Of 16 colours, 0, 7 and 8 are left out, which leaves 13. The fixture's fixed seed makes the
    // 2000 draws the same on each run.
    EXPECT_EQ(seen.size(), 13u) << "every other colour comes up";
}

TEST_F(TitleTest, FadeRaisesDarkGreyAndPutsItBack) {
    for (pc::Adapter adapter : {pc::Adapter::Vga, pc::Adapter::Ega}) {
        Start(adapter);
        pc::Registers r;
        // BIOS function 0x1007 returns in BH the colour register that the attribute in BL is
        // mapped to.
        r.ax = 0x1007;
        r.set_bl(8);
        pc::Int10(r);
        const uint8_t reg = r.bh();
        // An unusual colour, so that putting back a standard dark grey instead of the value found
        // would be noticed.
        const pc::Rgb6 odd{11, 22, 33};
        pc::Registers set;
        // BIOS function 0x1010 sets the register given in BX, with red in DH, green in CH and blue
        // in CL.
        set.ax = 0x1010;
        set.bx = reg;
        set.set_dh(odd.red);
        set.set_ch(odd.green);
        set.set_cl(odd.blue);
        pc::Int10(set);
        const auto dacBefore = pc::Video().dac;
        // Drops the frames from before the odd colour was set, since the last loop expects it in
        // each frame outside the fade.
        host.frames.clear();
        host.Tap(AKey);
        Play();

        EXPECT_EQ(pc::Video().dac, dacBefore) << "every colour register as it was";
        // While the word stands in dark grey, dark grey rises from black to yellow.
        int last = -1;
        int fadeFrames = 0;
        for (const Frame& f : host.frames) {
            if (f.Text(30, 12, int(Presents.size())) != Presents || f.Attribute(30, 12) != 8)
                continue;
            const pc::Rgb6 c = f.DarkGrey();
            // Equal red and green without blue is a shade of yellow.
            EXPECT_EQ(c.green, c.red);
            EXPECT_EQ(c.blue, 0);
            EXPECT_GE(c.red, last);
            // In the first frame with the word dark grey must already be black, or the word would
            // flash up before it fades in.
            if (fadeFrames == 0) {
                EXPECT_EQ(c.red, 0) << "written unseen";
            }
            last = c.red;
            ++fadeFrames;
        }
        // 63 is the top of a 6-bit colour value. With no fade frame at all, last would still be -1
        // and fail here.
        EXPECT_EQ(last, 63) << "up to full yellow";
        // Every frame before and after the fade shows dark grey as it was.
        for (const Frame& f : host.frames)
            if (f.Attribute(30, 12) != 8) {
                // The old colour may come back only once the word has left attribute 8, otherwise
                // a frame would show it in the wrong shade.
                ASSERT_EQ(f.DarkGrey(), odd);
            }
    }
}

TEST_F(TitleTest, WordFlashesOnCgaAndStandsPlainOnMono) {
    struct Case {
        pc::Adapter adapter;
        bool flashes;
        uint8_t finalAttribute;
    };
    for (const Case& c : {Case{pc::Adapter::Cga, true, 14}, Case{pc::Adapter::Mono, false, 15}}) {
        Start(c.adapter);
        host.Tap(AKey);
        Play();
        std::set<uint8_t> attributes;
        const Frame* standing = Standing();
        ASSERT_NE(standing, nullptr);
        // Only frames before the finished title count, and only those with the complete word.
        for (size_t i = 0; i < IndexOf(standing); ++i)
            if (host.frames[i].Text(30, 12, int(Presents.size())) == Presents)
                attributes.insert(host.frames[i].Attribute(30, 12));
        // More than three different attributes pass for flashing; on monochrome the word has its
        // final one from the first frame on.
        EXPECT_EQ(attributes.size() > 3, c.flashes);
        if (!c.flashes) {
            EXPECT_EQ(attributes, std::set<uint8_t>{c.finalAttribute});
        }
        EXPECT_EQ(standing->Attribute(30, 12), c.finalAttribute);
    }
}

TEST_F(TitleTest, StandsALittleOverTenSecondsWithoutAKey) {
    Play();
    const Frame* standing = Standing();
    ASSERT_NE(standing, nullptr);
    const Frame* wipe = WipeBegun(standing);
    ASSERT_NE(wipe, nullptr);
    const auto stood = wipe->time - standing->time;
    // The clock ticks about every 55 ms, so the wait can't end at exactly ten seconds; the upper
    // limit leaves it less than four ticks.
    EXPECT_GT(stood, 10s);
    EXPECT_LT(stood, 10200ms);
    ExpectBlankScreen();
}

TEST_F(TitleTest, KeyPressedWhileDrawingEndsTheWaitAtOnce) {
    struct Case {
        const char* name;
        std::vector<pc::KeyEvent> keys;
    };
    const pc::KeyEvent shiftDown{scan::LeftShift, false, false, 0};
    const pc::KeyEvent shiftUp{scan::LeftShift, false, true, 0};
    // Raw events, because the extended key needs Shift held down around F6.
    const Case cases[] = {
        {"a letter", {{AKey, false, false, 0}, {AKey, false, true, 0}}},
        // Shift+F6 comes as 0 and the code of 'Y'; both are taken.
        {"an extended key", {shiftDown, {0x40, false, false, 0}, {0x40, false, true, 0}, shiftUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(pc::Adapter::Vga);
        host.keys.assign(c.keys.begin(), c.keys.end());
        Play();

        const Frame* standing = Standing();
        ASSERT_NE(standing, nullptr);
        // The key was in before the last letter: the drawing went on.
        EXPECT_TRUE(host.keys.empty());
        const Frame* wipe = WipeBegun(standing);
        ASSERT_NE(wipe, nullptr);
        // Measured from the finished title: the key neither shortens the drawing nor gets lost in
        // it, but ends the wait that follows.
        EXPECT_LT(wipe->time - standing->time, 200ms);
        ExpectBlankScreen();
        // A key left behind would be read by whatever asks for one next.
        EXPECT_TRUE(EveryKeyTaken());
    }
}

TEST_F(TitleTest, WaitCountsAcrossMidnight) {
    struct Case {
        pc::TimeOfDay clock;
        pc::HostTime atLeast;
    };
    // The clock's day is 0x1800B0 ticks, about 0.11 s longer than 24 hours: a wait across
    // midnight ends that much sooner.
    const Case cases[] = {{{12, 0, 0, 0}, 10s},
                          {{23, 59, 55, 0}, 9880ms},
                          {{23, 59, 59, 90}, 9880ms},
                          {{0, 0, 0, 0}, 10s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clock.hours) + ":" + std::to_string(c.clock.minutes) + ":" +
                     std::to_string(c.clock.seconds));
        // Indexed by everyTick: ends[1] is the run that wakes at each tick, ends[0] the one that
        // sleeps through.
        pc::HostTime ends[2];
        for (const bool everyTick : {true, false}) {
            Start(pc::Adapter::Vga, c.clock);
            // Set after Start, which replaces the whole host and with it this switch.
            host.wakeEveryTick = everyTick;
            const auto start = host.now;
            const int wakeUps = host.wakeUps;
            WaitKeyOrSeconds(10);
            // Across midnight 10 s less 0.11 s gives about 9.89 s, just above the 9.88 s asked for
            // here.
            EXPECT_GT(host.now - start, c.atLeast);
            EXPECT_LT(host.now - start, 10200ms);
            ends[everyTick] = host.now - start;
            if (!everyTick) {
                // At some 18 ticks a second, a wait that woke at each would need over 180
                // wake-ups.
                EXPECT_LE(host.wakeUps - wakeUps, 3) << "it wakes to look at the clock";
            }
        }
        EXPECT_EQ(ends[false], ends[true]) << "it ends at the tick it would end at waking at each";
    }
}

TEST_F(TitleTest, WaitEndsAtAWaitingKeyAndTakesIt) {
    host.Tap(AKey);
    pc::Halt();  // the key is in the BIOS buffer
    // Taken after the halt, so that only the wait itself is measured.
    const auto start = host.now;
    WaitKeyOrSeconds(10);
    EXPECT_LT(host.now - start, 100ms);
    EXPECT_TRUE(EveryKeyTaken());
}

TEST_F(TitleTest, WipeSlidesTheHalvesApart) {
    auto old = [](int column, int row) {
        // The characters run from '!' (33) to 122 and are never blank, so a blank cell in a frame
        // was cleared by the wipe. Neighbouring columns differ, which shows up a shift by one:
        // columns 1 and 2 of row 1 hold 33 + 81 = 114 and 115.
        return display::Cell{uint8_t('!' + (row * 80 + column) % 90), uint8_t(1 + row % 15)};
    };
    for (uint8_t row = 1; row <= 25; ++row)
        for (uint8_t column = 1; column <= 80; ++column)
            display::WriteCell(column, row, old(column, row));
    WipeScreenApart();

    // After s steps: columns 1 to 40 - s hold the old columns s + 1 to 40, columns 41 + s to 80
    // the old columns 41 to 80 - s; the 2s columns between are blank.
    std::set<int> stepsSeen;
    for (const Frame& f : host.frames) {
        // Counts the blanks leftwards from column 40 in row 1. The limit of 40 stops it at column
        // 1 when the whole row is blank.
        int steps = 0;
        while (steps < 40 && f.Character(40 - steps, 1) == ' ') ++steps;
        stepsSeen.insert(steps);
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // After 3 steps column 37 holds the old column 40 and column 44 the old 41, while
                // 38 to 43 match neither condition and stay blank.
                display::Cell want{' ', 7};
                if (column <= 40 - steps) want = old(column + steps, row);
                if (column >= 41 + steps) want = old(column - steps, row);
                ASSERT_EQ((display::Cell{f.Character(column, row), f.Attribute(column, row)}), want)
                    << "after " << steps << " steps, column " << column << ", row " << row;
            }
        }
    }
    // The middle columns go first and the outermost last, one pair a step.
    for (int steps = 0; steps < 40; ++steps) EXPECT_TRUE(stepsSeen.count(steps)) << steps;
    // The loop above asks for frames of 0 to 39 steps only; the end of the last step is checked
    // here, on the screen itself.
    ExpectBlankScreen();
}

}  // namespace
}  // namespace screens::testing
