// The OK button: its faces raised, pressed and raised again, in colour and monochrome; the beep of
// other keys; the keyboard vector, the keyboard controller and TextAttribute as it found them.
#include "ui/ok_button.h"
#include "dialog_fixture.h"

namespace ui::testing {
namespace {

// A stand-in for whatever held the keyboard interrupt before the button.
void PreviousKeyboardHandler() {}

struct Face {
    std::string top, bottom;            // five cells from the button's position, two rows
    std::string topAttrs, bottomAttrs;  // their attributes, one hex digit pair each
};

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) text += {digits[b >> 4], digits[b & 15], ' '};
    return text;
}

struct LookCase {
    const char* name;
    pc::Adapter adapter;
    uint8_t windowAttribute;
    Face raised, pressed;
};

class OkButtonTest : public DialogTest {
  protected:
    static constexpr int X = 20, Y = 10;  // window position of the face
    static constexpr int WindowLeft = 11, WindowTop = 4;

    // A dialog window whose interior starts at (WindowLeft, WindowTop).
    void OpenDialog(uint8_t attribute) {
        display::TextAttribute() = attribute;
        ASSERT_TRUE(OpenWindow(WindowLeft - 1, WindowTop - 1, 60, 20, 1));
    }
    static Face FaceOnScreen() {
        Face face;
        std::vector<uint8_t> top, bottom;
        for (int i = 0; i < 5; ++i) {
            const display::Cell t = At(WindowLeft + X - 1 + i, WindowTop + Y - 1);
            const display::Cell b = At(WindowLeft + X - 1 + i, WindowTop + Y);
            face.top += char(t.character);
            face.bottom += char(b.character);
            top.push_back(t.attribute);
            bottom.push_back(b.attribute);
        }
        face.topAttrs = Hex(top);
        face.bottomAttrs = Hex(bottom);
        return face;
    }
    static void ExpectFace(const Face& seen, const Face& expected) {
        EXPECT_EQ(seen.top, expected.top);
        EXPECT_EQ(seen.topAttrs, expected.topAttrs);
        EXPECT_EQ(seen.bottom, expected.bottom);
        EXPECT_EQ(seen.bottomAttrs, expected.bottomAttrs);
    }
};

// On colour the window's own attribute does not matter; on monochrome it chooses the looks.
const LookCase Looks[] = {
    {"colour",
     pc::Adapter::Vga,
     0x70,
     {" OK \xDC", " \xDF\xDF\xDF\xDF", "2F 2F 2F 2F 70 ", "70 70 70 70 70 "},
     {"  OK ", "     ", "70 2F 2F 2F 2F ", "70 70 70 70 70 "}},
    {"colour on blue",
     pc::Adapter::Vga,
     0x1F,
     {" OK \xDC", " \xDF\xDF\xDF\xDF", "2F 2F 2F 2F 70 ", "70 70 70 70 70 "},
     {"  OK ", "     ", "70 2F 2F 2F 2F ", "70 70 70 70 70 "}},
    {"monochrome, light grey window",
     pc::Adapter::Mono,
     0x70,
     {"[OK] ", "     ", "0F 0F 0F 0F 70 ", "70 70 70 70 70 "},
     {"\xAFOK\xAE ", "     ", "70 70 70 70 70 ", "70 70 70 70 70 "}},
    {"monochrome, dark window",
     pc::Adapter::Mono,
     0x07,
     {"[OK] ", "     ", "70 70 70 70 07 ", "07 07 07 07 07 "},
     {"\xAFOK\xAE ", "     ", "07 07 07 07 07 ", "07 07 07 07 07 "}},
};

TEST_F(OkButtonTest, EnterShowsThePressAndTheRaisedButtonStays) {
    for (const LookCase& look : Looks) {
        SCOPED_TRACE(look.name);
        PowerOn(look.adapter);
        OpenDialog(look.windowAttribute);
        const pc::FarPointer previous = pc::HandlerAddress(PreviousKeyboardHandler);
        pc::SetInterruptVector(9, previous);

        std::vector<Face> seen;
        std::vector<pc::FarPointer> vectorsWhileWaiting;
        host.beforeKey = [&](const pc::KeyEvent&) {
            seen.push_back(FaceOnScreen());
            vectorsWhileWaiting.push_back(pc::GetInterruptVector(9));
        };
        host.Tap(scan::Enter);
        OkButton(X, Y);
        host.beforeKey = nullptr;

        ASSERT_EQ(seen.size(), 2u);
        ExpectFace(seen[0], look.raised);   // before the press
        ExpectFace(seen[1], look.pressed);  // held down
        ExpectFace(FaceOnScreen(), look.raised);
        EXPECT_EQ(vectorsWhileWaiting[0], pc::HandlerAddress(ButtonKeyHandler));
        EXPECT_EQ(pc::GetInterruptVector(9), previous);
        EXPECT_EQ(display::TextAttribute(), look.windowAttribute);
        EXPECT_EQ(Beeps(), 0);
        EXPECT_EQ(CloseWindow(), 0);
    }
}

