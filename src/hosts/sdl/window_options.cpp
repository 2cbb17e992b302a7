/*
 * Reads each setting from the environment, checks it and stores it, stopping at the first wrong
 * one with a reason that quotes it. An unset variable and an empty one both come out of the lookup
 * as an empty view, which leaves the default in place.
 */
#include "hosts/sdl/window_options.h"

#include <cstdlib>

namespace hosts::sdl {

namespace {

constexpr int MaxPixelScale = 8;

std::string_view Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<int> ParsePixelScale(std::string_view text) {
    // The size is checked first, so text[0] exists and "10" is turned down instead of being read
    // as 1.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MaxPixelScale) return std::nullopt;
    return text[0] - '0';
}

bool ReadWindowOptions(WindowOptions& options, std::string& error) {
    // Starting from the defaults drops whatever the caller had in there. After a failure, the
    // settings read before the wrong one stay stored.
    options = WindowOptions{};
    if (const std::string_view scale = Setting("BLOXEN_WINDOW_SCALE"); !scale.empty()) {
        const auto parsed = ParsePixelScale(scale);
        if (!parsed) {
            error = "BLOXEN_WINDOW_SCALE must be a whole number from 1 to 8, not \"" +
                    std::string(scale) + "\"";
            return false;
        }
        options.pixelScale = *parsed;
    }
    if (const std::string_view stats = Setting("BLOXEN_WINDOW_STATS"); !stats.empty()) {
        if (stats != "0" && stats != "1") {
            error = "BLOXEN_WINDOW_STATS must be 0 or 1, not \"" + std::string(stats) + "\"";
            return false;
        }
        options.reportFrames = stats == "1";
    }
    if (const std::string_view pads = Setting("BLOXEN_PADS"); !pads.empty()) {
        const auto order = ParsePadOrder(pads);
        if (!order) {
            error = "BLOXEN_PADS must name the players 1 to 3 that game pads take, each once, in "
                    "their order (such as 2,1,3), not \"" + std::string(pads) + "\"";
            return false;
        }
        options.padOrder = *order;
    }
    return true;
}

}  // namespace hosts::sdl
