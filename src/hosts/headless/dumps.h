// What the key script's `screen`, `attrs` and `expect` read from the live text screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "pc/video.h"

namespace hosts::headless {

// "screen 80x25 tick N", then each row with every cell as the Unicode character it shows.
std::string FormatScreen(const pc::VideoState& video, uint64_t tick);
// "attrs 80x25 tick N", then each row with every cell's attribute as two upper-case hex digits.
std::string FormatAttributes(const pc::VideoState& video, uint64_t tick);

// A CRC-32 of what the screen shows: its number of rows, then every cell's character and
// attribute, row after row. A recording's `expect checksum` lines hold it.
uint32_t ScreenChecksum(const pc::VideoState& video);

// "scores tick N", then one `score` line for every entry of the table.
std::string FormatTable(const std::vector<ScoreEntry>& table, uint64_t tick);

// Nothing when the screen shows the expected text; otherwise what it shows instead, and the row.
std::optional<std::string> CheckExpectation(const pc::VideoState& video,
                                            const Expectation& expectation);

}  // namespace hosts::headless