TEST_F(OkButtonTest, ReturnsFiftyMillisecondsAfterTheRelease) {
    OpenDialog(0x70);
    pc::HostTime releasedAt{};
    host.beforeKey = [&](const pc::KeyEvent& key) {
        if (key.released) releasedAt = host.now;
    };
    host.Tap(scan::Space);
    OkButton(X, Y);
    const auto pause = std::chrono::duration_cast<std::chrono::milliseconds>(host.now - releasedAt);
    // The delay loop's calibration rounds; the pause is 50 ms give or take a little.
    EXPECT_GE(pause.count(), 45);
    EXPECT_LE(pause.count(), 60);
}

struct BeepCase {
    const char* keys;
    std::vector<pc::KeyEvent> events;  // before the Enter that ends the wait
    int beeps;
};

TEST_F(OkButtonTest, OtherKeysBeepOncePerPress) {
    const BeepCase cases[] = {
        {"A held with repeats, then released",
         {Press(AKey), Press(AKey), Press(AKey), Release(AKey)},
         1},
        {"A, released, A again", {Press(AKey), Release(AKey), Press(AKey), Release(AKey)}, 1},
        {"A, B, A",
         {Press(AKey), Release(AKey), Press(BKey), Release(BKey), Press(AKey), Release(AKey)},
         3},
        {"A held while B is pressed", {Press(AKey), Press(BKey), Release(BKey), Release(AKey)}, 2},
        {"grey Left", {Press(scan::Left, true), Release(scan::Left, true)}, 1},
        {"Escape and F1",
         {Press(scan::Esc), Release(scan::Esc), Press(scan::F1), Release(scan::F1)},
         2},
        {"releases only", {Release(AKey), Release(scan::Enter), Release(scan::Space)}, 0},
    };
    for (const BeepCase& c : cases) {
        SCOPED_TRACE(c.keys);
        PowerOn(pc::Adapter::Vga);
        OpenDialog(0x70);
        for (const pc::KeyEvent& event : c.events) host.keys.push_back(event);
        host.Tap(scan::Enter);
        OkButton(X, Y);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_TRUE(host.keys.empty());
        ExpectFace(FaceOnScreen(), Looks[0].raised);
    }
}

TEST_F(OkButtonTest, AnyReleaseEndsThePress) {
    OpenDialog(0x70);
    std::vector<Face> seen;
    host.beforeKey = [&](const pc::KeyEvent&) { seen.push_back(FaceOnScreen()); };
    host.keys.push_back(Press(AKey));
    host.keys.push_back(Press(scan::Enter));
    host.keys.push_back(Press(scan::Enter));  // its repeat
    host.keys.push_back(Release(AKey));
    host.keys.push_back(Release(scan::Enter));
    OkButton(X, Y);
    host.beforeKey = nullptr;
    EXPECT_EQ(Beeps(), 1);
    ASSERT_EQ(seen.size(), 4u);
    ExpectFace(seen[1], Looks[0].raised);   // A held: no press shown
    ExpectFace(seen[2], Looks[0].pressed);  // Enter down
    ExpectFace(seen[3], Looks[0].pressed);  // Enter repeating
    // A's release ended the wait: Enter's comes after the button has returned.
    ExpectFace(FaceOnScreen(), Looks[0].raised);
    EXPECT_FALSE(host.keys.empty());
}

TEST_F(OkButtonTest, ByteEightyCountsAsAPress) {
    OpenDialog(0x70);
    std::vector<Face> seen;
    host.beforeKey = [&](const pc::KeyEvent&) { seen.push_back(FaceOnScreen()); };
    host.Press(scan::Enter);
    host.Release(0);  // 0x80, the release of no key: the handler takes it as a key going down
    host.Release(scan::Enter);
    OkButton(X, Y);
    host.beforeKey = nullptr;
    ASSERT_EQ(seen.size(), 3u);
    ExpectFace(seen[2], Looks[0].pressed);  // still held after 0x80
    EXPECT_TRUE(host.keys.empty());
}

TEST_F(OkButtonTest, KeyPressedDuringThePauseIsSwallowedAndTheNextButtonWaitsAfresh) {
    OpenDialog(0x70);
    host.keyGap = 30ms;  // a quick typist: A comes during the 50 ms after Enter's release
    host.Tap(scan::Enter);
    host.Press(AKey);
    OkButton(X, Y);
    EXPECT_FALSE(display::KeyWaiting());

    host.keyGap = 100ms;
    host.Release(AKey);
    host.Tap(scan::Enter);
    OkButton(X, Y);
    EXPECT_EQ(Beeps(), 0) << "the swallowed A was taken for the second button's first key";
    EXPECT_TRUE(host.keys.empty());
}

// Each byte is acknowledged and ends its interrupt, or the ones after it would be lost and the
// button would wait for ever.
TEST_F(OkButtonTest, KeysGoToTheButtonAloneAndEachLetsTheNextIn) {
    OpenDialog(0x70);
    host.Type("xyz");
    host.Tap(scan::Left, true);  // E0 4B, E0 CB
    host.Tap(scan::Enter);
    OkButton(X, Y);
    EXPECT_EQ(Beeps(), 4) << "x, y, z and Left";
    EXPECT_TRUE(host.keys.empty());
    EXPECT_FALSE(display::KeyWaiting()) << "a key reached the BIOS";
    // The BIOS has the keyboard again.
    host.Type("k");
    EXPECT_EQ(display::WaitForKey(), 'k');
}

}  // namespace
}  // namespace ui::testing
