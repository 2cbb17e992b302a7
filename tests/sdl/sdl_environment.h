// The SDL drivers that let the window host run without a display or a sound card: the dummy
// video driver takes pushed events; the disk audio driver writes the sound to a file.
#pragma once

#include <cstdlib>
#include <string>

namespace hosts::sdl::testing {

inline void UseDummyVideo() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("BLOXEN_WINDOW_SCALE");
    unsetenv("BLOXEN_WINDOW_STATS");
    unsetenv("BLOXEN_PADS");
}

// SDL's pads act only for a window with the keyboard, which the dummy driver's never has.
inline void LetPadsActWithoutFocus() {
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

inline void UseDummyAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The sound goes to `path`, raw samples, as fast as the driver can write them (1 ms a buffer).
inline void UseDiskAudio(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
}

}  // namespace hosts::sdl::testing
