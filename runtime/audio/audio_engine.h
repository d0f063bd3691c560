// The audio service: one background-music channel and short sound effects, on SDL_mixer.
#pragma once

#include <memory>
#include <string>

namespace rt {

// Files are named relative to the assets folder (or absolute). Without an audio device the engine
// is silent: it logs that once and keeps answering as a device would, so the game's logic is the
// same with and without sound: a sound starts when its file exists, looping sounds play until
// stopped and the others end at once (no time passes for sound nobody hears). Main thread only.
class AudioEngine {
  public:
    // Sound ids start at 1; 0 means no sound was started.
    static constexpr unsigned int kInvalidSoundId = 0;

    // The process-wide engine; the first call opens the audio device.
    static AudioEngine* getInstance();
    // Stops everything, frees all loaded sound and closes the device. The next getInstance opens
    // it again (and reads SDL_AUDIODRIVER again).
    static void destroyInstance();

    // True when sound really reaches a device.
    bool hasDevice() const;

    // Starts `file` from its beginning, replacing what played before; `loop` repeats it forever.
    void playBackgroundMusic(const std::string& file, bool loop);
    // Stops the music; the file stays loaded for the next play.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True from play until stop or the end of a non-looping track, except while paused.
    bool isBackgroundMusicPlaying() const;
    // 0 (mute) to 1 (full), clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    // Plays an effect: `pitch` 1 plays as recorded (2 an octave up, 0.5 down, clamped to 0.25..4),
    // `pan` -1 left to 1 right, `gain` 0 to 1. Returns its id, or kInvalidSoundId when the file
    // cannot be loaded or every effect channel is busy.
    unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain);
    // Unknown or finished ids are ignored.
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    // True while the effect plays (not paused, not stopped, not finished).
    bool isEffectPlaying(unsigned int soundId) const;

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

  private:
    AudioEngine();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
