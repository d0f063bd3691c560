// Termination signals (SIGTERM, SIGINT, SIGHUP) taken as a request to end, so the game saves.
#pragma once

namespace rt {

// Catches the three signals from now on: instead of ending the process at once, each one is
// remembered, and the director's frame loops stop at the next frame (Director::isEnding), so the
// program ends as when its window closes, saving. Installed before SDL starts, it also keeps
// SDL from turning them into a quit event that only a window's loop would see.
void catchTerminationSignals();

// The signal caught, 0 while none was.
int getTerminationSignal();

}  // namespace rt
