// GameData: reading and writing the stored fields, the setting changers, points and positions.
#include "model/game_data.h"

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
constexpr int kNoPuzzle = -1;
constexpr float kPuzzleThinkTime = 2.0f;
constexpr float kOtherThinkTime = 0.1f;

GameData* instance = nullptr;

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
    winCount = store.getIntegerForKey(data_winCount, 0);
    gameCount = store.getIntegerForKey(data_gameCount, 0);
    difficulty = store.getIntegerForKey(data_difficulty, kDefaultDifficulty);
    undoPoint = store.getIntegerForKey(data_undoPoint, 3);
    hintPoint = store.getIntegerForKey(data_hintPoint, 3);
    puzzleLevel = store.getIntegerForKey(data_puzzleLevel, kNoPuzzle);
    isFlipColor = store.getBoolForKey(data_flipColor, false);
    isShowGameTips = store.getBoolForKey(data_showTips, false);
    costTimePVC = store.getIntegerForKey(data_timePVC, 0);
    costTimePVP = store.getIntegerForKey(data_timePVP, 0);
    costTimePuzzle = store.getIntegerForKey(data_timePuzzle, 0);
    chessDataPVC = store.getStringForKey(data_ChessDataPVC, "");
    chessDataPVP = store.getStringForKey(data_ChessDataPVP, "");
    chessDataPuzzle = store.getStringForKey(data_ChessDataPuzzle, "");

    // Both index tables; a tampered store must not make them read out of bounds.
    if (difficulty < 0 || difficulty >= AI_THINK_TIMES_COUNT) {
        rt::log("GameData: stored difficulty %d is out of range, using %d", difficulty,
                kDefaultDifficulty);
        difficulty = kDefaultDifficulty;
    }
    if (puzzleLevel < kNoPuzzle || puzzleLevel >= PuzzleCatalogue::COUNT) {
        rt::log("GameData: stored puzzle level %d is out of range, using %d", puzzleLevel,
                kNoPuzzle);
        puzzleLevel = kNoPuzzle;
    }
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
    gameCount += 1;
    if (playerWon) winCount += 1;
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
    hintPoint += points;
    saveData();
    dataChanged();
}

void GameData::addUndoPoint(int points) {
    if (points < 0) return;
    undoPoint += points;
    saveData();
    dataChanged();
}
