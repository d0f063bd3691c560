// Work handed to the main thread from other threads, run at the start of the next frame.
#pragma once

#include <functional>

namespace rt {

// The main thread is the one that claims it (a phone surface's host thread does, when it makes
// the surface). `runOnMainThread` runs the work at once on the main thread, or when no thread
// has claimed it yet (the desktop, tests); on any other thread it queues the work, and the
// director's next frame runs it, in the order queued. Thread-safe.
void claimMainThread();
bool isMainThread();
void runOnMainThread(std::function<void()> work);
// Runs the queued work; the director calls it on the main thread at the start of each frame.
// Work queued while it runs waits for the next call.
void runMainThreadQueue();

}  // namespace rt
