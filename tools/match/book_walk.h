// Random walks through the compiled opening book, each book move chosen by its weight.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace dedovid {

// The book moves of one walk from the start, in coordinates, until the book has no move or
// `maxPlies` are made. `engine` ends in the walk's last position.
std::vector<std::string> walkBook(Engine& engine, std::mt19937& random, int maxPlies);

}  // namespace dedovid
