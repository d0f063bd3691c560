// GameData: reading and writing the stored fields, the setting changers, points and positions.
#include "model/game_data.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include "engine/levels.h"
#include "model/board_manager.h"
#include "model/puzzle_catalogue.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"

// Holds the settings, points, counters and one unfinished game per type in memory and mirrors them
// in the key-value store. getInstance creates the object and fills it through readData, which
// checks the stored values and replaces those that cannot be used; after that the getters answer
// from the fields alone. The changers alter a field, then call saveData, which writes the whole
// set, and the setting and point changers notify the listeners last. Position, time, record and
// search strength are chosen by the current gameType, so setGameType has to come before
// getChessData, saveChessData or getAIThinkTime.
const char* const data_winCount = "sdkajfkasadg23twdwc";
const char* const data_gameCount = "gsetakljalk1r3gdgc";
const char* const data_difficulty = "wadgkajddaahuealc2ghhdl";
const char* const data_undoPoint = "uqazndowsxpoirrfnplmt";
const char* const data_hintPoint = "xkhiiintpddhfcowindt";
const char* const data_puzzleLevel = "yhndhepuzfzglejlkelvel";
const char* const data_flipColor = "dhajflikdskdkijnrfr";
const char* const data_showTips = "shrfvowadpkjvyajddps";
const char* const data_timePVC = "fhrthadanbjdw353yhdtpc";
const char* const data_timePVP = "sdg2akjdhaklgre35ydtpp";
const char* const data_timePuzzle = "jakdjtsifshmepsuszzdle";
const char* const data_ChessDataPVC = "asdgjkadhfr24yhrejdcfpc";
const char* const data_ChessDataPVP = "sdg3takcjejcdaehtjdcfpp";
const char* const data_ChessDataPuzzle = "sdgpuzkdk34dsjdkslsyhhjdo";
const char* const data_ChessRecordPVC = "dedovidRecordPVC";
const char* const data_ChessRecordPVP = "dedovidRecordPVP";
const char* const data_ChessRecordPuzzle = "dedovidRecordPuzzle";

// Ten ranks of nine cells, where a digit counts empty cells in a row: 1c5c1 is 1+1+5+1+1 = 9. It
// carries no mark for the side to move; GameRecord adds '-' or '=' where it needs one.
const char* const INIT_CHESS_DATA = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

// getAIThinkTime indexes this with the difficulty and no check of its own, so whatever sets the
// difficulty has to keep it within 0..5, as setDifficulty and readData do.
const float AI_THINK_TIMES[AI_THINK_TIMES_COUNT] = {0.1f, 0.4f, 0.8f, 2.0f, 4.0f, 8.0f};

namespace {

// Written as 1 by every save. A store without it and without any other key was never written.
const char* const kSavedMarker = "isHavaSaveFileXml_chchess";

// These three repeat the initial values of the fields in the class. A first start saves the field
// values, a single absent key reads as the value here, so both places have to change together.
constexpr int kDefaultDifficulty = 1;
constexpr int kDefaultPoints = 3;
constexpr int kNoPuzzle = -1;
constexpr float kPuzzleThinkTime = 2.0f;
constexpr float kOtherThinkTime = 0.1f;

// Null before the first getInstance and again after releaseInstance; a later getInstance then
// reads the store anew.
GameData* instance = nullptr;

// By game type, the name of its saved game in log lines.
const char* const kSavedGameNames[] = {"", "saved game against the computer",
                                       "saved two-player game", "saved puzzle"};

// Counters stop at `top` instead of wrapping negative; `amount` is not negative.
int saturatingAdd(int value, int amount, int top = INT_MAX) {
    // Compares before adding, because value + amount could overflow an int. With value 98, amount
    // 5 and top 99, 98 > 94 gives 99. A value already above the top comes back as the top.
    return value > top - amount ? top : value + amount;
}

// Reads a stored integer; false, with a log line saying what is there instead, when the value
// is of another kind.
bool readStoredInteger(const rt::KeyValueStore& store, const char* key, const char* name,
                       std::int64_t& value) {
    // An absent key gives false without a log line and leaves the output untouched. Callers that
    // must tell absent from unusable ask hasKey first.
    const rt::Value* stored = store.findValue(key);
    if (stored == nullptr) return false;
    if (stored->getType() == rt::Value::Type::INTEGER) {
        value = stored->asInt64();
        return true;
    }
    rt::log("GameData: stored %s is %s, not a whole number; using the default", name,
            rt::KeyValueStore::describe(*stored).c_str());
    return false;
}

}  // namespace

