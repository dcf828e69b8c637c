/*
 * Exercises the shared contract of the audio engines and the behaviour of each kind. The fixture
 * builds a throwaway asset root on disk and points FileUtils at it, so names given to an engine
 * resolve against known files. Rules common to the engines that check files run in a loop over
 * factories, while the others address the recording engine or the mixer directly. Tests that need
 * real playback call ensureOpen first and skip when it fails. ConsoleCapture objects collect the
 * printed lines, and many tests count those lines as part of the expected behaviour.
 */
#include "engine/AudioEngine.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/MixerAudioEngine.h"
#include "engine/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 16-bit PCM mono WAV with a quiet sine tone.
void writeWav(const fs::path& path, double seconds) {
    // For 3.0 seconds this gives 132300 frames and 264600 data bytes, at 2 bytes per mono sample.
    // The RIFF size field leaves out its own 8 leading bytes, so it is 36 + 264600 = 264636.
    const uint32_t rate = 44100;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
    // the header is only right on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: format 1 for PCM, 1 channel, sample rate, bytes per
    // second (88200), bytes per frame (2) and bits per sample (16). Their order is fixed by the
    // file format.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A step of 0.05 radians at 44100 samples a second is a tone of about 351 Hz, and the peak of
    // 2000 is far below the 16-bit limit of 32767.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
}

// Counts matching lines, not matches: a line holding the text twice adds one. The text may stand
// anywhere in the line, so a prefix before it does not matter.
int countLines(const eng::ConsoleCapture& cap, const std::string& text) {
    int n = 0;
    for (const auto& line : cap.lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// A fresh asset root with sounds/change.wav, sounds/expro1.wav (long enough
// to still be sounding while a test looks at it) and a file that is no WAV.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment; the dummy one is only
        // a default, letting the tests run on machines without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Must be read before setAssetRoot below replaces it, since TearDown puts this value back.
        previousRoot_ = eng::FileUtils::assetRoot();
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the fixtures within one process apart.
        static int serial = 0;
        root_ = fs::temp_directory_path() /
                ("vornhold-audio-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(root_ / "sounds");
        writeWav(root_ / "sounds/change.wav", 3.0);
        writeWav(root_ / "sounds/expro1.wav", 3.0);
        // The file exists, so its name resolves and only decoding can fail. That sets it apart
        // from a missing sound, which prints a different line.
        std::ofstream(root_ / "sounds/broken.wav") << "this is not a sound";
        eng::FileUtils::setAssetRoot(root_.string());
    }
    void TearDown() override {
        eng::FileUtils::setAssetRoot(previousRoot_);
        // With an error code remove_all reports failure through ec instead of throwing, so a
        // leftover folder does not fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    std::string previousRoot_;
};

// Every engine that resolves names under the asset root.
std::vector<std::pair<std::string, std::function<std::unique_ptr<eng::AudioEngine>()>>> resolvingEngines() {
    // Factories rather than finished engines, so every loop pass starts with a new engine that has
    // reported no missing names yet. The label goes into SCOPED_TRACE to tell which engine failed.
    return {
        {"recording", [] { return std::make_unique<eng::RecordingAudioEngine>(); }},
        {"mixer", [] { return std::make_unique<eng::MixerAudioEngine>(); }},
        {"mixer without device", [] { return std::make_unique<eng::MixerAudioEngine>(true); }},
    };
}

} // namespace

TEST_F(AudioEngineTest, IdsAreNeverReusedAcrossPlaysStopsAndEngines) {
    std::set<int> seen;
    // insert returns false in second when the id is already in the set, so one set shared by all
    // three engines catches a repeat between engines as well as within one.
    auto expectFresh = [&](int id) {
        EXPECT_NE(id, eng::AudioEngine::kNoSound);
        EXPECT_TRUE(seen.insert(id).second) << "id handed out twice: " << id;
    };
    eng::RecordingAudioEngine first(false);
    for (int i = 0; i < 20; ++i) {
        int id = first.playEffect("sounds/anything.mp3", i % 2 == 0);
        expectFresh(id);
        // Stopping at once gives the engine the chance to recycle the id, which is what the next
        // round would notice.
        first.stopEffect(id);
    }
    first.stopAllEffects();
    // A second engine, and a silent device, carry on the same counter.
    eng::RecordingAudioEngine second(false);
    eng::MixerAudioEngine silent(true);
    // Holds back the line the silent mixer prints when it first finds no device.
    eng::ConsoleCapture quiet;
    for (int i = 0; i < 5; ++i) {
        expectFresh(second.playEffect("sounds/anything.mp3"));
        expectFresh(silent.playEffect("sounds/change.mp3"));
    }
}

TEST_F(AudioEngineTest, StaleIdStopsNothingInTheRecordingEngine) {
    eng::RecordingAudioEngine audio;
    int a = audio.playEffect("sounds/change.mp3", true);
    audio.stopEffect(a);
    int b = audio.playEffect("sounds/expro1.wav", true);
    ASSERT_NE(a, b);
    // Both calls use the id of a sound that has ended. If ids were matched by slot rather than by
    // value, they would hit b instead.
    audio.stopEffect(a);
    audio.pauseEffect(a);
    EXPECT_TRUE(audio.isEffectPlaying(b));
    EXPECT_FALSE(audio.effectPaused(b));
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_EQ(audio.liveEffects(), std::vector<int>{b});
    // kNoSound is ignored like any stale id.
    audio.stopEffect(eng::AudioEngine::kNoSound);
    EXPECT_TRUE(audio.isEffectPlaying(b));
    EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"sounds/change.mp3", "sounds/expro1.wav"}));
}

