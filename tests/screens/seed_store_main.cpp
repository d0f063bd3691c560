// screens_seed_store: writes a store for a scripted run of the game (the screenshot script's).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/screens/store_seed.h"

namespace {

void usage() {
    std::fputs(
        "usage: screens_seed_store DIR [pvc|pvp|puzzle POSITION SECONDS]... [hints N] [undos N]\n"
        "       [difficulty N] [puzzle-level N] [flip] [no-tips] [no-sound]\n"
        "       [finished TYPE LEVEL RESULT DATE MOVES]...  (MOVES: ICCS moves from the start,\n"
        "       one argument, such as \"h2e2 h9g7\")\n",
        stderr);
}

}  // namespace

// Collects all the arguments into one seed and writes it only after the last has parsed, so a bad
// argument exits with 2 before the store is touched.
int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    screens_testing::StoreSeed seed;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        // A word that lacks its values fails its branch and falls through to the final else, which
        // prints the usage, so argv is not read past its end.
        const bool hasOne = i + 1 < argc;
        const bool hasTwo = i + 2 < argc;
        if ((word == "pvc" || word == "pvp" || word == "puzzle") && hasTwo) {
            // These numbers are cast to GAME_TYPE by seedStore and must match that enum.
            const int type = word == "pvc" ? 1 : word == "pvp" ? 2 : 3;
            seed.games.push_back({type, argv[i + 1], std::atoi(argv[i + 2])});
            // Skips the two values just used; the loop's own increment then moves past the word
            // itself.
            i += 2;
        } else if (word == "finished" && i + 5 < argc) {
            FinishedGame game;
            // Joins the five arguments into the text form FinishedGame reads: 2 0 8 1766700000
            // b2e2 becomes "2 0 8 1766700000||b2e2".
            const std::string text = std::string(argv[i + 1]) + " " + argv[i + 2] + " " +
                                     argv[i + 3] + " " + argv[i + 4] + "||" + argv[i + 5];
            if (!game.read(text)) {
                usage();
                return 2;
            }
            seed.finished.push_back(game);
            i += 5;
        } else if (word == "hints" && hasOne) {
            // The increment inside the index consumes the value. atoi turns text that is no number
            // into 0, which sets the points to zero.
            seed.hintPoints = std::atoi(argv[++i]);
        } else if (word == "undos" && hasOne) {
            seed.undoPoints = std::atoi(argv[++i]);
        } else if (word == "difficulty" && hasOne) {
            seed.difficulty = std::atoi(argv[++i]);
        } else if (word == "puzzle-level" && hasOne) {
            seed.puzzleLevel = std::atoi(argv[++i]);
        } else if (word == "flip") {
            seed.flipColor = true;
        } else if (word == "no-tips") {
            seed.tips = false;
        } else if (word == "no-sound") {
            seed.sound = false;
        } else {
            usage();
            return 2;
        }
    }
    screens_testing::seedStore(argv[1], seed);
    return 0;
}
