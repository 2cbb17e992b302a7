/*
 * Checks when a copied text screen has to be drawn again. Update copies the live video state and
 * tells whether it differs from the last copy. Visible and Blinks tell which blink phases the copy
 * depends on, and PhasesToDraw and WakeTime use them to choose what to draw and how long to sleep.
 * Order matters: there is nothing to draw before the first Update, and WakeTime shortens a wait
 * only once PhasesToDraw has given phases.
 */
#include "hosts/raster/screen_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hosts::raster {
namespace {

struct ScreenSnapshotTest : ::testing::Test {
    std::vector<uint8_t> text = std::vector<uint8_t>(pc::MaxTextRows * pc::TextColumns * 2, 0x07);
    pc::VideoState video;
    ScreenSnapshot snapshot;

    void SetUp() override {
        // The state only points into the vector, so tests change bytes in place and never resize
        // it.
        video.text = text.data();
        video.cursorStart = 0x20;  // hidden
    }
};

TEST_F(ScreenSnapshotTest, OnlyAChangeIsTaken) {
    EXPECT_TRUE(snapshot.Update(video));
    EXPECT_FALSE(snapshot.Update(video));

    struct Change {
        const char* what;
        std::function<void(pc::VideoState&, std::vector<uint8_t>&)> apply;
    };
    // The changes pile up, so their order counts: the screen must have 50 rows before a cell of
    // row 50 or a cursor on row index 49 can matter.
    const Change changes[] = {
        {"a character", [](auto&, auto& t) { t[0] = 'A'; }},
        {"an attribute on the last row", [](auto&, auto& t) { t[24 * 160 + 159] = 0x1F; }},
        {"the rows", [](auto& v, auto&) { v.rows = 50; }},
        {"a cell of row 50", [](auto&, auto& t) { t[49 * 160] = 'Z'; }},
        {"the glyph height", [](auto& v, auto&) { v.glyphHeight = 8; }},
        {"a font row", [](auto& v, auto&) { v.font[65 * 32 + 3] ^= 0x18; }},
        {"a DAC register", [](auto& v, auto&) { v.dac[20].green = 63; }},
        {"a palette register", [](auto& v, auto&) { v.palette[8] = 20; }},
        {"the cursor shape", [](auto& v, auto&) { v.cursorStart = 6; }},
        {"the cursor column", [](auto& v, auto&) { v.cursorColumn = 79; }},
        {"the cursor row", [](auto& v, auto&) { v.cursorRow = 49; }},
        {"the blink bit", [](auto& v, auto&) { v.blink = false; }},
        {"the mode", [](auto& v, auto&) { v.mode = 7; }},
        {"monochrome", [](auto& v, auto&) { v.monochrome = true; }},
        {"the adapter", [](auto& v, auto&) { v.adapter = pc::Adapter::Ega; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(video, text);
        EXPECT_TRUE(snapshot.Update(video));
        // A second Update with nothing new must say no, or one change would be drawn again and
        // again.
        EXPECT_FALSE(snapshot.Update(video));
    }
}

TEST_F(ScreenSnapshotTest, CellsBelowTheShownRowsDoNotCount) {
    // Takes the starting state first, so that the next result depends on the hidden cell alone.
    snapshot.Update(video);
    text[30 * 160] = 'X';  // row 31 of a 25-row screen
    EXPECT_FALSE(snapshot.Update(video));
}

TEST_F(ScreenSnapshotTest, HoldsItsOwnCopy) {
    // Byte 2 is the character of column 1 in row 0, as each cell is a character byte and then an
    // attribute byte.
    text[2] = 'Q';
    snapshot.Update(video);
    text[2] = 'R';
    EXPECT_EQ(snapshot.Video().Character(1, 0), 'Q');
    EXPECT_NE(snapshot.Video().text, video.text);
}

TEST_F(ScreenSnapshotTest, ScreenWithoutTextIsBlankNotACrash) {
    video.text = nullptr;
    EXPECT_TRUE(snapshot.Update(video));
    EXPECT_EQ(snapshot.Video().Character(0, 0), 0);
}

struct VisibleCase {
    const char* what;
    uint8_t cursorStart, cursorRow;
    uint8_t attribute;
    bool blink;
    // Whether the picture depends on the cursor's phase and on the blinking text's phase.
    bool cursorFollows, textFollows;
};

const VisibleCase VisibleCases[] = {
    {"nothing blinks", 0x20, 0, 0x07, true, false, false},
    {"a cursor", 13, 0, 0x07, true, true, false},
    {"a cursor shape start below its end", 14, 0, 0x07, true, false, false},
    {"a cursor below the last row", 13, 30, 0x07, true, false, false},
    {"a blinking character", 0x20, 0, 0x8E, true, false, true},
    {"bit 7 as a bright background", 0x20, 0, 0x8E, false, false, false},
    {"both", 6, 24, 0xF0, true, true, true},
};

TEST_F(ScreenSnapshotTest, OnlyPhasesThatShowCanChangeThePicture) {
    for (const VisibleCase& c : VisibleCases) {
        SCOPED_TRACE(c.what);
        video.cursorStart = c.cursorStart;
        video.cursorEnd = 13;
        video.cursorRow = c.cursorRow;
        video.blink = c.blink;
        // An odd offset is an attribute: 41 is column 20 of the last row. Each case overwrites the
        // one before it.
        text[24 * 160 + 41] = c.attribute;
        snapshot.Update(video);
        const BlinkPhases off{false, false};
        // A phase that nothing on screen follows is given as on, so its changes compare equal and
        // cause no drawing. With both off, the case "a cursor" gives {false, true}.
        EXPECT_EQ(snapshot.Visible(off), (BlinkPhases{!c.cursorFollows, !c.textFollows}));
        EXPECT_EQ(snapshot.Visible(BlinkPhases{true, true}), (BlinkPhases{true, true}));
        EXPECT_EQ(snapshot.Blinks(), c.cursorFollows || c.textFollows);
    }
}

// The cursor changes every 8 frames of the VGA's 70.086 Hz: 114.1 ms on, then off.
constexpr pc::HostTime CursorOn = std::chrono::milliseconds(10);
// Still before the change at 114.1 ms, so the phase is the one at 10 ms.
constexpr pc::HostTime CursorOnLater = std::chrono::milliseconds(100);
constexpr pc::HostTime CursorOff = std::chrono::milliseconds(120);

TEST_F(ScreenSnapshotTest, DrawsAChangeOrASeenPhaseChangeOnly) {
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOn, false), std::nullopt) << "nothing to draw yet";
    snapshot.Update(video);
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOn, true), (BlinkPhases{true, true}));
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOff, false), std::nullopt) << "no cursor shows";
    // With nothing blinking, the wait keeps its full 100 ms * 50 = 5 s.
    EXPECT_EQ(snapshot.WakeTime(CursorOn, CursorOnLater * 50), CursorOnLater * 50);

    video.cursorStart = 13;
    video.cursorEnd = 14;
    EXPECT_TRUE(snapshot.Update(video));
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOn, true), (BlinkPhases{true, true}));
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOnLater, false), std::nullopt);
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOff, false), (BlinkPhases{false, true}));
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOff, false), std::nullopt);
    // The true argument asks for a drawing even though these phases were the last ones given.
    EXPECT_EQ(snapshot.PhasesToDraw(CursorOff, true), (BlinkPhases{false, true}));
}

TEST_F(ScreenSnapshotTest, AWaitEndsAtTheNextBlinkChangeThatShows) {
    const pc::HostTime until = std::chrono::seconds(5);
    video.cursorStart = 13;
    video.cursorEnd = 14;
    snapshot.Update(video);
    EXPECT_EQ(snapshot.WakeTime(CursorOn, until), until) << "nothing drawn yet";
    // Called for its effect alone: it records the phases as drawn, which WakeTime needs.
    snapshot.PhasesToDraw(CursorOn, true);
    EXPECT_EQ(snapshot.WakeTime(CursorOn, until), NextBlinkChange(CursorOn));
    // The earlier time wins: 100 ms comes before the blink change at 114.1 ms, while the 5 s wait
    // above is cut to it.
    EXPECT_EQ(snapshot.WakeTime(CursorOn, CursorOnLater), CursorOnLater);
}

}  // namespace
}  // namespace hosts::raster
