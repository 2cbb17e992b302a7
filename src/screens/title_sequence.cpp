/*
 * Plays the opening show from top to bottom of the screen: the makers' name with its rule, the
 * presenting line, the game's name, then the version and credits. Each step sets TextAttribute
 * itself before it writes, so none depends on the colour left by the one before. The big words
 * choose their colours through PickTitleColour, whose memory of the last colour carries over from
 * one word to the next. After the wait the finished picture is wiped away.
 */
#include "screens/title_sequence.h"

#include <string>

#include "display/console.h"
#include "display/random.h"
#include "display/screen.h"
#include "pc/cp437.h"
#include "screens/big_letters.h"
#include "screens/title_effects.h"
#include "ui/windows.h"

namespace screens {
namespace {

using pc::operator""_cp437;

// Each character needs an entry in the big letters' table; one without it would leave just a gap.
// Eight letters of 8 columns and seven gaps of 2 take 78 columns, 2 to 79, the same span as the
// rule.
constexpr std::string_view MakersName = "CUBESOFT";
constexpr uint8_t MakersColumn = 2, MakersTop = 2;
// The rule under the makers' name, on the emblem's last row.
constexpr uint8_t RuleColumn = 2, RuleRow = 10, RuleLength = 78;
constexpr char UpperHalfBlock = "▀"_cp437[0];

constexpr std::string_view PresentsWord = "P  R  E  S  E  N  T  S";
constexpr uint8_t PresentsColumn = 30, PresentsRow = 12;

constexpr std::string_view GameName = "BLOXEN!";
constexpr uint8_t GameNameColumn = 12, GameNameTop = 15;

constexpr uint8_t VersionRow = 23, FirstCreditRow = 24, SecondCreditRow = 25;
constexpr uint16_t LetterPauseMs = 200, FlashMs = 50, PlainWordMs = 500;
constexpr int Flashes = 50;
constexpr uint8_t Yellow = 14, White = 15, LightGrey = 7;
constexpr uint16_t WaitSeconds = 10;

// One step per letter, each in a new colour.
void WriteBigWord(std::string_view word, uint8_t column, uint8_t top) {
    for (const char c : word) {
        const BigLetter& letter = BigLetterOf(c);
        PickTitleColour();
        WriteBigLetter(letter, column, top);
        display::DelayMs(LetterPauseMs);
        // With the game's name the first step goes from 12 to 12 + 8 + 2 = 22, and the closing '!'
        // starts at 72.
        column = uint8_t(column + letter.Width() + LetterGap);
    }
}

void WriteMakersEmblem() {
    WriteBigWord(MakersName, MakersColumn, MakersTop);
    // The rule takes a colour of its own, different from that of the last letter.
    PickTitleColour();
    display::WriteAt(RuleColumn, RuleRow, std::string(RuleLength, UpperHalfBlock));
    display::DelayMs(LetterPauseMs);
}

// Faded in where the palette can be changed, flashing on other colour adapters.
void WritePresents() {
    if (!display::colourDisplay) {
        display::TextAttribute() = White;
        display::WriteAt(PresentsColumn, PresentsRow, PresentsWord);
        display::DelayMs(PlainWordMs);
    } else if (display::IsVga() || display::IsEga()) {
        FadeInText(PresentsColumn, PresentsRow, PresentsWord);
    } else {
        for (int i = 0; i < Flashes; ++i) {
            // The draw may give 0, black on black, so the word can vanish for a step; 50 steps of
            // 50 ms last about 2.5 seconds.
            display::TextAttribute() = uint8_t(display::RandomBelow(16));
            display::WriteAt(PresentsColumn, PresentsRow, PresentsWord);
            display::DelayMs(FlashMs);
        }
        // Settles the word in a visible colour whatever the last draw was, the same yellow that
        // the fade ends in.
        display::TextAttribute() = Yellow;
        display::WriteAt(PresentsColumn, PresentsRow, PresentsWord);
    }
}

void WriteVersionAndCredits(std::string_view version, std::string_view years) {
    display::TextAttribute() = LightGrey;
    const std::string versionLine = "Version " + std::string(version);
    // Centred on column 40, a half rounded up to the left.
    const size_t halfLength = (versionLine.size() + 1) / 2;
    // An 11-character line has a half of 6 and starts at column 34. The line may hold up to 78
    // characters; beyond that the column would fall below 1.
    display::WriteAt(uint8_t(40 - halfLength), VersionRow, versionLine);

    display::TextAttribute() = display::colourDisplay ? Yellow : White;
    display::WriteAt(1, FirstCreditRow,
                     "Copyright (c) " + std::string(years) +
                         " CubeSoft.  Written for the PC colour text screen.");
    display::TextAttribute() = LightGrey;
    display::WriteAt(1, SecondCreditRow,
                     "One to three players at one keyboard.  Press any key to begin.");
}

}  // namespace

void PlayTitleSequence(std::string_view version, std::string_view years) {
    display::ClearWindow();
    ui::HideCursor();
    display::DelayMs(LetterPauseMs);

    WriteMakersEmblem();
    WritePresents();
    WriteBigWord(GameName, GameNameColumn, GameNameTop);
    WriteVersionAndCredits(version, years);

    WaitKeyOrSeconds(WaitSeconds);
    // Comes last because it shifts the cells already on the screen.
    WipeScreenApart();
}

}  // namespace screens
