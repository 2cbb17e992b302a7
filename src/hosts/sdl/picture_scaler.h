// Scales the 720x400 screen to the picture's size on the processor, in one pass: sharp-bilinear
// (as if enlarged by whole numbers with nearest neighbour, then smoothed down, so that a cell edge
// blurs by at most one pixel) for the 4:3 picture, nearest neighbour for square pixels. The
// window's own pixels are written row by row, with no enlarged copy of the screen in between.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "hosts/raster/rasterizer.h"
#include "hosts/sdl/screen_fit.h"

namespace hosts::sdl {

// Where one picture pixel takes its colour along one axis: `second` mixed into `first` by
// `weight` / 256.
struct ScaleTap {
    uint16_t first = 0, second = 0;
    uint16_t weight = 0;
    friend bool operator==(const ScaleTap&, const ScaleTap&) = default;
};

// The taps of `shown` picture pixels from `size` screen pixels: prescale 0 for nearest neighbour,
// else the whole-number enlargement that sharp-bilinear smooths down from.
std::vector<ScaleTap> ScaleTaps(int size, int shown, int prescale);

class PictureScaler {
  public:
    // Sizes the picture; taps are worked out again only when it changes.
    void Resize(int width, int height, Prescale prescale, bool nearest);
    int Width() const { return int(columns_.size()); }
    int Height() const { return int(rows_.size()); }
    // The picture of `screen`, given row by row from the top, as 0x00RRGGBB: every row, or only
    // those made from the screen rows marked in `changed` (one flag a screen row).
    void Scale(const hosts::raster::PixelBuffer& screen, std::span<const bool> changed,
               const std::function<void(int y, std::span<const uint32_t> row)>& take);

  private:
    std::span<const uint32_t> Row(const hosts::raster::PixelBuffer& screen, int y);
    // Screen row `row` scaled across, kept for the rows below; the one holding `keep` stays.
    std::span<const uint32_t> ScreenRow(const hosts::raster::PixelBuffer& screen, int row,
                                        int keep);

    std::vector<ScaleTap> columns_, rows_;
    int width_ = 0, height_ = 0, prescaleX_ = -1, prescaleY_ = -1;
    // Screen rows already scaled across, by their row number (two suffice: rows come in order).
    std::vector<uint32_t> across_[2];
    int acrossRow_[2] = {-1, -1};
    std::vector<uint32_t> row_;
};

}  // namespace hosts::sdl
