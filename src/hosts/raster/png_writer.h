// The picture as a PNG file, for the headless host's `png` and the tests' glyph sheets. Apart from
// the drawing, so that a host that only shows the picture needs no libpng.
#pragma once

#include <string>

#include "hosts/raster/rasterizer.h"

namespace hosts::raster {

// Writes the buffer as a PNG file; false with a one-line reason when it cannot.
bool WritePng(const PixelBuffer& pixels, const std::string& path, std::string& error);

}  // namespace hosts::raster
