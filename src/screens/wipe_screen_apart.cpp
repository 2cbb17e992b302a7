#include "display/console.h"
#include "display/screen.h"
#include "screens/title_effects.h"

namespace screens {
namespace {

constexpr uint8_t Rows = 25, Columns = 80, Middle = Columns / 2;
constexpr uint16_t StepMs = 30;
constexpr display::Cell Blank{' ', 7};

}  // namespace

void WipeScreenApart() {
    for (uint8_t i = Middle; i >= 1; --i) {
        display::DelayMs(StepMs);
        for (uint8_t row = 1; row <= Rows; ++row) {
            // The left part moves a column left, the right part a column right; the outermost
            // columns drop off the screen.
            for (uint8_t j = 1; j < i; ++j) {
                display::WriteCell(j, row, display::ReadCell(j + 1, row));
                display::WriteCell(Columns + 1 - j, row, display::ReadCell(Columns - j, row));
            }
            display::WriteCell(i, row, Blank);
            display::WriteCell(Columns + 1 - i, row, Blank);
        }
    }
}

}  // namespace screens
