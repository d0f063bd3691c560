// Writes a game's store before a scripted run: settings, points and unfinished games.
#include "tests/screens/store_seed.h"

#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "services/tz_sound_engine.h"

namespace screens_testing {
namespace {

// Spends or adds points until the count is reached.
void setPoints(int target, int (GameData::*get)(), void (GameData::*spend)(),
               void (GameData::*add)(int)) {
    // The member pointers let one routine serve both hints and undos. A negative target leaves the
    // count as it is.
    GameData* data = GameData::getInstance();
    if (target < 0) return;
    while ((data->*get)() > target) (data->*spend)();
    // Tops up the shortfall in one call: a count of 3 with a target of 5 adds 2.
    if ((data->*get)() < target) (data->*add)(target - (data->*get)());
}

}  // namespace

// Both singletons are dropped before the path changes, so the GameData created last starts on the
// given folder and not on data held from another.
void reopenStore(const std::string& folder) {
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    rt::FileUtils::getInstance().setWritablePath(folder);
    GameData::getInstance();
}

void seedStore(const std::string& folder, const StoreSeed& seed) {
    rt::FileUtils::getInstance().createDirectory(folder);
    reopenStore(folder);
    GameData* data = GameData::getInstance();
    for (const StoreSeed::Game& game : seed.games) {
        // saveChessData is given no type, so the type must be set before each save.
        data->setGameType(static_cast<GAME_TYPE>(game.gameType));
        data->saveChessData(game.position, game.seconds);
    }
    // Keeps the last seeded game's type from staying selected.
    data->setGameType(GAME_TYPE_NONE);
    if (seed.difficulty >= 0) data->setDifficulty(seed.difficulty);
    if (seed.puzzleLevel >= 0) data->setPuzzleLevel(seed.puzzleLevel);
    setPoints(seed.hintPoints, &GameData::getHintPoint, &GameData::spendHintPoint,
              &GameData::addHintPoint);
    setPoints(seed.undoPoints, &GameData::getUndoPoint, &GameData::spendUndoPoint,
              &GameData::addUndoPoint);
    data->flipColor(seed.flipColor);
    data->enableGameTips(seed.tips);
    data->saveData();
    for (const FinishedGame& game : seed.finished) FinishedGames::add(game);
    // Sound is written straight to the key-value store, not through GameData.
    rt::KeyValueStore::getInstance().setBoolForKey(data_IsSoundEnable, seed.sound);
    // Releasing both makes the next user open the seeded store afresh.
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
}

}  // namespace screens_testing