// The stored numbers: key, name in log lines, field, the value an absent or unusable one reads
// as, and the range the game can use. `clampsHigh` values above the range read as its top (what
// the clock and the badges can show); the others as the default.
struct GameData::StoredInteger {
    const char* key;
    const char* name;
    // A pointer to member, so that one loop in readData can fill all the number fields.
    int GameData::*field;
    // Also used for values below the range, whatever clampsHigh says: -5 stored hint points read
    // as 3.
    int fallback;
    int lowest;
    int highest;
    // With true, 250 stored hint points read as 99; with false, a stored difficulty of 9 reads as
    // 1, since a setting far out of range says nothing about the wanted one.
    bool clampsHigh;
};
// saveData names the fields one by one, so a new row needs a line there too. Without it the key
// would be absent at each start and the field would fall back to its default every time.
const GameData::StoredInteger GameData::kStoredIntegers[] = {
    {data_winCount, "win count", &GameData::winCount, 0, 0, INT_MAX, true},
    {data_gameCount, "game count", &GameData::gameCount, 0, 0, INT_MAX, true},
    {data_difficulty, "difficulty", &GameData::difficulty, kDefaultDifficulty, 0,
     AI_THINK_TIMES_COUNT - 1, false},
    {data_undoPoint, "undo points", &GameData::undoPoint, kDefaultPoints, 0, MAX_POINTS, true},
    {data_hintPoint, "hint points", &GameData::hintPoint, kDefaultPoints, 0, MAX_POINTS, true},
    {data_puzzleLevel, "puzzle level", &GameData::puzzleLevel, kNoPuzzle, kNoPuzzle,
     PuzzleCatalogue::COUNT - 1, false},
    {data_timePVC, "time of the game against the computer", &GameData::costTimePVC, 0, 0,
     MAX_GAME_SECONDS, true},
    {data_timePVP, "time of the two-player game", &GameData::costTimePVP, 0, 0, MAX_GAME_SECONDS,
     true},
    {data_timePuzzle, "time of the puzzle", &GameData::costTimePuzzle, 0, 0, MAX_GAME_SECONDS,
     true},
};

// The stored switches: the value they read as when absent from a store that has the marker
// (or unusable), and the one a first start gives them.
struct GameData::StoredSwitch {
    const char* key;
    const char* name;
    bool GameData::*field;
    bool readDefault;
    bool firstValue;
};
// The two defaults differ for the tips only: absent from a store with a good marker they read as
// off, without one as on.
const GameData::StoredSwitch GameData::kStoredSwitches[] = {
    {data_flipColor, "flip switch", &GameData::isFlipColor, false, false},
    {data_showTips, "tips switch", &GameData::isShowGameTips, false, true},
};

// The pointer is set before readData runs, so a call to getInstance from within the read would get
// this same object instead of starting a second one.
GameData* GameData::getInstance() {
    if (instance == nullptr) {
        instance = new (std::nothrow) GameData();
        if (instance != nullptr) instance->readData();
    }
    return instance;
}

// Does not save first. A puzzle level set since the last saveData is not written, and the game
// type, which is not stored at all, starts again at GAME_TYPE_NONE.
void GameData::releaseInstance() {
    if (instance != nullptr) instance->release();
    instance = nullptr;
}

