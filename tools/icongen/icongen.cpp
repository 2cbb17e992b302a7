// icongen DIR SIZE...: the program's icon, drawn as the game draws its wells: four pieces of the
// catalogue in their colours and block glyphs on the 25-row screen, through the rasterizer the
// window uses, then resampled to each SIZE and written as DIR/bloxen-SIZE.png.
#include <cstdio>
#include <string>

#include "display/console.h"
#include "display/screen.h"
#include "engine/piece_catalogue.h"
#include "hosts/raster/png_writer.h"
#include "hosts/raster/rasterizer.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace {

// A VGA with a clock that runs only while the program waits, so that start-up's calibration of
// the delay loop takes no real time.
class StillHost final : public pc::Host {
  public:
    pc::MachineConfig Configuration() override { return {}; }
    pc::HostTime Now() override { return now_; }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        now_ = std::max(now_, until);
        return std::nullopt;
    }
    void Present(const pc::VideoState&) override {}
    void Tone(unsigned) override {}

  private:
    pc::HostTime now_{};
};

struct PlacedPiece {
    uint8_t type, rotation;
    int x, y;  // the origin, in well cells
};

// An I across the top, an L and a J standing at the sides, an O between them: a square of four
// by four cells.
constexpr PlacedPiece Pieces[] = {{3, 0, 0, 0}, {0, 1, -1, 2}, {6, 0, 1, 1}, {2, 3, 2, 2}};
constexpr int CellsAcross = 4;
constexpr int CellWidth = 18, CellHeight = 16;  // two 9-pixel screen columns by one 16-line row

void DrawPieces() {
    display::SetTextMode(display::Colour80x25);
    display::ToggleBlockFont();
    for (const PlacedPiece& piece : Pieces) {
        display::TextAttribute() = engine::PieceColour[piece.type + 1];
        for (const engine::CellOffset cell : engine::PieceCatalogue[piece.type][piece.rotation]) {
            if (cell.dx == engine::NoCell) continue;
            const int column = 1 + 2 * (piece.x + cell.dx), row = 1 + piece.y + cell.dy;
            display::WriteAt(uint8_t(column), uint8_t(row), display::CellGlyph(true));
        }
    }
}

// The square of cells, centred on a black square as wide as it.
hosts::raster::PixelBuffer Picture() {
    hosts::raster::PixelBuffer screen;
    hosts::raster::DrawScreen(pc::Video(), screen, false, true);
    const int side = CellsAcross * CellWidth, top = (side - CellsAcross * CellHeight) / 2;
    hosts::raster::PixelBuffer square{side, side, std::vector<uint32_t>(size_t(side * side))};
    for (int y = 0; y < CellsAcross * CellHeight; ++y)
        for (int x = 0; x < side; ++x)
            square.pixels[size_t((top + y) * side + x)] = screen.pixels[size_t(y * screen.width + x)];
    return square;
}

// Each pixel of the result is the mean of the source area it covers, so that the glyphs stay sharp
// when enlarged and keep their colours when made small.
hosts::raster::PixelBuffer Resample(const hosts::raster::PixelBuffer& from, int side) {
    hosts::raster::PixelBuffer to{side, side, std::vector<uint32_t>(size_t(side * side))};
    const double scale = double(from.width) / side;
    const auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double x0 = x * scale, x1 = x0 + scale, y0 = y * scale, y1 = y0 + scale;
            double sum[3] = {}, weight = 0;
            for (int sy = int(y0); sy < from.height && sy < y1; ++sy)
                for (int sx = int(x0); sx < from.width && sx < x1; ++sx) {
                    const double w = overlap(x0, x1, sx, sx + 1) * overlap(y0, y1, sy, sy + 1);
                    const uint32_t p = from.pixels[size_t(sy * from.width + sx)];
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += w * ((p >> (16 - 8 * channel)) & 0xFF);
                    weight += w;
                }
            uint32_t pixel = 0;
            for (int channel = 0; channel < 3; ++channel)
                pixel = pixel << 8 | uint32_t(sum[channel] / weight + 0.5);
            to.pixels[size_t(y * side + x)] = pixel;
        }
    return to;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen DIR SIZE...\n");
        return 2;
    }
    StillHost host;
    pc::PowerOn(host);
    display::InitConsole();
    display::InitScreen();
    DrawPieces();
    const hosts::raster::PixelBuffer picture = Picture();
    for (int i = 2; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        const std::string path = std::string(argv[1]) + "/bloxen-" + argv[i] + ".png";
        std::string error;
        if (side < 1 || !hosts::raster::WritePng(Resample(picture, side), path, error)) {
            std::fprintf(stderr, "icongen: %s\n", side < 1 ? "a size is a whole number" : error.c_str());
            return 1;
        }
    }
    return 0;
}
