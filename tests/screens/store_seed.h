// Writes a game's store before a scripted run: settings, points and unfinished games.
#pragma once

#include <string>
#include <vector>

#include "model/finished_games.h"

namespace screens_testing {

struct StoreSeed {
    struct Game {
        int gameType = 0;
        std::string position;  // a position string with its side marker
        int seconds = 0;
    };
    std::vector<Game> games;
    // Finished games kept for the statistics, oldest first.
    std::vector<FinishedGame> finished;
    int difficulty = -1;  // -1 leaves it
    int hintPoints = -1;  // -1 leaves it
    int undoPoints = -1;
    int puzzleLevel = -1;
    bool flipColor = false;
    bool tips = true;
    bool sound = true;
};

// Writes the seed into the store of the folder through the game's own model, then closes the
// store so that another process can open it. Leaves the writable folder pointing at it.
void seedStore(const std::string& folder, const StoreSeed& seed);

// Reads the game data of the folder's store afresh.
void reopenStore(const std::string& folder);

}  // namespace screens_testing