// Writes everything whichever field changed, so it also carries along what the plain setters left
// unsaved, such as the puzzle level. The game type and the dropped-game flag stay in memory only.
void GameData::saveData() {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    store.setIntegerForKey(kSavedMarker, 1);
    store.setIntegerForKey(data_winCount, winCount);
    store.setIntegerForKey(data_gameCount, gameCount);
    store.setIntegerForKey(data_difficulty, difficulty);
    store.setIntegerForKey(data_undoPoint, undoPoint);
    store.setIntegerForKey(data_hintPoint, hintPoint);
    store.setIntegerForKey(data_puzzleLevel, puzzleLevel);
    store.setBoolForKey(data_flipColor, isFlipColor);
    store.setBoolForKey(data_showTips, isShowGameTips);
    store.setIntegerForKey(data_timePVC, costTimePVC);
    store.setIntegerForKey(data_timePVP, costTimePVP);
    store.setIntegerForKey(data_timePuzzle, costTimePuzzle);
    store.setStringForKey(data_ChessDataPVC, chessDataPVC);
    store.setStringForKey(data_ChessDataPVP, chessDataPVP);
    store.setStringForKey(data_ChessDataPuzzle, chessDataPuzzle);
    store.setStringForKey(data_ChessRecordPVC, chessRecordPVC);
    store.setStringForKey(data_ChessRecordPVP, chessRecordPVP);
    store.setStringForKey(data_ChessRecordPuzzle, chessRecordPuzzle);
    store.flush();
}

