// The window host with SDL's dummy video driver: events pushed into SDL's queue come out as the
// PC's key events; closing, focus loss and bad settings behave.
#include "hosts/sdl/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/raster/rasterizer.h"
#include "test_screen.h"
#include "window_host_fixture.h"

namespace hosts::sdl {
namespace {

using pc::KeyEvent;
using testing::TestScreen;

// Names for the second and third fields of KeyEvent in the lists below: an extended key, and a
// release. A plain false in the third place is a press.
constexpr bool E0 = true, Up = true;

// The press is written twice, in type and in state, as SDL does for real keys. Only the scancode
// names the key; the layout's own key symbol is not set.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    return event;
}
SDL_Event Down(SDL_Scancode scancode, bool repeat = false) {
    return Key(SDL_KEYDOWN, scancode, repeat);
}
SDL_Event Release(SDL_Scancode scancode) {
    return Key(SDL_KEYUP, scancode);
}

// SDL keeps the text in a fixed array inside the event, so the copy is cut to its size and always
// terminated.
SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

using WindowHostTest = testing::WindowHostTest;

// SDL sends the key and its text as two events; the host has to join them into one KeyEvent.
TEST_F(WindowHostTest, KeyDownTakesTheTextTypedWithIt) {
    Open();
    // Q on an AZERTY keyboard types "a": the game sees the key's place, the dialogs the "a".
    Push({Down(SDL_SCANCODE_Q), Text("a"), Release(SDL_SCANCODE_Q)});
    EXPECT_EQ(Take(), (std::vector<KeyEvent>{{0x10, false, false, 'a'}, {0x10, false, Up, 0}}));
}

TEST_F(WindowHostTest, TextPairsOnlyWithTheKeyDownRightBeforeIt) {
    Open();
    Push({Text("x"),  // typed before any key of ours: nobody's
          Down(SDL_SCANCODE_LEFT), Down(SDL_SCANCODE_A), Text("\xC3\xA1"), Down(SDL_SCANCODE_B),
          Text("\xE2\x82\xAC")});
    // Six events go in and three come out. The Left key is followed by another key down, not by
    // text, so its character stays 0 and the a acute goes to A alone. B still arrives although its
    // text has no code.
    EXPECT_EQ(Take(), (std::vector<KeyEvent>{{0x4B, E0, false, 0},
                                             {0x1E, false, false, 0xA0},  // a acute
                                             {0x30, false, false, 0}}));  // euro: no CP437 code
}

// A held key gives its make code again with no release between: three downs and one up come out as
// three equal makes and one break.
TEST_F(WindowHostTest, RepeatsAreTypematicMakeCodes) {
    Open();
    Push({Down(SDL_SCANCODE_DOWN), Down(SDL_SCANCODE_DOWN, true), Down(SDL_SCANCODE_DOWN, true),
          Release(SDL_SCANCODE_DOWN)});
    const KeyEvent make{0x50, E0, false, 0};
    EXPECT_EQ(Take(), (std::vector<KeyEvent>{make, make, make, {0x50, E0, Up, 0}}));
}

// Both keys are queued before the first call, yet the second must be kept for the next call. With
// the queue empty, a deadline of now returns nullopt at once.
TEST_F(WindowHostTest, OneEventACall) {
    Open();
    Push({Down(SDL_SCANCODE_A), Down(SDL_SCANCODE_S)});
    EXPECT_EQ(host->WaitKeyEvent(host->Now()), (KeyEvent{0x1E, false, false, 0}));
    EXPECT_EQ(host->WaitKeyEvent(host->Now()), (KeyEvent{0x1F, false, false, 0}));
    EXPECT_EQ(host->WaitKeyEvent(host->Now()), std::nullopt);
}

// Neither the presses nor the releases of F11 reach the game. F12 (0x58) behind them shows that
// the queue goes on.
TEST_F(WindowHostTest, F11IsTheWindowsNotTheGames) {
    Open();
    Push({Down(SDL_SCANCODE_F11), Release(SDL_SCANCODE_F11), Down(SDL_SCANCODE_F11),
          Release(SDL_SCANCODE_F11), Down(SDL_SCANCODE_F12)});
    EXPECT_EQ(Take(), (std::vector<KeyEvent>{{0x58, false, false, 0}}));
}

// The host must make up the releases itself, or the game would see the keys as held on. Z is
// already up at the loss and gets no second release; A's real release comes after the made-up one
// and gives nothing more.
TEST_F(WindowHostTest, FocusLossReleasesEveryHeldKey) {
    Open();
    Push({Down(SDL_SCANCODE_A), Down(SDL_SCANCODE_RCTRL), Down(SDL_SCANCODE_Z),
          Release(SDL_SCANCODE_Z), Window(SDL_WINDOWEVENT_FOCUS_LOST), Release(SDL_SCANCODE_A)});
    EXPECT_EQ(Take(), (std::vector<KeyEvent>{{0x1E, false, false, 0},
                                             {0x1D, E0, false, 0},
                                             {0x2C, false, false, 0},
                                             {0x2C, false, Up, 0},
                                             {0x1E, false, Up, 0},
                                             {0x1D, E0, Up, 0}}));
}

// The "?" is dropped with its unknown key and does not slip to a later one: C comes out with
// character 0. Pause has a name in SDL, yet its press and release give nothing either.
TEST_F(WindowHostTest, KeysSdlCannotNameAreIgnored) {
    Open();
    Push({Down(SDL_SCANCODE_UNKNOWN), Text("?"), Down(SDL_SCANCODE_AUDIOPLAY),
          Down(SDL_SCANCODE_PAUSE), Release(SDL_SCANCODE_PAUSE), Down(SDL_Scancode(500)),
          Down(SDL_SCANCODE_C)});
    EXPECT_EQ(Take(), (std::vector<KeyEvent>{{0x2E, false, false, 0}}));
}

TEST_F(WindowHostTest, ClosingTheWindowEndsWithStatusZero) {
    // The braces around SDL_QUIT set the first member of the event union, which is its type.
    const std::pair<const char*, SDL_Event> closings[] = {
        {"the window's close button", Window(SDL_WINDOWEVENT_CLOSE)},
        {"quit", SDL_Event{SDL_QUIT}}};
    for (const auto& [what, closing] : closings) {
        SCOPED_TRACE(what);
        Open();
        EXPECT_EQ(host->QuitRequested(), std::nullopt);
        Push({closing, Down(SDL_SCANCODE_A)});
        // The wait ends at the close; the key behind it is not given to a program that is leaving.
        EXPECT_EQ(host->WaitKeyEvent(host->Now() + std::chrono::seconds(5)), std::nullopt);
        EXPECT_EQ(host->QuitRequested(), 0);
        // The reset leaves host null, so the next turn opens a fresh one and TearDown does not
        // call Finish a second time.
        host->Finish(0);
        host.reset();
    }
}

TEST_F(WindowHostTest, TerminationSignalsEndWithTheirStatus) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        Open();
        // Open must come first: without the host's handlers these signals would end the test
        // program. raise() returns after the handler has run, so the signal is already there when
        // the wait begins.
        std::raise(signal);
        EXPECT_EQ(host->WaitKeyEvent(host->Now() + std::chrono::seconds(5)), std::nullopt);
        // The shell's convention for death by a signal: SIGTERM, 15, gives 143.
        EXPECT_EQ(host->QuitRequested(), 128 + signal);
        host->Finish(0);
        host.reset();
    }
}

