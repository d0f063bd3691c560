// The game's only way to play sound: music and effects behind the persisted sound switches.
#pragma once

#include <map>
#include <string>

#include "runtime/base/ref.h"

// Key-value store keys of the sound, music and effect switches (absent keys read as on).
extern const char* const data_IsSoundEnable;
extern const char* const data_IsBGMEnable;
extern const char* const data_IsEffectEnable;

// Music plays while the sound and music switches are on, effects while the sound and effect
// switches are on. The current music is remembered so that switching back on resumes it, and
// looping effects are kept so that the switches can pause and resume them. Main thread only.
class TzSoundEngine : public rt::Ref {
  public:
    static TzSoundEngine* getInstance();
    static void releaseInstance();

    // Reads the three switches from the store again.
    void readData();
    // Writes the three switches to the store and flushes it.
    void saveData();

    // Requesting the music that is already playing changes nothing; an empty name stops it.
    void playBgm(const std::string& fileName, bool loop);
    // Stops the music and keeps it remembered.
    void stopBgm();
    void playEffect(const std::string& fileName);
    // Starts a looping effect unless that file already loops.
    void playLoopEffect(const std::string& fileName);
    void stopLoopEffect(const std::string& fileName);

    // Sound and music changes are saved to the store at once; the effect switch only by saveData.
    void setSoundEnable(bool enable);
    void setBGMEnable(bool enable);
    void setEffectEnable(bool enable);
    bool isSoundEnable() const { return soundEnable_; }
    bool isBGMEnable() const { return bgmEnable_; }
    bool isEffectEnable() const { return effectEnable_; }

    void setBgmVolume(float volume);

    // The looping effects by file name, with the sound id each plays under.
    const std::map<std::string, unsigned int>& getLoopEffects() const { return loopEffects_; }

  private:
    TzSoundEngine() = default;

    void pauseLoopEffects();
    void resumeLoopEffects();

    bool soundEnable_ = true;
    bool bgmEnable_ = true;
    bool effectEnable_ = true;
    std::string currentMusic_;
    bool currentMusicLoops_ = false;
    std::map<std::string, unsigned int> loopEffects_;
};
