// For the test under a real X server: opens the window host on the test screen, writes the same
// screen through the rasterizer as a PNG, then prints every key event it gets, one a line:
//   ready
//   down 1E char 61      (make code, "E0" for extended keys, the character typed if any)
//   up 1E
//   quit 143             (and ends with that status)
// Usage: window_probe PNG [ROWS]    ROWS 25 (default) or 50
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/raster/png_writer.h"
#include "hosts/sdl/window_host.h"
#include "test_screen.h"

namespace {

void Print(const pc::KeyEvent& e) {
    std::printf("%s %02X%s", e.released ? "up" : "down", e.scanCode, e.extended ? " E0" : "");
    if (e.character) std::printf(" char %02X", e.character);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 ||
        (argc == 3 && std::strcmp(argv[2], "25") && std::strcmp(argv[2], "50"))) {
        std::fprintf(stderr, "usage: window_probe PNG [25|50]\n");
        return 2;
    }
    const hosts::sdl::testing::TestScreen screen(argc == 3 && !std::strcmp(argv[2], "50") ? 50
                                                                                          : 25);
    hosts::raster::PixelBuffer pixels;
    hosts::raster::DrawScreen(screen.video, pixels, true, true);
    std::string error;
    if (!hosts::raster::WritePng(pixels, argv[1], error)) {
        std::fprintf(stderr, "window_probe: %s\n", error.c_str());
        return 1;
    }

    auto host = hosts::sdl::MakeWindowHost(error);
    if (!host) {
        std::fprintf(stderr, "window_probe: %s\n", error.c_str());
        return 1;
    }
    host->Present(screen.video);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        host->Present(screen.video);
        const auto event = host->WaitKeyEvent(host->Now() + std::chrono::milliseconds(55));
        if (const auto status = host->QuitRequested()) {
            std::printf("quit %d\n", *status);
            std::fflush(stdout);
            return host->Finish(*status);
        }
        if (event) Print(*event);
    }
}
