// The sounds: each file is what its name says (WAV or MP3), and each lasts as its moment needs.
#include <regex>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

// Seconds of a 16-bit PCM WAV file; negative when the bytes are no such file.
double wavSeconds(const std::string& b) {
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    auto le16 = [&](size_t at) { return int(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); };
    auto le32 = [&](size_t at) { return uint32_t(le16(at)) | (uint32_t(le16(at + 2)) << 16); };
    int channels = 0, rate = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t length = le32(at + 4);
        if (id == "fmt " && length >= 16) {
            if (le16(at + 8) != 1) return -1;  // PCM only
            channels = le16(at + 10);
            rate = int(le32(at + 12));
            bits = le16(at + 22);
        } else if (id == "data") {
            if (channels == 0 || rate == 0 || bits != 16 || at + 8 + length > b.size()) return -1;
            return double(length) / (channels * 2) / rate;
        }
        at += 8 + length + (length & 1);
    }
    return -1;
}

// Seconds of an MPEG-1 Layer III file, walking every frame header; negative when a frame is
// broken or the bytes are no MP3.
double mp3Seconds(const std::string& b) {
    static const int kBitrates[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                    112, 128, 160, 192, 224, 256, 320};
    static const int kRates[] = {44100, 48000, 32000};
    size_t at = 0;
    if (b.size() > 10 && b.compare(0, 3, "ID3") == 0) {
        at = 10 + ((size_t(b[6] & 0x7F) << 21) | (size_t(b[7] & 0x7F) << 14) |
                   (size_t(b[8] & 0x7F) << 7) | size_t(b[9] & 0x7F));
    }
    int frames = 0, rate = 0;
    while (at + 4 <= b.size()) {
        const auto h1 = uint8_t(b[at + 1]), h2 = uint8_t(b[at + 2]);
        if (uint8_t(b[at]) != 0xFF || (h1 & 0xFE) != 0xFA) break;  // MPEG-1, Layer III
        const int bitrateIndex = h2 >> 4, rateIndex = (h2 >> 2) & 3;
        if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return -1;
        rate = kRates[rateIndex];
        at += size_t(144 * kBitrates[bitrateIndex] * 1000 / rate + ((h2 >> 1) & 1));
        ++frames;
    }
    const bool onlyTagLeft =
        at == b.size() || (b.size() - at == 128 && b.compare(at, 3, "TAG") == 0);
    if (frames == 0 || !onlyTagLeft) return -1;
    return frames * 1152.0 / rate;
}

double soundSeconds(const std::string& name) {
    const std::string bytes = readFile(assetPath(name));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) return wavSeconds(bytes);
    return mp3Seconds(bytes);
}

TEST(SoundsTest, EveryFileIsWhatItsNameSays) {
    std::set<std::string> names(kSounds.begin(), kSounds.end());
    for (const std::string& name :
         matchesInSources(std::regex("\"(sound/[A-Za-z0-9_]+\\.(?:wav|mp3))\""))) {
        names.insert(name);
    }
    for (const std::string& name : names) {
        EXPECT_GT(soundSeconds(name), 0.0) << name << " is missing or not a valid file of its kind";
    }
}

TEST(SoundsTest, LengthsSuitTheirMoments) {
    struct Case {
        const char* name;
        double atLeast, atMost;
    };
    const Case cases[] = {
        {"sound/bg.mp3", 30.0, 120.0},  // a loop long enough not to tire
        {"sound/button.wav", 0.03, 0.4},   {"sound/select.wav", 0.03, 0.6},
        {"sound/go.wav", 0.05, 0.8},  // the move sound: a click, shorter than the slide
        {"sound/chi.mp3", 0.2, 1.6},       {"sound/illegal.mp3", 0.1, 1.0},
        {"sound/undo.mp3", 0.1, 1.5},      {"sound/tishi.mp3", 0.2, 2.5},
        {"sound/jiangjun.mp3", 0.3, 3.0},  // over before the banner's 1.3 s plus a breath
        {"sound/juesha.mp3", 0.5, 5.0},    // over within the 2 s ending delay and the panel
        {"sound/game_win.mp3", 0.5, 5.0},  {"sound/game_loss.mp3", 0.5, 5.0},
        {"sound/game_draw.mp3", 0.5, 5.0},
    };
    for (const Case& c : cases) {
        const double seconds = soundSeconds(c.name);
        EXPECT_GE(seconds, c.atLeast) << c.name;
        EXPECT_LE(seconds, c.atMost) << c.name;
    }
}

TEST(SoundsTest, ReadersRejectWhatTheyCannotPlay) {
    EXPECT_LT(wavSeconds(""), 0);
    EXPECT_LT(wavSeconds(readFile(assetPath("sound/chi.mp3"))), 0);
    EXPECT_LT(mp3Seconds(readFile(assetPath("sound/go.wav"))), 0);
    std::string cut = readFile(assetPath("sound/chi.mp3"));
    cut.resize(cut.size() - 7);
    EXPECT_LT(mp3Seconds(cut), 0) << "a truncated last frame must be noticed";
}

}  // namespace
}  // namespace assets_test
