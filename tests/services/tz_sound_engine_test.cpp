// The sound engine: the persisted switches, the music memory and the looping effects, over the
// runtime's audio engine without a device (looping sounds play until stopped, others end at once).
#include "services/tz_sound_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/audio/audio_engine.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "tests/services/scratch_folders.h"
#include "tests/singletons.h"

namespace {

// Drives the sound engine and observes it through its getters, the key-value store that holds its
// switches, and the runtime's audio engine. Without a device a one-shot sound ends at once and a
// looping one plays on, so the tests use looping sounds to see whether something was started,
// paused or resumed. Engine and store each hold the switch values, and many tests make the two
// differ on purpose to show when one is copied to the other. The fixture resets the shared
// instances so that no switch or sound reaches the next test.
class TzSoundEngineTest : public ::testing::Test {
  protected:
    TzSoundEngineTest() : folders("tz_sound_engine_test") {
        setenv("SDL_AUDIODRIVER", "none", 1);  // no device: deterministic and silent
        rt::setLogHandler([](const std::string&) {});
        for (const char* name : {"sound/bg.mp3", "sound/other.mp3", "sound/loop.wav",
                                 "sound/loop2.wav", "sound/button.wav"}) {
            // The files are empty: they only have to exist, because a missing one gives an invalid
            // sound id.
            folders.writeAsset(name, "");
        }
        // Discards an audio engine left from before, so that the next one is created under the
        // driver setting above.
        rt::AudioEngine::destroyInstance();
    }
    ~TzSoundEngineTest() override {
        // The services go before the audio engine they play through.
        singletons::resetServices();
        rt::AudioEngine::destroyInstance();
        rt::setLogHandler(nullptr);
    }

    // The first call creates the engine, which then reads its switches, so a test that wants other
    // starting values must store them before it.
    TzSoundEngine& sound() { return *TzSoundEngine::getInstance(); }
    rt::AudioEngine& audio() { return *rt::AudioEngine::getInstance(); }
    // Fetched anew on each call, because a reference kept across releaseInstance() would dangle.
    rt::KeyValueStore& store() { return rt::KeyValueStore::getInstance(); }
    bool musicPlays() { return audio().isBackgroundMusicPlaying(); }
    // A missing key reads as true here, so tests that must tell "on" from "not written" use
    // hasKey().
    bool stored(const char* key) { return store().getBoolForKey(key, true); }

