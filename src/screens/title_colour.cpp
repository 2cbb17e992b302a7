#include "display/console.h"
#include "display/random.h"
#include "display/screen.h"
#include "screens/title_effects.h"

namespace screens {

TitleState title{};

namespace {

constexpr uint8_t Black = 0, LightGrey = 7, DarkGrey = 8, White = 15;

// Black cannot be seen, and the greys are too dull for a big letter.
bool Shows(uint8_t colour) {
    return colour != Black && colour != LightGrey && colour != DarkGrey &&
           colour != title.lastTitleColour;
}

}  // namespace

void PickTitleColour() {
    uint8_t colour;
    if (display::colourDisplay) {
        do {
            colour = uint8_t(display::RandomBelow(16));
        } while (!Shows(colour));
    } else {
        colour = title.lastTitleColour == LightGrey ? White : LightGrey;
    }
    display::TextAttribute() = colour;
    title.lastTitleColour = colour;
}

}  // namespace screens
