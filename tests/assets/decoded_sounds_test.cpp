// The sounds as the game's audio library decodes them: every file plays, and the music loops
// without a click.
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

constexpr int kRate = 44100;

class DecodedSoundsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays nothing, no hardware
        opened_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_Init(MIX_INIT_MP3) != 0 &&
                  Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Interleaved stereo samples in -1..1, as the mixer would play them.
    static std::vector<float> decode(const std::string& name) {
        std::vector<float> samples;
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(assetPath(name).c_str()),
                                                               Mix_FreeChunk);
        if (!chunk) return samples;
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        samples.resize(chunk->alen / 2);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = pcm[i] / 32768.0f;
        return samples;
    }

    static bool opened_;
};

bool DecodedSoundsTest::opened_ = false;

TEST_F(DecodedSoundsTest, EverySoundDecodesAndIsHeard) {
    ASSERT_TRUE(opened_) << Mix_GetError();
    for (const std::string& name : kSounds) {
        const std::vector<float> samples = decode(name);
        ASSERT_FALSE(samples.empty()) << name << ": " << Mix_GetError();
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << name << " is too quiet to hear";
        EXPECT_LT(peak, 1.0f) << name << " clips";
    }
}

// At the loop point the end of the music runs into its start. Both must be quiet, and no
// sample step there may stand out against the music's own steps, or the loop clicks.
TEST_F(DecodedSoundsTest, MusicLoopsWithoutAClick) {
    ASSERT_TRUE(opened_) << Mix_GetError();
    const std::vector<float> s = decode("sound/bg.mp3");
    ASSERT_GT(s.size(), size_t(kRate) * 2 * 30) << "shorter than 30 seconds";
    double power = 0;
    for (float v : s) power += double(v) * v;
    const double rms = std::sqrt(power / s.size());
    const size_t edge = kRate / 100 * 2;  // 10 ms of stereo frames
    float endPeak = 0;
    for (size_t i = 0; i < edge; ++i) {
        endPeak = std::max({endPeak, std::fabs(s[i]), std::fabs(s[s.size() - 1 - i])});
    }
    EXPECT_LT(endPeak, rms * 0.5) << "loud at the loop point";
    for (int channel = 0; channel < 2; ++channel) {
        const float jump = std::fabs(s[channel] - s[s.size() - 2 + channel]);
        EXPECT_LT(jump, rms * 0.1) << "step across the loop point in channel " << channel;
    }
}

}  // namespace
}  // namespace assets_test
