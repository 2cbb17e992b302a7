/*
 * Works out once per size which two screen pixels each picture column and row mixes, then uses
 * those taps for each picture. A screen row is first scaled across into one of two buffers, and
 * two such rows are then mixed into the picture row. The buffers are told apart by screen row
 * number and hold good only within one call of Scale.
 */
#include "hosts/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>

namespace hosts::sdl {

namespace {

constexpr int WeightOne = 256;

uint32_t Mix(uint32_t first, uint32_t second, uint32_t weight) {
    if (weight == 0) return first;
    const uint32_t keep = WeightOne - weight;
    // Red and blue share one multiplication: the weights add up to 256, so blue's product stays
    // within the low 16 bits and red's within the high 16.
    const uint32_t redBlue = ((first & 0xFF00FF) * keep + (second & 0xFF00FF) * weight) >> 8;
    const uint32_t green = ((first & 0x00FF00) * keep + (second & 0x00FF00) * weight) >> 8;
    return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

std::vector<ScaleTap> ScaleTaps(int size, int shown, int prescale) {
    std::vector<ScaleTap> taps(size_t(std::max(shown, 0)));
    if (size <= 0) return taps;
    for (int i = 0; i < shown; ++i) {
        ScaleTap& tap = taps[size_t(i)];
        if (prescale <= 0) {
            tap.first = tap.second = uint16_t(std::min(size - 1, int((i + 0.5) * size / shown)));
            continue;
        }
        // The centre of picture pixel i in the enlarged screen, between two of its pixels.
        const int enlarged = size * prescale;
        // For 720 pixels shown as 960 with prescale 2, i = 1 gives 1.5 * 1440 / 960 - 0.5 = 1.75:
        // enlarged pixels 1 and 2, which are screen pixels 0 and 1, with weight 192. The clamp
        // keeps the outermost centres on the screen.
        const double at = std::clamp((i + 0.5) * enlarged / shown - 0.5, 0.0, enlarged - 1.0);
        const int left = int(at);
        int weight = int(std::lround((at - left) * WeightOne));
        const int right = std::min(left + 1, enlarged - 1);
        tap.first = uint16_t(left / prescale);
        tap.second = uint16_t(right / prescale);
        // A fraction that rounds up to 256 means the second pixel alone, so it becomes the first;
        // weight 0 then lets the mixing be skipped.
        if (weight == WeightOne) tap.first = tap.second, weight = 0;
        tap.weight = tap.first == tap.second ? 0 : uint16_t(weight);
    }
    return taps;
}

void PictureScaler::Resize(int width, int height, Prescale prescale, bool nearest) {
    const int x = nearest ? 0 : prescale.x, y = nearest ? 0 : prescale.y;
    // Nearest neighbour is held as factors of 0, so switching it on or off also counts as a change
    // here.
    if (width == width_ && height == height_ && x == prescaleX_ && y == prescaleY_) return;
    width_ = width, height_ = height, prescaleX_ = x, prescaleY_ = y;
    columns_ = ScaleTaps(hosts::raster::ScreenWidth, width, x);
    rows_ = ScaleTaps(hosts::raster::ScreenHeight, height, y);
    for (auto& across : across_) across.assign(size_t(std::max(width, 0)), 0);
    row_.assign(size_t(std::max(width, 0)), 0);
}

std::span<const uint32_t> PictureScaler::ScreenRow(const hosts::raster::PixelBuffer& screen,
                                                   int row, int keep) {
    for (int slot : {0, 1})
        if (acrossRow_[slot] == row) return across_[slot];
    // Overwrites the buffer that does not hold `keep`, as the caller still needs that row.
    const int slot = acrossRow_[0] == keep ? 1 : 0;
    const uint32_t* pixels = &screen.pixels[size_t(row) * size_t(screen.width)];
    std::vector<uint32_t>& across = across_[slot];
    for (size_t x = 0; x < columns_.size(); ++x) {
        const ScaleTap& tap = columns_[x];
        across[x] = Mix(pixels[tap.first], pixels[tap.second], tap.weight);
    }
    acrossRow_[slot] = row;
    return across;
}

void PictureScaler::Scale(const hosts::raster::PixelBuffer& screen, std::span<const bool> changed,
                          const std::function<void(int y, std::span<const uint32_t> row)>& take) {
    // The screen may have new pixels under the same row numbers, so rows from the last call must
    // not be used again.
    acrossRow_[0] = acrossRow_[1] = -1;
    for (int y = 0; y < Height(); ++y) {
        const ScaleTap& tap = rows_[size_t(y)];
        // The row handed to `take` lies in a buffer that later rows overwrite, so it must be used
        // before `take` returns.
        if (changed.empty() || changed[tap.first] || changed[tap.second]) take(y, Row(screen, y));
    }
}

std::span<const uint32_t> PictureScaler::Row(const hosts::raster::PixelBuffer& screen, int y) {
    const ScaleTap& tap = rows_[size_t(y)];
    const std::span<const uint32_t> first =
        ScreenRow(screen, tap.first, tap.weight == 0 ? -1 : tap.second);
    if (tap.weight == 0) return first;
    // Naming the first row as the one to keep stops this call from overwriting the pixels `first`
    // points at.
    const std::span<const uint32_t> second = ScreenRow(screen, tap.second, tap.first);
    for (size_t x = 0; x < row_.size(); ++x) row_[x] = Mix(first[x], second[x], tap.weight);
    return row_;
}

}  // namespace hosts::sdl
