// GameData: reading and writing the stored fields, the setting changers, points and positions.
#include "model/game_data.h"

#include <climits>
#include <new>

#include "model/puzzle_catalogue.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"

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

const char* const INIT_CHESS_DATA = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

const float AI_THINK_TIMES[AI_THINK_TIMES_COUNT] = {0.1f, 0.4f, 0.8f, 2.0f, 4.0f, 8.0f};

namespace {

// Written as 1 by every save; 0 (absent) means the store was never written.
const char* const kSavedMarker = "isHavaSaveFileXml_chchess";

constexpr int kDefaultDifficulty = 1;
constexpr int kDefaultPoints = 3;
constexpr int kNoPuzzle = -1;
constexpr float kPuzzleThinkTime = 2.0f;
constexpr float kOtherThinkTime = 0.1f;

GameData* instance = nullptr;

// Counters stop at the top of their range instead of wrapping negative; `amount` is not negative.
int saturatingAdd(int value, int amount) {
    return value > INT_MAX - amount ? INT_MAX : value + amount;
}

}  // namespace

GameData* GameData::getInstance() {
    if (instance == nullptr) {
        instance = new (std::nothrow) GameData();
        if (instance != nullptr) instance->readData();
    }
    return instance;
}

void GameData::releaseInstance() {
    if (instance != nullptr) instance->release();
    instance = nullptr;
}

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
    store.flush();
}

void GameData::readData() {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    if (store.getIntegerForKey(kSavedMarker, 0) == 0) {
        saveData();
        return;
    }
    // Counts and seconds below 0 or indexes outside their tables come only from a tampered or
    // damaged store; the tables would be read out of bounds and counts would show nonsense.
    const auto stored = [&store](const char* key, const char* name, int fallback, int lowest,
                                 int highest) {
        const int value = store.getIntegerForKey(key, fallback);
        if (value >= lowest && value <= highest) return value;
        rt::log("GameData: stored %s %d is out of range, using %d", name, value, fallback);
        return fallback;
    };
    winCount = stored(data_winCount, "win count", 0, 0, INT_MAX);
    gameCount = stored(data_gameCount, "game count", 0, 0, INT_MAX);
    difficulty =
        stored(data_difficulty, "difficulty", kDefaultDifficulty, 0, AI_THINK_TIMES_COUNT - 1);
    undoPoint = stored(data_undoPoint, "undo points", kDefaultPoints, 0, INT_MAX);
    hintPoint = stored(data_hintPoint, "hint points", kDefaultPoints, 0, INT_MAX);
    puzzleLevel =
        stored(data_puzzleLevel, "puzzle level", kNoPuzzle, kNoPuzzle, PuzzleCatalogue::COUNT - 1);
    isFlipColor = store.getBoolForKey(data_flipColor, false);
    isShowGameTips = store.getBoolForKey(data_showTips, false);
    costTimePVC = stored(data_timePVC, "time", 0, 0, INT_MAX);
    costTimePVP = stored(data_timePVP, "time", 0, 0, INT_MAX);
    costTimePuzzle = stored(data_timePuzzle, "time", 0, 0, INT_MAX);
    chessDataPVC = store.getStringForKey(data_ChessDataPVC, "");
    chessDataPVP = store.getStringForKey(data_ChessDataPVP, "");
    chessDataPuzzle = store.getStringForKey(data_ChessDataPuzzle, "");
}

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
void GameData::setPuzzleLevel(int level) {
    puzzleLevel = level;
}
GAME_TYPE GameData::getGameType() {
    return gameType;
}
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

void GameData::setDifficulty(int level) {
    if (level < 0 || level >= AI_THINK_TIMES_COUNT || level == difficulty) return;
    difficulty = level;
    saveData();
    dataChanged();
}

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

std::string GameData::getChessData() {
    const std::string* saved = chessDataOf(gameType);
    if (saved != nullptr && !saved->empty()) return *saved;
    if (gameType == GAME_TYPE_PVC || gameType == GAME_TYPE_PVP) return INIT_CHESS_DATA;
    if (puzzleLevel < 0) puzzleLevel = 0;
    return PuzzleCatalogue::getPosition(puzzleLevel);
}

int GameData::getUnfinishedGameTime() {
    const std::string* saved = chessDataOf(gameType);
    if (saved == nullptr || saved->empty()) return 0;
    return *costTimeOf(gameType);
}

void GameData::saveChessData(std::string position, int seconds) {
    if (std::string* saved = chessDataOf(gameType)) {
        *saved = std::move(position);
        *costTimeOf(gameType) = seconds;
    }
    saveData();
}

bool GameData::isExistUnfinishedGame(GAME_TYPE type) {
    const std::string* saved = chessDataOf(type);
    return saved != nullptr && !saved->empty();
}

void GameData::cleanUnfinishedGame(GAME_TYPE type) {
    if (std::string* saved = chessDataOf(type)) {
        saved->clear();
        *costTimeOf(type) = 0;
    }
    saveData();
}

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

void GameData::addHintPoint(int points) {
    if (points < 0) return;
    hintPoint = saturatingAdd(hintPoint, points);
    saveData();
    dataChanged();
}

void GameData::addUndoPoint(int points) {
    if (points < 0) return;
    undoPoint = saturatingAdd(undoPoint, points);
    saveData();
    dataChanged();
}
