// The sound switches, the music memory and the looping effects over the runtime's audio engine.
#include "services/tz_sound_engine.h"

#include <new>

#include "runtime/audio/audio_engine.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"

// Passes music and effects to the runtime's audio engine only as far as three stored switches
// allow. getInstance reads the switches before handing out the new object, so they hold from the
// first sound on. The music name, its loop flag and the map of looping effects outlive a switch
// being turned off; turning it on again replays or resumes from them. The key texts below identify
// saved values, so changing one makes that switch read as on again.
const char* const data_IsSoundEnable = "dalfkalkdga1dlenable";
const char* const data_IsBGMEnable = "datdajfkladhbe2kjahgyuenable";
const char* const data_IsEffectEnable = "datebfakkedh3dgeldenable";

namespace {

TzSoundEngine* instance = nullptr;

rt::AudioEngine& audio() {
    return *rt::AudioEngine::getInstance();
}

}  // namespace

TzSoundEngine* TzSoundEngine::getInstance() {
    if (instance == nullptr) {
        instance = new (std::nothrow) TzSoundEngine();
        if (instance != nullptr) instance->readData();
    }
    return instance;
}

// The object is reference counted, so it is released here and not deleted.
void TzSoundEngine::releaseInstance() {
    if (instance != nullptr) instance->release();
    instance = nullptr;
}

namespace {

// A stored switch; on when absent, and on with a log line when it holds no number.
bool readSwitch(const rt::KeyValueStore& store, const char* key, const char* name) {
    const rt::Value* stored = store.findValue(key);
    if (stored == nullptr) return true;
    if (stored->getType() == rt::Value::Type::INTEGER) return stored->asInt64() != 0;
    rt::log("TzSoundEngine: stored %s switch is %s, not on or off; using on", name,
            rt::KeyValueStore::describe(*stored).c_str());
    return true;
}

}  // namespace

// Changes only the three flags; sounds already playing are neither stopped nor started.
void TzSoundEngine::readData() {
    const rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    soundEnable_ = readSwitch(store, data_IsSoundEnable, "sound");
    bgmEnable_ = readSwitch(store, data_IsBGMEnable, "music");
    effectEnable_ = readSwitch(store, data_IsEffectEnable, "effects");
}

void TzSoundEngine::saveData() {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    store.setBoolForKey(data_IsSoundEnable, soundEnable_);
    store.setBoolForKey(data_IsBGMEnable, bgmEnable_);
    store.setBoolForKey(data_IsEffectEnable, effectEnable_);
    store.flush();
}

void TzSoundEngine::playBgm(const std::string& fileName, bool loop) {
    if (fileName.empty()) {
        audio().stopBackgroundMusic();
        currentMusic_.clear();
        currentMusicLoops_ = loop;
        return;
    }
    // Both conditions are needed: the same name after a stop must start again. When the music is
    // already playing, a different loop value is ignored.
    if (fileName == currentMusic_ && audio().isBackgroundMusicPlaying()) return;
    audio().stopBackgroundMusic();
    // With a switch off nothing plays, yet the name and loop flag are still recorded below, so
    // switching on later starts the music requested last.
    if (soundEnable_ && bgmEnable_) audio().playBackgroundMusic(fileName, loop);
    currentMusic_ = fileName;
    currentMusicLoops_ = loop;
}

void TzSoundEngine::stopBgm() {
    audio().stopBackgroundMusic();
}

void TzSoundEngine::playEffect(const std::string& fileName) {
    if (fileName.empty() || !soundEnable_ || !effectEnable_) return;
    audio().playEffect(fileName, false, 1.0f, 0.0f, 1.0f);
}

void TzSoundEngine::playLoopEffect(const std::string& fileName) {
    if (fileName.empty() || !soundEnable_ || !effectEnable_) return;
    // A second start would overwrite the stored id, and the first loop could then no longer be
    // stopped or paused by name.
    if (loopEffects_.count(fileName) != 0) return;
    loopEffects_[fileName] = audio().playEffect(fileName, true, 1.0f, 0.0f, 1.0f);
}

void TzSoundEngine::stopLoopEffect(const std::string& fileName) {
    auto found = loopEffects_.find(fileName);
    if (found == loopEffects_.end()) return;
    audio().stopEffect(found->second);
    loopEffects_.erase(found);
}

void TzSoundEngine::setSoundEnable(bool enable) {
    // An unchanged value returns here, without touching the sounds or writing to the store.
    if (soundEnable_ == enable) return;
    // Set before playBgm is called, since that method tests this flag; it tests the music switch
    // as well, so music stays silent if that one is off.
    soundEnable_ = enable;
    if (enable) {
        if (!currentMusic_.empty()) playBgm(currentMusic_, currentMusicLoops_);
        // The effect switch is not asked: effects paused by the master switch come back with it.
        resumeLoopEffects();
    } else {
        audio().stopBackgroundMusic();
        pauseLoopEffects();
    }
    saveData();
}

void TzSoundEngine::setBGMEnable(bool enable) {
    if (bgmEnable_ == enable) return;
    bgmEnable_ = enable;
    if (enable) {
        // The argument refers to currentMusic_ itself, so playBgm must not clear or change that
        // field before it has started the file.
        if (!currentMusic_.empty()) playBgm(currentMusic_, currentMusicLoops_);
    } else {
        audio().stopBackgroundMusic();
    }
    saveData();
}

// Has no early return, so repeating the current value pauses or resumes the loops again.
void TzSoundEngine::setEffectEnable(bool enable) {
    effectEnable_ = enable;
    if (enable) {
        resumeLoopEffects();
    } else {
        pauseLoopEffects();
    }
}

void TzSoundEngine::setBgmVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

// Paused loops stay in the map, which keeps their ids for resuming.
void TzSoundEngine::pauseLoopEffects() {
    for (const auto& entry : loopEffects_) audio().pauseEffect(entry.second);
}

void TzSoundEngine::resumeLoopEffects() {
    for (const auto& entry : loopEffects_) audio().resumeEffect(entry.second);
}
