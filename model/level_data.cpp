// LevelData: board state and game result with their listeners.
#include "model/level_data.h"

#include <new>

namespace {

// After releaseInstance clears it, the next getInstance builds a new object with default state and
// an empty listener list.
LevelData* instance = nullptr;

}  // namespace

LevelData* LevelData::getInstance() {
    if (instance == nullptr) instance = new (std::nothrow) LevelData();
    return instance;
}

void LevelData::releaseInstance() {
    if (instance != nullptr) instance->release();
    instance = nullptr;
}

void LevelData::addAListener(TzDataChangeListener* listener) {
    listeners.add(listener);
}

void LevelData::removeAListener(TzDataChangeListener* listener) {
    listeners.remove(listener);
}

void LevelData::dataChanged() {
    listeners.notify();
}

void LevelData::setBoardState(int state) {
    if (state == boardState) return;
    // Stored before the call below, because listeners get only DATA_TYPE_LEVEL and read the new
    // state back.
    boardState = state;
    dataChanged();
}

void LevelData::resetLevelData() {
    // Both fields are set directly, so listeners run once and see state and result already reset
    // together.
    boardState = BOARD_STATE_INIT;
    gameResult = 0;
    dataChanged();
}

int LevelData::getBoardState() {
    return boardState;
}

int LevelData::getGameResult() {
    return gameResult;
}

void LevelData::setGameResult(int result) {
    gameResult = result;
}