TEST_F(AudioEngineTest, MissingSoundPrintsOneLinePerNameAndPlaysNothing) {
    for (auto& [label, make] : resolvingEngines()) {
        SCOPED_TRACE(label);
        auto audio = make();
        eng::ConsoleCapture cap;
        // The preload prints the line and the two plays after it must add none, so the count below
        // is 1 and not 3. The capture is made anew for each engine, so each has to print its own.
        audio->preloadEffect("sounds/nothere.mp3");
        EXPECT_EQ(audio->playEffect("sounds/nothere.mp3"), eng::AudioEngine::kNoSound);
        EXPECT_EQ(audio->playEffect("sounds/nothere.mp3", true), eng::AudioEngine::kNoSound);
        audio->playMusic("sounds/nomusic.mp3", true);
        EXPECT_FALSE(audio->isMusicPlaying());
        // A name that would leave the asset root is just another missing sound.
        EXPECT_EQ(audio->playEffect("../outside.wav"), eng::AudioEngine::kNoSound);
        EXPECT_EQ(countLines(cap, "sound not found: sounds/nothere.mp3"), 1);
        EXPECT_EQ(countLines(cap, "sound not found: sounds/nomusic.mp3"), 1);
        EXPECT_EQ(countLines(cap, "sound not found: ../outside.wav"), 1);
        // The same stem in .wav resolves: found, no line.
        EXPECT_NE(audio->playEffect("sounds/change.mp3"), eng::AudioEngine::kNoSound);
        EXPECT_FALSE(cap.contains("sounds/change.mp3"));
    }
}

