// The effects of the title: a new colour for each big letter, the fade of a text from black,
// the wait for a key or a time, and the wipe that slides the screen apart.
#pragma once

#include <cstdint>
#include <string_view>

namespace screens {

struct TitleState {
    uint8_t lastTitleColour;  // the colour PickTitleColour chose last; 0 at start
};
extern TitleState title;

// Sets TextAttribute to the colour of the next big letter, on black: on a colour display any
// colour but black, light grey, dark grey and the last one; on a monochrome display light grey
// and white by turns, light grey first.
void PickTitleColour();

// Writes the text at screen (column, row) and brings it up from black to yellow through the
// palette of colour 8 (EGA and VGA), which it leaves as it found it. Ends in attribute 14.
void FadeInText(uint8_t column, uint8_t row, std::string_view text);

// Returns when more than `seconds` have passed or a key is waiting; takes that key.
void WaitKeyOrSeconds(uint16_t seconds);

// Slides the left and right halves of the 80x25 screen apart, a column a step every 30 ms,
// until every cell is a blank in attribute 7.
void WipeScreenApart();

}  // namespace screens