    ScratchFolders folders;
};

TEST_F(TzSoundEngineTest, FreshInstallHasEverySwitchOn) {
    EXPECT_TRUE(sound().isSoundEnable());
    EXPECT_TRUE(sound().isBGMEnable());
    EXPECT_TRUE(sound().isEffectEnable());
    // The switches are on by default; reading them writes nothing into the store.
    EXPECT_FALSE(store().hasKey(data_IsSoundEnable));
}

TEST_F(TzSoundEngineTest, SwitchesStartFromTheStoreUnderTheirKeys) {
    // The keys are pinned as literals because a changed key would no longer find the switches
    // already saved under it.
    EXPECT_STREQ(data_IsSoundEnable, "dalfkalkdga1dlenable");
    EXPECT_STREQ(data_IsBGMEnable, "datdajfkladhbe2kjahgyuenable");
    EXPECT_STREQ(data_IsEffectEnable, "datebfakkedh3dgeldenable");
    store().setBoolForKey(data_IsSoundEnable, false);
    store().setBoolForKey(data_IsEffectEnable, false);
    EXPECT_FALSE(sound().isSoundEnable());
    EXPECT_TRUE(sound().isBGMEnable());
    EXPECT_FALSE(sound().isEffectEnable());
    store().setBoolForKey(data_IsSoundEnable, true);
    // The engine works on its own copy, so a value changed in the store counts only after it is
    // read again.
    sound().readData();
    EXPECT_TRUE(sound().isSoundEnable());
}

// A switch that holds text (a store written by hand or damaged) reads as on, and the log
// says what was there.
TEST_F(TzSoundEngineTest, ASwitchHoldingNoNumberIsOnAndLogged) {
    std::vector<std::string> lines;
    rt::setLogHandler([&lines](const std::string& line) {
        if (line.find(" switch is ") != std::string::npos) lines.push_back(line);
    });
    store().setStringForKey(data_IsSoundEnable, "off");
    store().setBoolForKey(data_IsBGMEnable, false);
    store().setStringForKey(data_IsEffectEnable, "");
    // This call creates the engine, so the values and the log handler above had to be in place
    // before it.
    EXPECT_TRUE(sound().isSoundEnable());
    EXPECT_FALSE(sound().isBGMEnable());
    EXPECT_TRUE(sound().isEffectEnable());
    // Two lines for three switches: the stored false is a valid value and is not reported.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sound switch is the text \"off\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("effects switch is the text \"\""), std::string::npos) << lines[1];
}

TEST_F(TzSoundEngineTest, SoundAndMusicSwitchesWriteTheStoreOnlyWhenTheyChange) {
    // Creates the engine while the store is empty, so it holds all switches on and does not see
    // the values planted next.
    sound();
    // Values behind the engine's back show whether it writes.
    store().setBoolForKey(data_IsSoundEnable, false);
    store().setBoolForKey(data_IsBGMEnable, false);
    // Both values equal what the engine already holds, so nothing is written and the planted false
    // values stay.
    sound().setSoundEnable(true);
    sound().setBGMEnable(true);
    EXPECT_FALSE(stored(data_IsSoundEnable));
    EXPECT_FALSE(stored(data_IsBGMEnable));

    sound().setSoundEnable(false);  // writes all three
    EXPECT_FALSE(stored(data_IsSoundEnable));
    // The planted false is gone: the engine wrote its own music switch, which is still on.
    EXPECT_TRUE(stored(data_IsBGMEnable));
    EXPECT_TRUE(store().hasKey(data_IsEffectEnable));

    // Planted again, to show that a change of the music switch also writes the sound switch, which
    // the engine holds as off.
    store().setBoolForKey(data_IsSoundEnable, true);
    sound().setBGMEnable(false);
    EXPECT_FALSE(stored(data_IsSoundEnable));
    EXPECT_FALSE(stored(data_IsBGMEnable));

    // The flush made them durable: a reopened store still has them.
    rt::KeyValueStore::releaseInstance();
    EXPECT_FALSE(stored(data_IsSoundEnable));
    EXPECT_FALSE(stored(data_IsBGMEnable));
}

TEST_F(TzSoundEngineTest, EffectSwitchIsWrittenOnlyBySaveData) {
    // Unlike the other two setters, this one changes the engine alone; a caller who wants the
    // choice kept has to call saveData().
    sound().setEffectEnable(false);
    EXPECT_FALSE(sound().isEffectEnable());
    EXPECT_FALSE(store().hasKey(data_IsEffectEnable));
    sound().saveData();
    EXPECT_FALSE(stored(data_IsEffectEnable));
    EXPECT_TRUE(stored(data_IsSoundEnable));
}

TEST_F(TzSoundEngineTest, SameMusicWhilePlayingIsNotRestartedNorItsLoopFlagChanged) {
    sound().playBgm("sound/bg.mp3", true);
    ASSERT_TRUE(musicPlays());
    sound().playBgm("sound/bg.mp3", false);  // ignored: the remembered flag stays "loop"
    EXPECT_TRUE(musicPlays());
    // Switching the sound off and on makes the engine start the track from its remembered flag,
    // which cannot be seen directly.
    sound().setSoundEnable(false);
    EXPECT_FALSE(musicPlays());
    sound().setSoundEnable(true);
    EXPECT_TRUE(musicPlays());  // restarted looping; a one-shot track would have ended at once
}

TEST_F(TzSoundEngineTest, MusicRequestedWhileSoundIsOffStartsWhenSoundComesBack) {
    sound().setSoundEnable(false);
    // Nothing is heard yet, but the name and the loop flag are remembered for the moment the sound
    // returns.
    sound().playBgm("sound/bg.mp3", true);
    EXPECT_FALSE(musicPlays());
    sound().setSoundEnable(true);
    EXPECT_TRUE(musicPlays());
}

TEST_F(TzSoundEngineTest, MusicSwitchBackOnRestartsTheRememberedMusicAfterStop) {
    sound().playBgm("sound/bg.mp3", true);
    // Ends the playback but keeps the track remembered, unlike playBgm with an empty name.
    sound().stopBgm();
    EXPECT_FALSE(musicPlays());
    sound().setBGMEnable(false);
    sound().setBGMEnable(true);
    EXPECT_TRUE(musicPlays());

    // With the master switch off the music switch alone does not make it heard.
    sound().setSoundEnable(false);
    sound().setBGMEnable(false);
    sound().setBGMEnable(true);
    EXPECT_FALSE(musicPlays());
}

TEST_F(TzSoundEngineTest, OtherMusicReplacesTheCurrentAndEmptyNameForgetsIt) {
    sound().playBgm("sound/bg.mp3", true);
    sound().playBgm("sound/other.mp3", false);  // a one-shot track ends at once without device
    EXPECT_FALSE(musicPlays());
    // The other track is the remembered one by now, so this counts as new music and starts.
    sound().playBgm("sound/bg.mp3", true);
    EXPECT_TRUE(musicPlays());
    sound().playBgm("", true);
    EXPECT_FALSE(musicPlays());
    sound().setSoundEnable(false);
    sound().setSoundEnable(true);
    EXPECT_FALSE(musicPlays());  // nothing remembered to resume
}

TEST_F(TzSoundEngineTest, LoopEffectsPauseWithSoundAndResumeEvenIfTheEffectSwitchIsOff) {
    sound().playLoopEffect("sound/loop.wav");
    sound().playLoopEffect("sound/loop2.wav");
    sound().playLoopEffect("sound/loop.wav");  // already looping: unchanged
    ASSERT_EQ(sound().getLoopEffects().size(), 2u);
    // Pausing and resuming keep the ids, so these two stay valid for the checks below.
    unsigned int loop = sound().getLoopEffects().at("sound/loop.wav");
    unsigned int loop2 = sound().getLoopEffects().at("sound/loop2.wav");
    EXPECT_TRUE(audio().isEffectPlaying(loop));

    sound().setSoundEnable(false);
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    EXPECT_FALSE(audio().isEffectPlaying(loop2));
    // Set while the loops are already paused; the sound switch then resumes them without asking
    // for this one.
    sound().setEffectEnable(false);
    sound().setSoundEnable(true);
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    EXPECT_TRUE(audio().isEffectPlaying(loop2));

    sound().setEffectEnable(false);  // pauses again, even without a change of value
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    sound().setEffectEnable(true);
    EXPECT_TRUE(audio().isEffectPlaying(loop));
}

TEST_F(TzSoundEngineTest, StoppingALoopEffectEndsItWhateverTheSwitches) {
    sound().playLoopEffect("sound/loop.wav");
    unsigned int loop = sound().getLoopEffects().at("sound/loop.wav");
    sound().setSoundEnable(false);
    // The loop is paused at this point. Stopping also takes it out of the map, so switching the
    // sound on finds nothing to resume.
    sound().stopLoopEffect("sound/loop.wav");
    // A name that was not looping is ignored.
    sound().stopLoopEffect("sound/never.wav");
    EXPECT_TRUE(sound().getLoopEffects().empty());
    sound().setSoundEnable(true);
    EXPECT_FALSE(audio().isEffectPlaying(loop));
}

TEST_F(TzSoundEngineTest, EffectsNeedBothSwitchesAndAName) {
    struct Case {
        bool soundOn;
        bool effectOn;
        const char* name;
        bool starts;
    };
    const Case cases[] = {
        {true, true, "sound/loop.wav", true},
        {false, true, "sound/loop.wav", false},
        {true, false, "sound/loop.wav", false},
        {true, true, "", false},
    };
    for (const Case& c : cases) {
        // A new engine reads the switches stored for this case and starts with an empty loop map,
        // so the count belongs to this case alone.
        TzSoundEngine::releaseInstance();
        store().setBoolForKey(data_IsSoundEnable, c.soundOn);
        store().setBoolForKey(data_IsEffectEnable, c.effectOn);
        sound().playLoopEffect(c.name);
        // Unlike music, a refused loop is not remembered: the map stays empty.
        EXPECT_EQ(sound().getLoopEffects().size(), c.starts ? 1u : 0u)
            << c.soundOn << c.effectOn << c.name;
        sound().playEffect(c.name);  // one-shot: nothing to observe but no crash
    }
}

TEST_F(TzSoundEngineTest, MissingLoopFileIsStillRecorded) {
    sound().playLoopEffect("sound/missing.wav");
    ASSERT_EQ(sound().getLoopEffects().count("sound/missing.wav"), 1u);
    // The entry exists although nothing plays, so code that takes ids from the map must expect the
    // invalid one.
    EXPECT_EQ(sound().getLoopEffects().at("sound/missing.wav"), rt::AudioEngine::kInvalidSoundId);
    sound().playLoopEffect("sound/missing.wav");
    EXPECT_EQ(sound().getLoopEffects().size(), 1u);
}

TEST_F(TzSoundEngineTest, VolumeGoesToTheMusicChannel) {
    sound().setBgmVolume(0.25f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
}

}  // namespace
