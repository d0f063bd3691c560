// The audio service: one background-music channel and short sound effects, on SDL_mixer.
#include "runtime/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"

namespace rt {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// This is also the limit on effects sounding at once. When all channels are busy, starting another
// fails and playEffect returns kInvalidSoundId.
constexpr int kEffectChannels = 32;
// playEffect clamps the pitch to this range, which bounds the size of a resampled copy: at 0.25 it
// is four times as long as the source.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

AudioEngine* instance = nullptr;

// Maps 0..1 onto the mixer's 0..128, clamping first; 0.5 becomes 64.
int toMixerVolume(float unit) {
    return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A copy of stereo 16-bit `source` resampled so that it plays `pitch` times faster.
Mix_Chunk* resampledChunk(const Mix_Chunk& source, float pitch) {
    const auto* in = reinterpret_cast<const Sint16*>(source.abuf);
    // A frame is one sample for each channel, 4 bytes here. A source of 4000 bytes holds 1000
    // frames, and at pitch 2 the copy has 500.
    const std::size_t inFrames = source.alen / (sizeof(Sint16) * kOutputChannels);
    const std::size_t outFrames = std::max<std::size_t>(1, inFrames / pitch);
    const Uint32 bytes = static_cast<Uint32>(outFrames * sizeof(Sint16) * kOutputChannels);
    // Taken from SDL's allocator because the finished chunk owns the samples and Mix_FreeChunk
    // releases them through SDL.
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (out == nullptr) return nullptr;
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        // Linear interpolation: each output frame maps back to a point in the source and blends
        // the two frames around it. At pitch 1.5, output frame 3 falls at 4.5 and mixes source
        // frames 4 and 5 half and half.
        const double position = frame * static_cast<double>(pitch);
        const std::size_t first = std::min(static_cast<std::size_t>(position), inFrames - 1);
        // The last frame has no successor, so it is paired with itself rather than read past the
        // end.
        const std::size_t second = std::min(first + 1, inFrames - 1);
        const double weight = position - static_cast<double>(first);
        for (int channel = 0; channel < kOutputChannels; ++channel) {
            const double a = in[first * kOutputChannels + channel];
            const double b = in[second * kOutputChannels + channel];
            out[frame * kOutputChannels + channel] = static_cast<Sint16>(a + (b - a) * weight);
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), bytes);
    if (chunk == nullptr) {
        // Mix_QuickLoad_RAW wraps the buffer without copying it, so when it fails the samples
        // still belong to this function.
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}

}  // namespace

struct AudioEngine::Impl {
    enum class MusicState { Stopped, Playing, Paused };

    // True only once open() has gone all the way through. Mixer calls for music and effects depend
    // on it; without a device the same methods keep just the state.
    bool device = false;

    Mix_Music* music = nullptr;
    std::string musicPath;
    bool musicLoops = false;
    // Holds what was last asked for, not whether sound is coming out. A track that ends by itself
    // leaves this at Playing, so isBackgroundMusicPlaying also asks the mixer.
    MusicState musicState = MusicState::Stopped;
    float musicVolume = 1.0f;

    // Loaded effects by full path; pitched copies by path and pitch in hundredths.
    std::map<std::string, Mix_Chunk*> chunks;
    // A pitch of 1.5 is stored under 150. Pitches that round to the same hundredth share one copy.
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitchedChunks;
    // With a device: the sound last started on each mixer channel. A finished sound's channel may
    // be reused, which overwrites its id, so a stale id never reaches a new sound. The pause is
    // kept here because the mixer records it as the tick count at the time, which reads as "not
    // paused" when that count is still 0.
    struct ChannelSound {
        unsigned int id = kInvalidSoundId;
        bool paused = false;
    };
    std::vector<ChannelSound> channelSounds;
    // Without a device: the looping effects still running, and whether each is paused.
    std::map<unsigned int, bool> silentLoops;
    // Shared by both modes and not reset by stopAllEffects, so an old id does not come to mean a
    // newer sound.
    unsigned int nextSoundId = 1;

    Impl() { open(); }
    ~Impl() { close(); }

