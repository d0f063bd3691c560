// The seed of the engine's random choices, fixed for scripted runs or taken from the time.
#include "engine/search_seed.h"

#include <atomic>
#include <cstdlib>
#include <ctime>

namespace dedovid {

namespace {

std::atomic<bool> seedFixed{false};

}  // namespace

void fixSearchSeed(unsigned seed) {
    std::srand(seed);
    seedFixed.store(true);
}

bool isSearchSeedFixed() {
    return seedFixed.load();
}

void seedSearchesFromClock() {
    if (!seedFixed.load()) std::srand(static_cast<unsigned>(std::time(nullptr)));
}

}  // namespace dedovid
