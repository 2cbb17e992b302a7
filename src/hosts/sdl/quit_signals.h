// SIGINT, SIGTERM and SIGHUP end the program at the next safe point, as closing the window does,
// so that the exit handlers run (the high scores are saved). SIGUSR1 asks for the frame count.
// Each of them also wakes the window's wait (wait_waker), which must be started first.
#pragma once

namespace hosts::sdl {

void CatchQuitSignals(bool frameReports);
// Gives the signals back to the system's default handling.
void ReleaseQuitSignals();
// The signal that asked the program to end, or 0.
int QuitSignal();
// True once after each SIGUSR1.
bool TakeFrameReportRequest();

}  // namespace hosts::sdl