TEST_F(WindowHostTest, BadScaleSettingIsAClearError) {
    setenv("BLOXEN_WINDOW_SCALE", "huge", 1);
    std::string error;
    EXPECT_EQ(MakeWindowHost(error), nullptr);
    EXPECT_NE(error.find("BLOXEN_WINDOW_SCALE"), std::string::npos) << error;
    // The environment belongs to the whole process; left set, the bad value would be there for
    // later tests too.
    unsetenv("BLOXEN_WINDOW_SCALE");
}

TEST_F(WindowHostTest, NoDisplayIsAClearError) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char* display = std::getenv("DISPLAY");
    // Copied because unsetenv may invalidate what getenv returned. Afterwards the pointer only
    // tells whether the variable was set at all.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    std::string error;
    EXPECT_EQ(MakeWindowHost(error), nullptr);
    // rfind from position 0 can match only at the very start, so this tests for a prefix. The size
    // check after it asks for a reason behind the prefix.
    EXPECT_EQ(error.rfind("cannot open a window: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("cannot open a window: ").size());
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

// Left to itself without a display, SDL picks a driver that draws nowhere: that is no window.
TEST_F(WindowHostTest, NoDisplayIsAnErrorWhenSdlChoosesItsDriverItself) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = driver ? driver : "";
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    // With these three gone, the environment names neither a driver nor an X or Wayland display.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    EXPECT_EQ(MakeWindowHost(error), nullptr);
    EXPECT_EQ(error.rfind("cannot open a window: ", 0), 0u) << error;
    if (driver) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

// Finds the host's window without asking the host: SDL numbers windows from 1 upwards, so the
// lowest live id is taken. That is the right one while a single window is open; nullptr if none is
// found.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 10000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// The frame counts that the host reports on SIGUSR1, in order.
std::vector<unsigned long long> FrameCounts(const std::string& log) {
    std::vector<unsigned long long> counts;
    unsigned long long n;
    // Each search starts one past the last hit. Other messages with the same prefix fail to give a
    // number and are skipped.
    for (size_t at = log.find("bloxen: "); at != std::string::npos;
         at = log.find("bloxen: ", at + 1))
        if (std::sscanf(log.c_str() + at, "bloxen: %llu frames shown", &n) == 1)
            counts.push_back(n);
    return counts;
}

TEST_F(WindowHostTest, DrawsOnlyWhenTheScreenChanges) {
    setenv("BLOXEN_WINDOW_STATS", "1", 1);
    Open();
    TestScreen screen;
    // Drain gives the host a turn after the signal, and fails the test if a key event turns up.
    auto report = [&] {
        std::raise(SIGUSR1);
        Drain();
    };
    ::testing::internal::CaptureStderr();
    // The baseline: frames drawn while opening are in this count, so the checks below compare
    // differences only.
    report();
    for (int i = 0; i < 5; ++i) host->Present(screen.video);
    report();
    // Byte 3998 is the character of the last cell, row 24, column 79, at two bytes a cell and 160
    // a row.
    screen.text[24 * 160 + 158] ^= 1;
    host->Present(screen.video);
    host->Present(screen.video);
    report();
    // A palette change touches no cell, so comparing the text alone would miss it.
    screen.video.dac[200].red ^= 1;
    host->Present(screen.video);
    report();
    host->Present(screen.video);
    report();
    const std::vector<unsigned long long> counts =
        FrameCounts(::testing::internal::GetCapturedStderr());
    // One count for each report; the indexes below rely on it.
    ASSERT_EQ(counts.size(), 5u);
    EXPECT_EQ(counts[1] - counts[0], 1u);  // five presents of one screen: one frame
    EXPECT_EQ(counts[2] - counts[1], 1u);  // a cell changed
    EXPECT_EQ(counts[3] - counts[2], 1u);  // a colour changed
    EXPECT_EQ(counts[4] - counts[3], 0u);
}

// What the window shows, as 0x00RRGGBB.
uint32_t WindowPixel(SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes and may be larger than the width times the pixel size.
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    // Copies only as many bytes as a pixel has, with no demand on alignment; the rest of value
    // stays 0.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// With a whole-number pixel scale the window shows the rasterized screen exactly, each screen
// pixel a square of scale x scale; after a change of a few cells, the new screen exactly.
TEST_F(WindowHostTest, WindowShowsTheRasterizedScreen) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // Set before Open, since the host reads its settings when it is made.
        setenv("BLOXEN_WINDOW_SCALE", std::to_string(scale).c_str(), 1);
        Open();
        TestScreen screen;
        for (int change = 0; change < 3; ++change) {
            SCOPED_TRACE(change);
            // Offset 1960 is even, so it is a character: row 12, column 20. The next change, at
            // 3999, is odd: the attribute of the last cell.
            if (change == 1) screen.text[12 * 160 + 40] ^= 0x55;        // a character
            if (change == 2) screen.text[24 * 160 + 159] ^= 0x0F;       // the last colour
            host->Present(screen.video);
            hosts::raster::PixelBuffer expected;
            // Drawn afresh in full each time, so cells that the host failed to update show up as
            // differences.
            hosts::raster::DrawScreen(screen.video, expected, true, true);
            SDL_Window* window = TheWindow();
            ASSERT_TRUE(window);
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            ASSERT_TRUE(surface);
            ASSERT_EQ(surface->w, 720 * scale);
            ASSERT_EQ(surface->h, 400 * scale);
            // Mismatches are counted, not reported one by one, as there are 288,000 pixels even at
            // scale 1. At scale 2 window pixel (5, 3) belongs to screen pixel (2, 1), index 722.
            int wrong = 0;
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x)
                    wrong += WindowPixel(surface, x, y) !=
                             (expected.pixels[(y / scale) * 720 + x / scale] & 0xFFFFFF);
            EXPECT_EQ(wrong, 0);
        }
        host->Finish(0);
        host.reset();
    }
}

