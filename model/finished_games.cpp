// FinishedGames: a ring of KEPT store slots for the games and four counters a results row.
#include "model/finished_games.h"

#include <cstdio>
#include <cstdlib>

#include "engine/game_codes.h"
#include "model/game_data.h"
#include "runtime/base/key_value_store.h"

namespace {

// Store keys. They are the stored-data format of this class: never change them.
constexpr const char* kTotalKey = "finishedGames.total";  // games ever added
constexpr const char* kSlotKey = "finishedGames.slot%d";  // game number total % KEPT
// Indexed by kind: 0 games, 1 wins, 2 draws, 3 losses. add picks its counter by these numbers and
// resultsOf reads them back in the same order.
constexpr const char* kResultKeys[4] = {"levelResults.games%d", "levelResults.wins%d",
                                        "levelResults.draws%d", "levelResults.losses%d"};

std::string keyOf(const char* pattern, int number) {
    // The longest result is the losses key: 19 fixed characters, up to 11 for a 32-bit int and the
    // ending zero make 31.
    char key[40];
    std::snprintf(key, sizeof key, pattern, number);
    return key;
}

// Reads a decimal integer (a sign allowed) ending at `terminator`, which it passes; false for
// anything else.
bool readNumber(const std::string& text, std::size_t& at, char terminator, long long& value) {
    const char* begin = text.c_str() + at;
    char* end = nullptr;
    // strtoll would skip leading spaces, so a doubled separator is refused here.
    if (*begin == ' ' || *begin == '\0') return false;
    value = std::strtoll(begin, &end, 10);
    if (end == begin || *end != terminator) return false;
    at += static_cast<std::size_t>(end - begin) + 1;
    return true;
}

}  // namespace

int outcomeOf(int engineState) {
    switch (engineState) {
        case dedovid::GameCodes::STATE_RED_WINS:
        case dedovid::GameCodes::STATE_RED_WINS_BY_REPETITION:
            return 1;
        case dedovid::GameCodes::STATE_BLACK_WINS:
        case dedovid::GameCodes::STATE_BLACK_WINS_BY_REPETITION:
            return -1;
        // Draws land here, and so does any state that is not a win, so a 0 alone does not show
        // that the game has ended.
        default:
            return 0;
    }
}

std::string FinishedGame::write() const {
    return std::to_string(gameType) + ' ' + std::to_string(level) + ' ' + std::to_string(result) +
           ' ' + std::to_string(date) + '|' + record.write();
}

bool FinishedGame::read(const std::string& text) {
    long long fields[4];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three end at a space, the date at the bar.
        if (!readNumber(text, at, i < 3 ? ' ' : '|', fields[i])) return false;
    }
    // Checked while still long long, so the casts to int below cannot lose digits.
    if (fields[0] < GAME_TYPE_PVC || fields[0] > GAME_TYPE_PUZZLE || fields[1] < 0 ||
        fields[1] > 1000 || fields[2] < 0 || fields[2] > 9) {
        return false;
    }
    // Parsed into a local first: a bad record leaves this object as it was, because the fields are
    // assigned only after every check has passed.
    GameRecord readRecord;
    if (!readRecord.read(text.substr(at))) return false;
    gameType = static_cast<int>(fields[0]);
    level = static_cast<int>(fields[1]);
    result = static_cast<int>(fields[2]);
    date = fields[3];
    record = std::move(readRecord);
    return true;
}

void FinishedGames::add(const FinishedGame& game) {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    int total = store.getIntegerForKey(kTotalKey, 0);
    // A negative total would give a negative remainder, and so a slot key outside the ring.
    if (total < 0) total = 0;
    store.setStringForKey(keyOf(kSlotKey, total % KEPT), game.write());
    // Raised after the slot is written, since load reads only the games numbered below the total.
    store.setIntegerForKey(kTotalKey, total + 1);
    const int row = rowOf(game.gameType, game.level);
    if (row >= 0) {
        const int outcome = game.outcome();
        const int counter = outcome > 0 ? 1 : outcome == 0 ? 2 : 3;
        // Kind 0 counts the game and the second kind its outcome, so one of wins, draws and losses
        // rises together with games.
        for (int kind : {0, counter}) {
            const std::string key = keyOf(kResultKeys[kind], row);
            store.setIntegerForKey(key, store.getIntegerForKey(key, 0) + 1);
        }
    }
    store.flush();
}

std::vector<FinishedGame> FinishedGames::load() {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    const int total = store.getIntegerForKey(kTotalKey, 0);
    std::vector<FinishedGame> games;
    // If KEPT were 5, a total of 7 would read games 2 to 6 from slots 2, 3, 4, 0 and 1, oldest
    // first. A slot that cannot be read is skipped, so the list can be shorter than the count.
    for (int number = total > KEPT ? total - KEPT : 0; number < total; ++number) {
        FinishedGame game;
        if (game.read(store.getStringForKey(keyOf(kSlotKey, number % KEPT)))) {
            games.push_back(std::move(game));
        }
    }
    return games;
}

LevelResults FinishedGames::resultsOf(int row) {
    const rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    int counts[4];
    for (int kind = 0; kind < 4; ++kind) {
        counts[kind] = store.getIntegerForKey(keyOf(kResultKeys[kind], row), 0);
    }
    LevelResults results;
    results.games = counts[0];
    results.wins = counts[1];
    results.draws = counts[2];
    results.losses = counts[3];
    return results;
}

// -1 means the game gets no results row: add still keeps it in the ring but touches no counter.
int FinishedGames::rowOf(int gameType, int level) {
    switch (gameType) {
        case GAME_TYPE_PVC:
            return level >= 0 && level < AI_THINK_TIMES_COUNT ? level : -1;
        case GAME_TYPE_PUZZLE:
            return PUZZLE_ROW;
        case GAME_TYPE_PVP:
            return TWO_PLAYER_ROW;
        default:
            return -1;
    }
}