// Works in passes: first start or not, then numbers, switches and saved games, and last the
// write-back. On a first start the fields keep their initial values and those are saved. A number
// or switch that is present but unusable is corrected in memory only and does not cause a write by
// itself; the corrected value reaches the store with the next saveData.
void GameData::readData() {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    // Only a store holding none of the keys is a first start. A missing or odd marker alone
    // (a damaged or edited store) must not cost the player what the other keys still hold.
    // A store started afresh for a damaged one is no first start: what it lacks was lost.
    bool anyStored = store.hasKey(kSavedMarker);
    for (const StoredInteger& entry : kStoredIntegers) anyStored |= store.hasKey(entry.key);
    for (const StoredSwitch& entry : kStoredSwitches) anyStored |= store.hasKey(entry.key);
    // The record keys are not asked about, since a record is of no use without its position.
    for (int type : {GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE})
        anyStored |= store.hasKey(chessDataKeyOf(type));
    if (!anyStored && (store.getTroubles() & rt::KeyValueStore::TROUBLE_MOVED_ASIDE) == 0) {
        saveData();
        return;
    }
    bool complete = true;
    std::int64_t marker = 0;
    if (!readStoredInteger(store, kSavedMarker, "first-start marker", marker) || marker != 1) {
        // When nothing is stored at this point, the store was begun afresh for a damaged one. The
        // list of missing names at the end covers that case, so these lines are left out.
        if (anyStored) {
            rt::log("GameData: the first-start marker is %s",
                    store.hasKey(kSavedMarker) ? "not 1" : "missing");
            rt::log(
                "GameData: the stored values are kept, the missing ones get their first "
                "values");
        }
        complete = false;
    }
    // Absent keys of a marked store read as their defaults, as they always did; without the
    // marker they get the first-start values (only the tips switch differs).
    const bool marked = complete;
    std::string missing;
    // Gathers the names into one log line, such as "win count, tips switch", and forces the
    // write-back at the end.
    const auto noteMissing = [&missing, &complete](const char* name) {
        missing += missing.empty() ? name : std::string(", ") + name;
        complete = false;
    };
    for (const StoredInteger& entry : kStoredIntegers) {
        int& field = this->*entry.field;
        std::int64_t value = 0;
        if (!store.hasKey(entry.key)) {
            noteMissing(entry.name);
            field = entry.fallback;
            continue;
        }
        // The key is known to exist here, so false means a value of another kind, which has
        // already been logged.
        if (!readStoredInteger(store, entry.key, entry.name, value)) {
            field = entry.fallback;
        } else if (value < entry.lowest) {
            rt::log("GameData: stored %s %lld is out of range, using %d", entry.name,
                    static_cast<long long>(value), entry.fallback);
            field = entry.fallback;
        } else if (value > entry.highest) {
            // Above what the screens can show: the most they can show, not the default.
            const int top = entry.clampsHigh ? entry.highest : entry.fallback;
            rt::log("GameData: stored %s %lld is out of range, using %d", entry.name,
                    static_cast<long long>(value), top);
            field = top;
        } else {
            // The value lies between two int limits here, so the cast from 64 bits cannot cut it.
            field = static_cast<int>(value);
        }
    }
    for (const StoredSwitch& entry : kStoredSwitches) {
        bool& field = this->*entry.field;
        const bool fallback = marked ? entry.readDefault : entry.firstValue;
        // Switches are written with setBoolForKey but read as integers, so that a stored 7 can be
        // noticed and refused instead of counting as true.
        std::int64_t value = 0;
        if (!store.hasKey(entry.key)) {
            noteMissing(entry.name);
            field = fallback;
        } else if (!readStoredInteger(store, entry.key, entry.name, value)) {
            field = fallback;
        } else if (value != 0 && value != 1) {
            rt::log("GameData: stored %s %lld is neither 0 nor 1, using %d", entry.name,
                    static_cast<long long>(value), fallback ? 1 : 0);
            field = fallback;
        } else {
            field = value == 1;
        }
    }
    // Has to run after the numbers: a dropped game sets its time to 0, and reading the times later
    // would bring the old one back. The pointers need no null check for these three types.
    for (int type : {GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE}) {
        const char* key = chessDataKeyOf(type);
        std::string& position = *chessDataOf(type);
        // Cleared up front, so that each early continue below leaves the type without an
        // unfinished game.
        position.clear();
        chessRecordOf(type)->clear();
        if (!store.hasKey(key)) {
            noteMissing(kSavedGameNames[type]);
            continue;
        }
        const rt::Value* value = store.findValue(key);
        if (value->getType() != rt::Value::Type::STRING) {
            rt::log("GameData: stored saved game of type %d is %s, not a position; dropped", type,
                    rt::KeyValueStore::describe(*value).c_str());
            continue;
        }
        position = value->asString();
        // A record is only ever used beside its position, which checks it; an absent or odd
        // one (a store from before records were kept) reads as none.
        const rt::Value* record = store.findValue(chessRecordKeyOf(type));
        if (record != nullptr && record->getType() == rt::Value::Type::STRING)
            *chessRecordOf(type) = record->asString();
        std::string reason;
        // An empty position is how saveData writes "no unfinished game", so it is neither checked
        // nor reported as dropped.
        if (!position.empty() && !BoardManager::isReachablePosition(position, reason)) {
            rt::log("GameData: saved game of type %d dropped (%s): %s", type, reason.c_str(),
                    rt::excerpt(position).c_str());
            position.clear();
            *costTimeOf(type) = 0;
            chessRecordOf(type)->clear();
            // Waits in memory until takeDroppedGameNotice asks; the store itself keeps no trace of
            // the drop.
            droppedSavedGame = true;
        }
    }
    if (!missing.empty()) rt::log("GameData: missing from the store: %s", missing.c_str());
    // Keys that were missing get their values written, the others are written as they are; a
    // dropped game is forgotten in the store too, so it is told once.
    if (!complete || droppedSavedGame) saveData();
}

// The changers call this after saveData, so a listener that reads back finds the new value in the
// fields.
void GameData::dataChanged() {
    listeners.notify();
}