TEST_F(AudioEngineTest, RecordingEngineWithoutFileChecksPlaysAnyName) {
    // With false the engine skips the file lookup: the name that fails in the test above gets a
    // real id here and prints nothing.
    eng::RecordingAudioEngine audio(false);
    eng::ConsoleCapture cap;
    EXPECT_NE(audio.playEffect("sounds/nothere.mp3"), eng::AudioEngine::kNoSound);
    audio.playMusic("sounds/battle.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "sounds/battle.mp3");
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(AudioEngineTest, RecordingEngineFollowsTheMusicTrack) {
    eng::RecordingAudioEngine audio;
    audio.playMusic("sounds/change.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "sounds/change.mp3");
    EXPECT_TRUE(audio.musicLooping());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.musicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    {
        // A missing track leaves the current one alone.
        eng::ConsoleCapture quiet;
        // The capture swallows the line about the missing track.
        audio.playMusic("sounds/nomusic.mp3", false);
    }
    EXPECT_EQ(audio.currentMusic(), "sounds/change.mp3");
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic(true);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.musicPlaying());
    // Pausing with no track does not invent one.
    audio.pauseMusic();
    EXPECT_FALSE(audio.musicPaused());

    std::vector<std::string> log;
    for (const auto& c : audio.callsOf("playMusic")) log.push_back(c.toString());
    // The failed playMusic call is logged too: the log holds what was asked for, not what
    // succeeded. A true flag is written as "loop" and a false one adds nothing, which is why
    // stopMusic(true) also reads "stopMusic loop" below.
    EXPECT_EQ(log, (std::vector<std::string>{"playMusic sounds/change.mp3 loop", "playMusic sounds/nomusic.mp3"}));
    EXPECT_EQ(audio.callsOf("stopMusic").at(0).toString(), "stopMusic loop");
}

TEST_F(AudioEngineTest, RecordingEngineEndsEffectsByStopUnloadAndFinish) {
    eng::RecordingAudioEngine audio;
    audio.preloadEffect("sounds/change.mp3");
    audio.preloadEffect("sounds/change.mp3");
    EXPECT_TRUE(audio.isPreloaded("sounds/change.mp3"));
    // Both preloads are logged, yet the single unload further down is enough to clear the
    // preloaded state, so preloads are not counted in pairs.
    EXPECT_EQ(audio.callsOf("preloadEffect").size(), 2u);

    int c1 = audio.playEffect("sounds/change.mp3");
    int c2 = audio.playEffect("sounds/change.mp3", true);
    int e1 = audio.playEffect("sounds/expro1.wav");
    // Unloading goes by file: it ends both sounds of change.mp3, looping or not, and leaves the
    // one from expro1.wav alone.
    audio.unloadEffect("sounds/change.mp3");
    EXPECT_FALSE(audio.isEffectPlaying(c1));
    EXPECT_FALSE(audio.isEffectPlaying(c2));
    EXPECT_TRUE(audio.isEffectPlaying(e1));
    EXPECT_FALSE(audio.isPreloaded("sounds/change.mp3"));

    audio.finishEffect(e1);
    EXPECT_FALSE(audio.isEffectPlaying(e1));
    int e2 = audio.playEffect("sounds/expro1.wav");
    audio.pauseEffect(e2);
    EXPECT_TRUE(audio.effectPaused(e2));
    // Paused and playing are not opposites for effects: a paused effect still counts as playing
    // until it ends. Music differs, as isMusicPlaying turns false on pause.
    EXPECT_TRUE(audio.isEffectPlaying(e2));
    audio.resumeEffect(e2);
    EXPECT_FALSE(audio.effectPaused(e2));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.liveEffects().empty());
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    struct Case { float in, out; };
    // NAN needs its own case because every comparison with it is false, so a plain clamp can let
    // it through. It has to come out as 0.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {NAN, 0.0f}};
    for (auto& [label, make] : resolvingEngines()) {
        SCOPED_TRACE(label);
        eng::ConsoleCapture quiet;
        auto audio = make();
        for (const auto& c : cases) {
            audio->setMusicVolume(c.in);
            audio->setEffectsVolume(c.in);
            EXPECT_FLOAT_EQ(audio->getMusicVolume(), c.out) << c.in;
            EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.out) << c.in;
        }
    }
}

TEST_F(AudioEngineTest, MixerPlaysEffectsAndKeepsStaleIdsFromOtherSounds) {
    eng::ConsoleCapture cap;
    eng::MixerAudioEngine audio;
    // The skip message reads the first captured line, so it relies on a failed ensureOpen having
    // printed one.
    if (!audio.ensureOpen()) GTEST_SKIP() << "no audio device: " << cap.lines().at(0);

    audio.preloadEffect("sounds/change.mp3");
    // Looping keeps the sound from ending by itself, so a false from isEffectPlaying later can
    // only come from the stop.
    int a = audio.playEffect("sounds/change.mp3", true);
    ASSERT_NE(a, eng::AudioEngine::kNoSound);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    // A paused sound is still alive.
    audio.pauseEffect(a);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    audio.resumeEffect(a);
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));

    // B most likely takes A's channel; A's id must not reach it.
    int b = audio.playEffect("sounds/expro1.wav", true);
    ASSERT_NE(b, eng::AudioEngine::kNoSound);
    audio.stopEffect(a);
    audio.pauseEffect(a);
    EXPECT_TRUE(audio.isEffectPlaying(b));

    // Unloading a file ends its sounds only.
    int c = audio.playEffect("sounds/change.mp3", true);
    audio.unloadEffect("sounds/change.mp3");
    EXPECT_FALSE(audio.isEffectPlaying(c));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    // And it can be played again afterwards.
    int d = audio.playEffect("sounds/change.mp3");
    EXPECT_TRUE(audio.isEffectPlaying(d));

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_FALSE(audio.isEffectPlaying(d));
    EXPECT_FALSE(cap.contains("sound not found"));
}

