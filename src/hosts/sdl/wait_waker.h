// The window's wait sleeps inside SDL, which neither a signal nor a game pad plugged in wakes: a
// thread of ours sleeps on a pipe that the signal handlers write to and on the folder where the
// system makes its input devices, and pushes an SDL event for each, which ends SDL's wait.
#pragma once

#include <string>

namespace hosts::sdl {

// Starts the thread; `deviceFolder` is watched where it exists ("" for none).
void StartWaker(const std::string& deviceFolder);
// Ends the thread and gives back its pipe and watch.
void StopWaker();
// Wakes the wait; safe in a signal handler.
void WakeTheWait();

}  // namespace hosts::sdl
