// The window host's module: its only exported names, which the programs look up once loaded.
#include "hosts/sdl/window_host.h"

extern "C" {

const char BloxenWindowHostBuild[] = BLOXEN_WINDOW_MODULE_BUILD;

pc::Host* BloxenOpenWindowHost(std::string& error) {
    return hosts::sdl::MakeWindowHost(error).release();
}

}