TEST_F(AudioEngineTest, MixerGrowsChannelsForManySoundsAtOnce) {
    eng::ConsoleCapture cap;
    eng::MixerAudioEngine audio;
    if (!audio.ensureOpen()) GTEST_SKIP() << "no audio device";
    std::vector<int> ids;
    // The sounds loop, so all 40 are alive together when the ids are checked; a sound that took
    // over another's channel would show up as a dead id.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("sounds/expro1.wav", true));
    for (int id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    EXPECT_FALSE(cap.contains("no free sound channel"));
}

TEST_F(AudioEngineTest, MixerPlaysPausesRewindsAndStopsMusic) {
    eng::ConsoleCapture cap;
    eng::MixerAudioEngine audio;
    if (!audio.ensureOpen()) GTEST_SKIP() << "no audio device";
    // Track calls with no track are harmless.
    audio.pauseMusic();
    audio.resumeMusic();
    audio.rewindMusic();
    audio.stopMusic();

    audio.playMusic("sounds/change.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Rewinding keeps the state it finds: a paused track stays paused, a playing one goes on
    // playing, and after stopMusic it starts nothing.
    audio.rewindMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.rewindMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.rewindMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Switching tracks, then releasing, then playing again reloads the file.
    audio.playMusic("sounds/expro1.wav", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(true);
    audio.playMusic("sounds/expro1.wav", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(cap.lines().empty()) << cap.lines().at(0);
}

TEST_F(AudioEngineTest, MixerReportsAnUndecodableFileOnce) {
    eng::ConsoleCapture cap;
    eng::MixerAudioEngine audio;
    if (!audio.ensureOpen()) GTEST_SKIP() << "no audio device";
    // The first failure is remembered by the engine, so the two plays that follow return kNoSound
    // without printing again.
    audio.preloadEffect("sounds/broken.wav");
    EXPECT_EQ(audio.playEffect("sounds/broken.wav"), eng::AudioEngine::kNoSound);
    EXPECT_EQ(audio.playEffect("sounds/broken.wav"), eng::AudioEngine::kNoSound);
    EXPECT_EQ(countLines(cap, "sound could not be loaded: sounds/broken.wav"), 1);
    // Music reports its own failure, so the earlier effect line for the same file does not
    // suppress this one.
    audio.playMusic("sounds/broken.wav", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(countLines(cap, "music could not be loaded: sounds/broken.wav"), 1);
}

TEST_F(AudioEngineTest, MixerWithoutDeviceIsSilentButConsistent) {
    eng::ConsoleCapture cap;
    eng::MixerAudioEngine audio(true);
    EXPECT_FALSE(audio.isSilent()) << "the device is only tried on first use";
    EXPECT_FALSE(audio.ensureOpen());
    EXPECT_TRUE(audio.isSilent());

    audio.preloadEffect("sounds/change.mp3");
    int a = audio.playEffect("sounds/change.mp3", true);
    int b = audio.playEffect("sounds/change.mp3", true);
    // Without a device a play still hands out distinct real ids, so callers need no special case,
    // but nothing counts as playing.
    EXPECT_NE(a, eng::AudioEngine::kNoSound);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    audio.pauseEffect(a);
    audio.resumeEffect(a);
    audio.stopEffect(a);
    audio.stopAllEffects();
    audio.unloadEffect("sounds/change.mp3");
    audio.playMusic("sounds/expro1.wav", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    audio.rewindMusic();
    audio.stopMusic(true);
    audio.setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.25f);
    EXPECT_TRUE(audio.ensureOpen() == false);

    // Two ensureOpen calls and all the plays between them share one line; the second check shows
    // that nothing else was printed either.
    EXPECT_EQ(countLines(cap, "no audio device"), 1);
    EXPECT_EQ(cap.lines().size(), 1u) << cap.lines().back();
}

TEST_F(AudioEngineTest, MixerNeverOpenedShutsDownQuietly) {
    eng::ConsoleCapture cap;
    { eng::MixerAudioEngine audio; }
    { eng::MixerAudioEngine audio(true); }
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(AudioEngineTest, SharedSlotHoldsTheSetEngineAndFallsBackToTheMixer) {
    auto recording = std::make_unique<eng::RecordingAudioEngine>(false);
    // The raw pointer is taken before the move, which leaves recording empty. It stays valid only
    // while the shared slot owns the engine, so it is not used after setShared(nullptr).
    auto* raw = recording.get();
    eng::AudioEngine::setShared(std::move(recording));
    EXPECT_EQ(&eng::AudioEngine::shared(), raw);
    eng::AudioEngine::shared().playEffect("sounds/button.mp3");
    EXPECT_EQ(raw->effectsPlayed(), std::vector<std::string>{"sounds/button.mp3"});

    eng::AudioEngine::setShared(nullptr);
    eng::ConsoleCapture cap;
    auto& fallback = eng::AudioEngine::shared();
    EXPECT_NE(dynamic_cast<eng::MixerAudioEngine*>(&fallback), nullptr);
    // The fallback is kept once made: a second call returns the same object instead of building
    // another mixer.
    EXPECT_EQ(&eng::AudioEngine::shared(), &fallback);
    // Made lazily and not opened until used.
    EXPECT_FALSE(dynamic_cast<eng::MixerAudioEngine&>(fallback).isSilent());
    // Empties the slot again so that no later test meets this engine.
    eng::AudioEngine::setShared(nullptr);
    EXPECT_TRUE(cap.lines().empty());
}
