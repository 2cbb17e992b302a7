/*
 * Places the picture in the window by integer arithmetic alone. PictureRect chooses between exact
 * pixels and the largest fit, which it leaves to FitAspect, and PrescaleFor turns a rectangle into
 * enlargement factors. No state is kept between calls.
 */
#include "hosts/sdl/screen_fit.h"

#include <algorithm>

#include "hosts/raster/rasterizer.h"

namespace hosts::sdl {

using hosts::raster::ScreenHeight;
using hosts::raster::ScreenWidth;

PixelRect FitAspect(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight) {
    const long w = std::max(windowWidth, 0), h = std::max(windowHeight, 0);
    PixelRect r;
    // Cross-multiplied, so the ratios compare without division. A 1001x1000 window at 4:3 gives
    // 3003 <= 4000: the height is (6006 + 4) / 8 = 751, from 750.75.
    if (w * aspectHeight <= h * aspectWidth) {  // the width limits
        r.width = int(w);
        r.height = int(std::min(h, (w * aspectHeight * 2 + aspectWidth) / (aspectWidth * 2)));
    } else {
        r.height = int(h);
        r.width = int(std::min(w, (h * aspectWidth * 2 + aspectHeight) / (aspectHeight * 2)));
    }
    r.x = int(w - r.width) / 2;
    r.y = int(h - r.height) / 2;
    return r;
}

PixelRect PictureRect(int windowWidth, int windowHeight, int pixelScale) {
    if (pixelScale <= 0) return FitAspect(windowWidth, windowHeight, 4, 3);
    const int width = ScreenWidth * pixelScale, height = ScreenHeight * pixelScale;
    if (width > windowWidth || height > windowHeight)
        return FitAspect(windowWidth, windowHeight, ScreenWidth, ScreenHeight);
    return PixelRect{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

Prescale PrescaleFor(const PixelRect& picture, int maxWidth, int maxHeight) {
    auto factor = [](int shown, int size, int max) {
        // Rounded up: 960 shown over 720 gives 2. The inner max below keeps clamp's upper bound
        // from falling under 1.
        const int wanted = (shown + size - 1) / size;
        return std::clamp(wanted, 1, std::max(1, max / size));
    };
    return Prescale{factor(picture.width, ScreenWidth, maxWidth),
                    factor(picture.height, ScreenHeight, maxHeight)};
}

}  // namespace hosts::sdl