int GameData::getGameCount() {
    return gameCount;
}
int GameData::getWinCount() {
    return winCount;
}
int GameData::getDifficulty() {
    return difficulty;
}
int GameData::getUndoPoint() {
    return undoPoint;
}
int GameData::getHintPoint() {
    return hintPoint;
}
int GameData::getCostTimePVC() {
    return costTimePVC;
}
int GameData::getCostTimePVP() {
    return costTimePVP;
}
int GameData::getCostTimePuzzle() {
    return costTimePuzzle;
}
std::string GameData::getChessDataPVC() {
    return chessDataPVC;
}
std::string GameData::getChessDataPVP() {
    return chessDataPVP;
}
std::string GameData::getChessDataPuzzle() {
    return chessDataPuzzle;
}
int GameData::getPuzzleLevel() {
    return puzzleLevel;
}
// The level is not checked here, so callers must keep it between -1 and PuzzleCatalogue::COUNT -
// 1.
void GameData::setPuzzleLevel(int level) {
    puzzleLevel = level;
}
GAME_TYPE GameData::getGameType() {
    return gameType;
}
// Switches which unfinished game, time and record the accessors without a type parameter work on,
// and which think time and strength the computer gets.
void GameData::setGameType(GAME_TYPE type) {
    gameType = type;
}
bool GameData::getIsFlipColor() {
    return isFlipColor;
}
bool GameData::getIsShowGameTips() {
    return isShowGameTips;
}

void GameData::addAListener(TzDataChangeListener* listener) {
    listeners.add(listener);
}

void GameData::removeAListener(TzDataChangeListener* listener) {
    listeners.remove(listener);
}

// Leaving early on an equal value spares a save, and keeps a listener that sets the same value
// again from starting another round of notices.
void GameData::enableGameTips(bool enable) {
    if (isShowGameTips == enable) return;
    isShowGameTips = enable;
    saveData();
    dataChanged();
}

void GameData::flipColor(bool flip) {
    if (isFlipColor == flip) return;
    isFlipColor = flip;
    saveData();
    dataChanged();
}

// A level outside 0..5 is ignored without a log line, and the old difficulty stays.
void GameData::setDifficulty(int level) {
    if (level < 0 || level >= AI_THINK_TIMES_COUNT || level == difficulty) return;
    difficulty = level;
    saveData();
    dataChanged();
}

// Callers test only this result for null and then use costTimeOf and chessRecordOf unchecked, so
// the three must accept exactly the same types.
std::string* GameData::chessDataOf(int type) {
    switch (type) {
        case GAME_TYPE_PVC:
            return &chessDataPVC;
        case GAME_TYPE_PVP:
            return &chessDataPVP;
        case GAME_TYPE_PUZZLE:
            return &chessDataPuzzle;
        default:
            return nullptr;
    }
}

// Unlike chessDataOf, any other type gets the puzzle's key, so pass only the three playable types.
const char* GameData::chessDataKeyOf(int type) {
    switch (type) {
        case GAME_TYPE_PVC:
            return data_ChessDataPVC;
        case GAME_TYPE_PVP:
            return data_ChessDataPVP;
        default:
            return data_ChessDataPuzzle;
    }
}

std::string* GameData::chessRecordOf(int type) {
    switch (type) {
        case GAME_TYPE_PVC:
            return &chessRecordPVC;
        case GAME_TYPE_PVP:
            return &chessRecordPVP;
        case GAME_TYPE_PUZZLE:
            return &chessRecordPuzzle;
        default:
            return nullptr;
    }
}

const char* GameData::chessRecordKeyOf(int type) {
    switch (type) {
        case GAME_TYPE_PVC:
            return data_ChessRecordPVC;
        case GAME_TYPE_PVP:
            return data_ChessRecordPVP;
        default:
            return data_ChessRecordPuzzle;
    }
}

int* GameData::costTimeOf(int type) {
    switch (type) {
        case GAME_TYPE_PVC:
            return &costTimePVC;
        case GAME_TYPE_PVP:
            return &costTimePVP;
        case GAME_TYPE_PUZZLE:
            return &costTimePuzzle;
        default:
            return nullptr;
    }
}

// An unfinished game comes before a fresh start. A type other than the two plain games,
// GAME_TYPE_NONE included, ends at the catalogue.
std::string GameData::getChessData() {
    const std::string* saved = chessDataOf(gameType);
    if (saved != nullptr && !saved->empty()) return *saved;
    if (gameType == GAME_TYPE_PVC || gameType == GAME_TYPE_PVP) return INIT_CHESS_DATA;
    // Turns "no puzzle chosen" (-1) into the first puzzle and keeps that in the field; it is
    // stored with the next saveData.
    if (puzzleLevel < 0) puzzleLevel = 0;
    return PuzzleCatalogue::getPosition(puzzleLevel);
}