    void open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("audio: no audio device (%s), sound is off", SDL_GetError());
            return;
        }
        // Allowed changes 0: SDL converts to the device, so chunks are always stereo 16-bit.
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) !=
            0) {
            log("audio: no audio device (%s), sound is off", Mix_GetError());
            // Undoes the subsystem start above, because close() does nothing when `device` is
            // false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        Mix_AllocateChannels(kEffectChannels);
        channelSounds.assign(kEffectChannels, ChannelSound());
        device = true;
    }

    void close() {
        if (!device) return;
        // Playback stops before anything is freed, and the chunks are freed while the mixer is
        // still open, since they belong to it.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music != nullptr) Mix_FreeMusic(music);
        for (auto& entry : chunks) Mix_FreeChunk(entry.second);
        // An entry may be null after a failed resampling; Mix_FreeChunk ignores null.
        for (auto& entry : pitchedChunks) Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::string resolve(const std::string& file) {
        return FileUtils::getInstance().fullPathForFilename(file);
    }

    // Returns a cached chunk, loading or resampling it on first use. The maps keep ownership until
    // close(), so callers must not free the result. A failed load is not cached and is tried again
    // on the next call.
    Mix_Chunk* chunkFor(const std::string& path, float pitch) {
        auto found = chunks.find(path);
        if (found == chunks.end()) {
            Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
            if (loaded == nullptr) {
                log("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
                return nullptr;
            }
            found = chunks.emplace(path, loaded).first;
        }
        const int hundredths = static_cast<int>(std::lround(pitch * 100));
        // Pitches that round to 1.00, such as 0.996, play the loaded chunk itself and need no
        // copy.
        if (hundredths == 100) return found->second;
        // Looking up a new key inserts null. If resampling fails the null stays, and the next call
        // tries again.
        auto& pitched = pitchedChunks[{path, hundredths}];
        // Uses the rounded pitch rather than the one passed in, so the copy matches its key
        // whichever caller made it first.
        if (pitched == nullptr) pitched = resampledChunk(*found->second, hundredths / 100.0f);
        return pitched;
    }

    // The mixer channel that still plays `soundId`, or -1.
    int channelOf(unsigned int soundId) const {
        if (soundId == kInvalidSoundId) return -1;
        for (int channel = 0; channel < static_cast<int>(channelSounds.size()); ++channel) {
            // Mix_Playing also counts a paused channel, so a paused sound is still found and can
            // be resumed or stopped. A finished one gives -1 even though its id is still in the
            // slot.
            if (channelSounds[channel].id == soundId) return Mix_Playing(channel) ? channel : -1;
        }
        return -1;
    }
};

AudioEngine* AudioEngine::getInstance() {
    if (instance == nullptr) instance = new AudioEngine();
    return instance;
}

void AudioEngine::destroyInstance() {
    delete instance;
    // Cleared so that the next getInstance() builds a new engine and tries the device again.
    instance = nullptr;
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because the unique_ptr needs its full type to delete it.
AudioEngine::~AudioEngine() = default;

bool AudioEngine::hasDevice() const {
    return impl_->device;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Impl& s = *impl_;
    // The old track stops first, so a missing or unreadable file leaves silence rather than the
    // previous music.
    stopBackgroundMusic();
    const std::string path = Impl::resolve(file);
    if (path.empty()) {
        log("audio: no music file %s", file.c_str());
        return;
    }
    if (s.device) {
        // Playing the same path again reuses the loaded track. After a failed load `music` is
        // null, so the path stored below does not block another try.
        if (s.music == nullptr || s.musicPath != path) {
            if (s.music != nullptr) Mix_FreeMusic(s.music);
            s.music = Mix_LoadMUS(path.c_str());
            s.musicPath = path;
            if (s.music == nullptr) {
                log("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
                return;
            }
        }
        Mix_VolumeMusic(toMixerVolume(s.musicVolume));
        if (Mix_PlayMusic(s.music, loop ? -1 : 0) != 0) {
            log("audio: cannot play %s (%s)", path.c_str(), Mix_GetError());
            return;
        }
    } else if (!loop) {
        return;  // a track nobody hears ends at once
    }
    s.musicLoops = loop;
    // Reached only once playback has started, or for a loop without a device; the early returns
    // above leave the state at Stopped.
    s.musicState = Impl::MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    // Halts without freeing, so the loaded track can be started again without reading the file.
    if (impl_->device) Mix_HaltMusic();
    impl_->musicState = Impl::MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    if (!isBackgroundMusicPlaying()) return;
    if (impl_->device) Mix_PauseMusic();
    impl_->musicState = Impl::MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    // Only a paused track resumes; after a stop this does nothing, and the music has to be played
    // anew.
    if (impl_->musicState != Impl::MusicState::Paused) return;
    if (impl_->device) Mix_ResumeMusic();
    impl_->musicState = Impl::MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (impl_->musicState != Impl::MusicState::Playing) return false;
    // The state is checked first because Mix_PlayingMusic also reports paused music as playing.
    // Without a device only loops reach Playing, and they last until paused or stopped.
    return !impl_->device || Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (impl_->device) Mix_VolumeMusic(toMixerVolume(impl_->musicVolume));
}

float AudioEngine::getBackgroundMusicVolume() const {
    return impl_->musicVolume;
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    Impl& s = *impl_;
    const std::string path = Impl::resolve(file);
    if (path.empty()) {
        log("audio: no effect file %s", file.c_str());
        return kInvalidSoundId;
    }
    if (!s.device) {
        const unsigned int soundId = s.nextSoundId++;
        // Only loops are recorded. A one-shot still gets an id, but isEffectPlaying reports it as
        // finished straight away.
        if (loop) s.silentLoops[soundId] = false;
        return soundId;
    }
    Mix_Chunk* chunk = s.chunkFor(path, std::clamp(pitch, kMinPitch, kMaxPitch));
    if (chunk == nullptr) return kInvalidSoundId;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: cannot play %s (%s)", path.c_str(), Mix_GetError());
        return kInvalidSoundId;
    }
    const float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 on both, and pan 0.5 gives 128 on the left
    // and 255 on the right.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - clampedPan)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);
    // A channel keeps its volume from one sound to the next, so it is set for every effect. This
    // has to follow Mix_PlayChannel, which picks the channel.
    Mix_Volume(channel, toMixerVolume(gain));
    const unsigned int soundId = s.nextSoundId++;
    s.channelSounds[channel] = Impl::ChannelSound{soundId, false};
    return soundId;
}

void AudioEngine::pauseEffect(unsigned int soundId) {
    Impl& s = *impl_;
    if (!s.device) {
        auto found = s.silentLoops.find(soundId);
        if (found != s.silentLoops.end()) found->second = true;
        return;
    }
    const int channel = s.channelOf(soundId);
    if (channel < 0) return;
    // The mixer and our own flag change together, since isEffectPlaying reads the flag and not the
    // mixer's pause state.
    Mix_Pause(channel);
    s.channelSounds[channel].paused = true;
}

void AudioEngine::resumeEffect(unsigned int soundId) {
    Impl& s = *impl_;
    if (!s.device) {
        auto found = s.silentLoops.find(soundId);
        if (found != s.silentLoops.end()) found->second = false;
        return;
    }
    const int channel = s.channelOf(soundId);
    if (channel < 0) return;
    Mix_Resume(channel);
    s.channelSounds[channel].paused = false;
}

void AudioEngine::stopEffect(unsigned int soundId) {
    Impl& s = *impl_;
    if (!s.device) {
        s.silentLoops.erase(soundId);
        return;
    }
    const int channel = s.channelOf(soundId);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Forgets the id and the pause mark, so later calls with this id find no channel.
    s.channelSounds[channel] = Impl::ChannelSound();
}

void AudioEngine::stopAllEffects() {
    Impl& s = *impl_;
    s.silentLoops.clear();
    if (!s.device) return;
    // Channel -1 stands for every effect channel; music is separate and plays on.
    Mix_HaltChannel(-1);
    std::fill(s.channelSounds.begin(), s.channelSounds.end(), Impl::ChannelSound());
}

bool AudioEngine::isEffectPlaying(unsigned int soundId) const {
    const Impl& s = *impl_;
    if (!s.device) {
        auto found = s.silentLoops.find(soundId);
        // A paused loop counts as not playing, the same answer the device branch gives below.
        return found != s.silentLoops.end() && !found->second;
    }
    const int channel = s.channelOf(soundId);
    return channel >= 0 && !s.channelSounds[channel].paused;
}

}  // namespace rt
