// The review of a kept game away from the game screen: a board of its own over the running
// scene with the record panel on it; closing both runs the given callback.
#pragma once

#include <functional>

struct FinishedGame;

// False when the board or the panel could not be made (nothing is left on screen then).
bool reviewKeptGame(const FinishedGame& game, const std::function<void()>& onClosed);
