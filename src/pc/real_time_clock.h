// The PC's real-time clock: the local time of day now, which the real hosts give the machine as
// its time at power-on.
#pragma once

#include "pc/types.h"

namespace pc {

// The local time now, to the hundredth; a leap second counts as the 59th.
TimeOfDay LocalTimeOfDay();

}  // namespace pc
