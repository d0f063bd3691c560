// The audio service with a (dummy) device and without one: music and effect state, ids, logging.
#include "runtime/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/base/log.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string writeWav(const std::string& name, double seconds) {
    // The file stays on disk until the caller removes it.
    const std::string path = scratchPath(name);
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> samples(frames);
    // The sign flips every 50 samples, so a period is 100 samples: 22050 / 100 = 220.5 Hz,
    // starting at -2000.
    for (std::uint32_t i = 0; i < frames; ++i) samples[i] = (i / 50) % 2 ? 2000 : -2000;
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Bytes go out in host order, which matches WAV's little-endian fields on a little-endian
    // machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Half a second is 11025 frames or 22050 bytes, so 22086 is
    // written.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: one channel of 2-byte samples gives 44100. The next two fields are the
    // bytes per frame and the bits per sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return path;
}

// Opens the engine on the given SDL audio driver and collects what it logs.
class AudioEngineTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // Installed before the engine is created, so that a message logged while the device opens
        // is collected too.
        setLogHandler([this](const std::string& line) { logged_.push_back(line); });
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        // An engine left by an earlier test would keep the driver it was opened with; destroying
        // it makes getInstance() open one under the variable just set.
        AudioEngine::destroyInstance();
        audio_ = AudioEngine::getInstance();
        loop_ = writeWav("audio_loop.wav", 0.5);
    }
    void TearDown() override {
        // The engine goes first, while its music file and the log handler still exist. The handler
        // captures this fixture, so it must be cleared before the fixture dies.
        AudioEngine::destroyInstance();
        std::remove(loop_.c_str());
        setLogHandler(nullptr);
    }
    bool expectDevice() const { return std::string(GetParam()) == "dummy"; }

    AudioEngine* audio_ = nullptr;
    std::string loop_;
    std::vector<std::string> logged_;
};

TEST_P(AudioEngineTest, OpensTheDeviceOrSaysOnceThatSoundIsOff) {
    EXPECT_EQ(audio_->hasDevice(), expectDevice());
    if (!expectDevice()) {
        // Exactly one line: a second message, or one about anything else during set-up, fails the
        // test.
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find("no audio device"), std::string::npos) << logged_[0];
    }
}

TEST_P(AudioEngineTest, MusicFollowsPlayPauseResumeStop) {
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Looped music has no end of its own, so the same play state is expected with and without a
    // device.
    audio_->playBackgroundMusic(loop_, true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic(loop_, true);  // the kept file plays again
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineTest, MissingMusicDoesNotPlayAndStopsThePrevious) {
    audio_->playBackgroundMusic(loop_, true);
    // The looped music would still be playing here if a failed start left the previous one alone.
    audio_->playBackgroundMusic("sound/no_such_music.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineTest, MusicVolumeIsClamped) {
    // One value inside the range 0 to 1 is kept as it is; one below and one above land on the
    // nearest end.
    for (auto [set, expected] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        audio_->setBackgroundMusicVolume(set);
        EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), expected) << set;
    }
}

TEST_P(AudioEngineTest, LoopingEffectIsControlledByItsId) {
    const unsigned int id = audio_->playEffect(loop_, true, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(id, AudioEngine::kInvalidSoundId);
    EXPECT_TRUE(audio_->isEffectPlaying(id));
    audio_->pauseEffect(id);
    EXPECT_FALSE(audio_->isEffectPlaying(id));
    audio_->resumeEffect(id);
    EXPECT_TRUE(audio_->isEffectPlaying(id));
    audio_->stopEffect(id);
    EXPECT_FALSE(audio_->isEffectPlaying(id));
    audio_->resumeEffect(id);  // a stopped id stays stopped
    EXPECT_FALSE(audio_->isEffectPlaying(id));
}

TEST_P(AudioEngineTest, EffectsGetDistinctIdsAndStopAlone) {
    const unsigned int first = audio_->playEffect(loop_, true, 1.0f, -1.0f, 0.5f);
    // Both effects come from the same file, so an id must stand for one playing sound and not for
    // its path.
    const unsigned int second = audio_->playEffect(loop_, true, 1.5f, 1.0f, 1.0f);
    ASSERT_NE(first, AudioEngine::kInvalidSoundId);
    ASSERT_NE(second, AudioEngine::kInvalidSoundId);
    EXPECT_NE(first, second);
    audio_->stopEffect(first);
    EXPECT_FALSE(audio_->isEffectPlaying(first));
    EXPECT_TRUE(audio_->isEffectPlaying(second));
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(second));
}

TEST_P(AudioEngineTest, MissingEffectGivesNoIdAndUnknownIdsAreIgnored) {
    EXPECT_EQ(audio_->playEffect("sound/no_such_effect.wav", false, 1.0f, 0.0f, 1.0f),
              AudioEngine::kInvalidSoundId);
    // The engine is new for this test and its one playEffect call failed, so 12345 belongs to no
    // sound.
    for (unsigned int id : {AudioEngine::kInvalidSoundId, 12345u}) {
        audio_->pauseEffect(id);
        audio_->resumeEffect(id);
        audio_->stopEffect(id);
        EXPECT_FALSE(audio_->isEffectPlaying(id));
    }
}

// Runs each TEST_P above twice, with the driver name as GetParam(); only "dummy" is expected to
// give a device.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioEngineTest, testing::Values("dummy", "none"));

// The counterpart of the looping cases: with no device, a sound played once still gets a valid id
// but already counts as finished, so a caller waiting for its end is not held up. It stands
// outside the fixture because it applies to the "none" driver alone, and so does its own set-up
// and clean-up.
TEST(AudioEngineSilentTest, SoundsThatWouldEndByThemselvesEndAtOnce) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    setLogHandler([](const std::string&) {});
    AudioEngine::destroyInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    const std::string once = writeWav("audio_once.wav", 0.1);
    const unsigned int id = audio->playEffect(once, false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(id, AudioEngine::kInvalidSoundId);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    audio->playBackgroundMusic(once, false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    AudioEngine::destroyInstance();
    std::remove(once.c_str());
    setLogHandler(nullptr);
}

}  // namespace
}  // namespace rt
