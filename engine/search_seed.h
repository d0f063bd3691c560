// The seed of the engine's random choices: the book's pick, the root's perturbation and a weaker
// level's choice all draw from the C library's process-wide generator.
#pragma once

namespace dedovid {

// Seeds the generator once and for all (dedovid --seed N): later calls of
// seedSearchesFromClock change nothing, and the game's searches end by their node budgets
// instead of the clock (levels.h, asked by the board manager), so a scripted game repeats.
void fixSearchSeed(unsigned seed);
bool isSearchSeedFixed();
// Seeds the generator from the time of day, unless the seed is fixed.
void seedSearchesFromClock();

}  // namespace dedovid
