// Test helper: the process-wide singletons back to the state a fresh process has them in.
//
// ctest runs every test in a process of its own, but a test program run by hand runs them all in
// one, where what one test left in a singleton would reach the next. There is one reset per
// library, taking in the resets of the libraries it stands on: a fixture calls the one of the
// widest library its tests link (a reset of a library not linked would not link). Each lets the
// users go before what they use: the running scene (and the listeners and labels it holds) before
// the services, the services before the stores, the game data (which saves itself) before the
// key-value store it saves into.
#pragma once

#include "model/game_data.h"
#include "model/level_data.h"
#include "platform/tz_ad_manager.h"
#include "runtime/app/director.h"
#include "runtime/base/key_value_store.h"
#include "services/tz_animation_manager.h"
#include "services/tz_sound_engine.h"
#include "services/tz_text_manager.h"

namespace singletons {

// runtime/base/: the key-value store, reopened from the writable folder on its next use.
inline void resetStore() {
    rt::KeyValueStore::releaseInstance();
}

// The runtime: the director's scene, actions, timers and touches, its sprite-frame, texture and
// animation caches, and the store.
inline void resetRuntime() {
    rt::Director::getInstance()->reset();
    resetStore();
}

// services/ and the runtime.
inline void resetServices() {
    rt::Director::getInstance()->reset();
    TzAnimationManager::releaseInstance();
    TzSoundEngine::releaseInstance();
    TzTextManager::releaseInstance();
    resetStore();
}

// model/: the game data and the level data, and the store.
inline void resetModel() {
    GameData::releaseInstance();
    LevelData::releaseInstance();
    resetStore();
}

// The whole game: the ad manager, the services, the model and the runtime.
inline void resetGame() {
    rt::Director::getInstance()->reset();
    TzAdManager::releaseInstance();
    TzAnimationManager::releaseInstance();
    TzSoundEngine::releaseInstance();
    TzTextManager::releaseInstance();
    resetModel();
}

}  // namespace singletons
