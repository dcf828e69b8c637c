/*
 * Checks what the AudioManager singleton remembers (current track, on/off flags, effect ids,
 * preloaded paths) and which calls it lets through to the engine. The fixture installs a recording
 * engine as the shared one, so a test drives the manager and then compares its getters with the
 * recorded calls. The manager outlives each test, so it is reset before and after, both times with
 * the recorder in place.
 */
#include "core/AudioManager.h"

#include "engine/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::string kBattle = "sounds/battle.mp3";

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto rec = std::make_unique<eng::RecordingAudioEngine>(false);
        // The pointer has to be taken before the move, which leaves rec empty. The shared engine
        // then owns the recorder and rec_ only observes it, so it must not be used once TearDown
        // has replaced the engine.
        rec_ = rec.get();
        eng::AudioEngine::setShared(std::move(rec));
        audio().reset();
    }
    void TearDown() override {
        audio().reset();
        eng::AudioEngine::setShared(nullptr);
    }
    static AudioManager& audio() { return AudioManager::getInstance(); }
    size_t musicStarts() const { return rec_->callsOf("playMusic").size(); }

    eng::RecordingAudioEngine* rec_ = nullptr;
};

} // namespace

TEST_F(AudioManagerTest, TheCurrentTrackIsNotRestartedUntilItIsStopped) {
    audio().playBackgroundMusic(kBattle, true);
    audio().playBackgroundMusic(kBattle, true);
    // Two requests give one playMusic call, because the second path equals the current track and
    // is dropped.
    EXPECT_EQ(musicStarts(), 1u);
    EXPECT_EQ(rec_->currentMusic(), kBattle);
    EXPECT_TRUE(rec_->musicLooping());

    // Stopping clears the remembered path, and that is what lets the same path through again,
    // taking the count from 1 to 2.
    audio().stopBackgroundMusic(false);
    EXPECT_FALSE(audio().getBackgoundMusic());
    audio().playBackgroundMusic(kBattle, true);
    EXPECT_EQ(musicStarts(), 2u);
}

TEST_F(AudioManagerTest, MusicFlagOffPlaysNothingAndKeepsTheCurrentTrack) {
    audio().playBackgroundMusic(kBattle, true);
    audio().set_is_play_music(false);
    // A refused request must not overwrite the remembered track, so the count stays 1 and the
    // getter still gives kBattle.
    audio().playBackgroundMusic("sounds/other.mp3", true);
    EXPECT_EQ(musicStarts(), 1u);
    EXPECT_EQ(audio().getBackgoundMusic(), kBattle);
    // Turning the flag off does not stop what already plays.
    EXPECT_TRUE(rec_->musicPlaying());
}

TEST_F(AudioManagerTest, AbsentPathReplaysTheCurrentTrackOnlyWithCover) {
    // This records the path without starting anything. With no path given, the NoCover form leaves
    // the count at 0, while the plain form falls back to the recorded track and takes it to 1.
    audio().setBackgoundMusic(kBattle);
    audio().playBackgroundMusicNoCover(std::nullopt, true);
    EXPECT_EQ(musicStarts(), 0u);
    audio().playBackgroundMusic(std::nullopt, true);
    ASSERT_EQ(musicStarts(), 1u);
    EXPECT_EQ(rec_->currentMusic(), kBattle);
}

TEST_F(AudioManagerTest, VolumeZeroPausesAndForgetsTheTrackAndOneDoesNotResume) {
    audio().playBackgroundMusic(kBattle, true);
    // The volume doubles as the switch: 0 clears the play flag, pauses the engine and drops the
    // track. Volume 1 sets the flag again but leaves the music paused, so sound returns only with
    // a new play call, which counts as start number 2.
    audio().setBackgroundMusicVolume(0);
    EXPECT_FALSE(audio().is_play_music());
    audio().setBackgroundMusicVolume(1);
    EXPECT_TRUE(audio().is_play_music());
    EXPECT_TRUE(rec_->musicPaused());
    EXPECT_FALSE(audio().getBackgoundMusic());
    audio().playBackgroundMusic(kBattle, true);
    EXPECT_EQ(musicStarts(), 2u);
    EXPECT_TRUE(rec_->musicPlaying());
}

TEST_F(AudioManagerTest, EffectsFlagOffGivesNoIdAndTheLaterStopDoesNothing) {
    audio().set_play_sound_effect(false);
    const int id = audio().playEffect("sounds/heart.mp3", true);
    EXPECT_EQ(id, eng::AudioEngine::kNoSound);
    audio().stopEffect(id);
    // Neither the refused play nor the stop with kNoSound may reach the engine, so the whole call
    // list is empty, not just the effect calls.
    EXPECT_TRUE(rec_->calls().empty());

    // The effects volume drives the flag too: 0.5 turns effects back on without a call to the flag
    // setter, and 0 turns them off.
    audio().setEffectsVolume(0.5f);
    EXPECT_TRUE(audio().is_play_sound_effect());
    audio().setEffectsVolume(0);
    EXPECT_FALSE(audio().is_play_sound_effect());
}

TEST_F(AudioManagerTest, PlayedEffectsAreRecordedAndStoppedById) {
    const int id = audio().playEffect("sounds/warning.mp3", true);
    ASSERT_NE(id, eng::AudioEngine::kNoSound);
    EXPECT_TRUE(audio().isEffectPlaying("sounds/warning.mp3"));
    EXPECT_FALSE(audio().isEffectPlaying("sounds/never.mp3"));
    EXPECT_TRUE(audio().loadSoundEffects().contains(id));

    audio().stopEffect(id);
    EXPECT_FALSE(audio().loadSoundEffects().contains(id));
    EXPECT_FALSE(audio().isEffectPlaying("sounds/warning.mp3"));
}

TEST_F(AudioManagerTest, PreloadEffectSkipsPathsAlreadyPreloadedOrPlayed) {
    audio().playEffect("sounds/gun.mp3");
    audio().preloadEffect("sounds/gun.mp3");
    audio().preloadEffect("sounds/boom.mp3");
    audio().preloadEffect("sounds/boom.mp3");
    // Of the three requests one gets through: gun is known from being played, and the second boom
    // is known from the first.
    EXPECT_EQ(rec_->callsOf("preloadEffect").size(), 1u);

    // The list form keeps no books.
    audio().preload({"sounds/boom.mp3", "sounds/gun.mp3"});
    EXPECT_EQ(rec_->callsOf("preloadEffect").size(), 3u);

    // Unloading forgets the path, so the next preload reaches the engine again: 1 single call, 2
    // from the list and this one make 4.
    audio().unloadEffect("sounds/boom.mp3");
    audio().preloadEffect("sounds/boom.mp3");
    EXPECT_EQ(rec_->callsOf("preloadEffect").size(), 4u);
}
