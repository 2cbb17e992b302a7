/*
 * Reads the system clock once and splits that instant into local time fields.
 */
#include "pc/real_time_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace pc {

TimeOfDay LocalTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    // The hundredths are cut, not rounded: 12345 ms gives 345 / 10 = 34.
    return TimeOfDay{uint8_t(local.tm_hour), uint8_t(local.tm_min),
                     uint8_t(std::min(local.tm_sec, 59)), uint8_t(ms.count() % 1000 / 10)};
}

}  // namespace pc
