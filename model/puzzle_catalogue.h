// The catalogue of built-in endgame puzzles: a name and a starting position per entry.
#pragma once

// Entries are indexed 0..COUNT-1; red is to move in every position. Lookups do not check the
// index: callers keep it within the catalogue.
class PuzzleCatalogue {
  public:
    static constexpr int COUNT = 103;

    // The short title shown on the puzzle's button and as the game screen's title (UTF-8).
    static const char* getName(int index);
    // The starting position as a position string without a side marker.
    static const char* getPosition(int index);
};
