// Starting a worker thread that nobody joins, without exceptions.
#pragma once

namespace rt {

// Runs work(argument) on a new detached thread. False, with nothing started, when the system
// cannot start a thread (where std::thread would throw).
bool startDetachedThread(void* (*work)(void*), void* argument);

}  // namespace rt
