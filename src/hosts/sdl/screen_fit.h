// Where the 720x400 picture goes in a window of any size: shown at 4:3 as a monitor showed it, or
// pixel for pixel, centred with black bars around it.
#pragma once

namespace hosts::sdl {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rectangle of aspect ratio aspectWidth:aspectHeight that fits in the window, centred;
// sides rounded to the nearest pixel, never beyond the window.
PixelRect FitAspect(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight);

// The picture's place: with pixelScale 0 at 4:3; with pixelScale N, N window pixels per screen
// pixel each way, or as large as fits at the screen's own aspect when the window is smaller.
PixelRect PictureRect(int windowWidth, int windowHeight, int pixelScale);

// Sharp-bilinear scaling: the whole-number factors by which the screen is first enlarged with
// nearest neighbour, so that the smoothing down to `picture` blurs no more than one window pixel
// at each cell edge. Capped at maxWidth x maxHeight (the renderer's largest texture).
struct Prescale {
    int x = 1, y = 1;
    friend bool operator==(const Prescale&, const Prescale&) = default;
};
Prescale PrescaleFor(const PixelRect& picture, int maxWidth, int maxHeight);

}  // namespace hosts::sdl
