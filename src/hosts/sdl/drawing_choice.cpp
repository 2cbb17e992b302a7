/*
 * Picks what draws the window from a driver hint and from the names found in a device directory.
 */
#include "hosts/sdl/drawing_choice.h"

#include <filesystem>
#include <string_view>

namespace hosts::sdl {

Drawing ChooseDrawing(const char* renderDriverHint, bool graphicsDevice) {
    // An empty hint counts as unset.
    if (renderDriverHint && *renderDriverHint)
        return std::string_view(renderDriverHint) == "software" ? Drawing::Processor
                                                                : Drawing::GraphicsCard;
    return graphicsDevice ? Drawing::GraphicsCard : Drawing::Processor;
}

bool GraphicsDevicePresent(const std::string& dir) {
    std::error_code error;
    // Given an error code, a directory that cannot be opened yields no entries instead of
    // throwing, so the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace hosts::sdl
