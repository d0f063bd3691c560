// The tolerance of frame time: what the scheduler's timers and the actions' durations allow for.
#pragma once

namespace rt {

// A time is reached within kTimeEpsilon, so that a 0.4 s action ends on the twentieth 0.02 s
// frame despite the rounding of float sums.
constexpr float kTimeEpsilon = 1e-4f;

}  // namespace rt