// The position decides whether there is a game, so a time left without one counts as 0.
int GameData::getUnfinishedGameTime() {
    const std::string* saved = chessDataOf(gameType);
    if (saved == nullptr || saved->empty()) return 0;
    return *costTimeOf(gameType);
}

// The position is tested for emptiness before it is moved from, as its content is unspecified
// afterwards. Seconds are held in range: -5 becomes 0, and 400000 becomes 359999, which is
// 99:59:59. With no game type chosen nothing is replaced, but the save still happens.
void GameData::saveChessData(std::string position, int seconds, std::string record) {
    if (std::string* saved = chessDataOf(gameType)) {
        // A record is kept only with the game it belongs to.
        if (position.empty()) record.clear();
        *saved = std::move(position);
        *costTimeOf(gameType) = std::min(std::max(seconds, 0), MAX_GAME_SECONDS);
        *chessRecordOf(gameType) = std::move(record);
    }
    saveData();
}

std::string GameData::getChessRecord() {
    const std::string* saved = chessDataOf(gameType);
    if (saved == nullptr || saved->empty()) return "";
    return *chessRecordOf(gameType);
}

bool GameData::isExistUnfinishedGame(GAME_TYPE type) {
    const std::string* saved = chessDataOf(type);
    return saved != nullptr && !saved->empty();
}

// Clears position, time and record together, so that none outlives the others. It works on the
// given type, not the current one, and leaves the chosen puzzle as it is.
void GameData::cleanUnfinishedGame(GAME_TYPE type) {
    if (std::string* saved = chessDataOf(type)) {
        saved->clear();
        *costTimeOf(type) = 0;
        chessRecordOf(type)->clear();
    }
    saveData();
}

// Anything but a win only raises the game count, so a draw and a loss look the same here.
void GameData::recordGameData(bool playerWon) {
    gameCount = saturatingAdd(gameCount, 1);
    if (playerWon) winCount = saturatingAdd(winCount, 1);
    saveData();
}

float GameData::getAIThinkTime() {
    if (gameType == GAME_TYPE_PUZZLE) return kPuzzleThinkTime;
    if (gameType == GAME_TYPE_PVC) return AI_THINK_TIMES[difficulty];
    return kOtherThinkTime;
}

// Full strength also goes to two-player games and to no type at all, not just to puzzles.
const dedovid::Level& GameData::getAILevel() {
    if (gameType == GAME_TYPE_PVC) return dedovid::levelOf(difficulty);
    return dedovid::FULL_STRENGTH;
}

// Does not say whether there was a point to spend, so a caller that must refuse at 0 has to ask
// getHintPoint beforehand.
void GameData::spendHintPoint() {
    hintPoint = hintPoint > 0 ? hintPoint - 1 : 0;
    saveData();
    dataChanged();
}

void GameData::spendUndoPoint() {
    undoPoint = undoPoint > 0 ? undoPoint - 1 : 0;
    saveData();
    dataChanged();
}

// saturatingAdd relies on an amount that is not negative, hence the early return. Adding 0 still
// saves and notifies.
void GameData::addHintPoint(int points) {
    if (points < 0) return;
    hintPoint = saturatingAdd(hintPoint, points, MAX_POINTS);
    saveData();
    dataChanged();
}

void GameData::addUndoPoint(int points) {
    if (points < 0) return;
    undoPoint = saturatingAdd(undoPoint, points, MAX_POINTS);
    saveData();
    dataChanged();
}

// The flag is not stored, so the save inside cleanUnfinishedGame does not depend on its being set
// first.
void GameData::dropUnfinishedGame(GAME_TYPE type) {
    droppedSavedGame = true;
    cleanUnfinishedGame(type);
}

// Asking clears the flag, so a second call returns false until another game is dropped.
bool GameData::takeDroppedGameNotice() {
    const bool dropped = droppedSavedGame;
    droppedSavedGame = false;
    return dropped;
}