TEST_F(WindowHostTest, FourThreePictureHasBlackBarsInAWideWindow) {
    Open();
    SDL_Window* window = TheWindow();
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window, 1200, 720);
    // Lets the host handle the resize before it draws.
    Drain();
    TestScreen screen;
    for (size_t i = 1; i < screen.text.size(); i += 2) screen.text[i] = 0x7F;  // white background
    screen.video.dac[7] = pc::Rgb6{63, 63, 63};
    host->Present(screen.video);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->w, 1200);
    // Bars of 120 pixels at either side; the 960x720 picture between them.
    for (int y : {0, 360, 719}) {
        // A 4:3 picture 720 high is 960 wide, so it covers columns 120 to 1079. The probes at 121
        // and 1078 lie one column inside its edges; 1080 is the first of the right bar.
        SCOPED_TRACE(y);
        EXPECT_EQ(WindowPixel(surface, 0, y), 0u);
        EXPECT_EQ(WindowPixel(surface, 119, y), 0u);
        EXPECT_NE(WindowPixel(surface, 121, y), 0u);
        EXPECT_NE(WindowPixel(surface, 1078, y), 0u);
        EXPECT_EQ(WindowPixel(surface, 1080, y), 0u);
        EXPECT_EQ(WindowPixel(surface, 1199, y), 0u);
    }
}

TEST_F(WindowHostTest, WindowShrunkToOnePixelKeepsWorking) {
    setenv("BLOXEN_WINDOW_STATS", "1", 1);
    Open();
    SDL_Window* window = TheWindow();
    ASSERT_TRUE(window);
    TestScreen screen;
    ::testing::internal::CaptureStderr();
    for (int size : {1, 2, 3, 1}) {
        SDL_SetWindowSize(window, size, size);
        Drain();
        // Changes the screen each time, so that Present has something to draw at every size.
        screen.text[0] ^= 1;
        host->Present(screen.video);
        Push({Down(SDL_SCANCODE_A), Release(SDL_SCANCODE_A)});
        EXPECT_EQ(Take().size(), 2u);
    }
    SDL_SetWindowSize(window, 960, 720);
    std::raise(SIGUSR1);
    Drain();
    const std::vector<unsigned long long> counts =
        FrameCounts(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(counts.size(), 1u);
    // Only four changed screens are presented, so five needs a frame beyond those. It is a lower
    // bound because opening and resizing may add frames.
    EXPECT_GE(counts[0], 5u);
}

}  // namespace
}  // namespace hosts::sdl
