#pragma once
// An audio engine that plays nothing and writes down every call, for tests.
// It keeps the same logical state a real engine would (current track, which
// effect ids are still sounding) and hands out ids from the same process-wide
// counter, so stale ids behave as they do on a device.
#include "engine/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// One call as it was made. id is the id passed in, or the id handed out by
// playEffect (kNoSound when nothing played); value is the volume of a setter.
struct AudioCall {
    std::string op;
    std::string name;
    int id = AudioEngine::kNoSound;
    bool loop = false;
    float value = 0.0f;

    // "playEffect sounds/a.mp3 id=3 loop", for test messages.
    std::string toString() const;
    bool operator==(const AudioCall&) const = default;
};

class RecordingAudioEngine : public AudioEngine {
public:
    // checkFiles: resolve names under the asset root like a real engine, so a
    // missing file is reported and plays nothing. Off: every name plays.
    explicit RecordingAudioEngine(bool checkFiles = true);

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool releaseData = false) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() override;

    void preloadEffect(const std::string& name) override;
    int playEffect(const std::string& name, bool loop = false) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    bool isEffectPlaying(int id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() override;

    // Inspection; none of these is recorded.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Calls with the given op, in order.
    std::vector<AudioCall> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }
    // Names of the effects that started (got an id), in order.
    std::vector<std::string> effectsPlayed() const;
    // The track last started and not stopped since; empty when none.
    const std::string& currentMusic() const { return music_; }
    bool musicPlaying() const { return !music_.empty() && !musicPaused_; }
    bool musicPaused() const { return !music_.empty() && musicPaused_; }
    bool musicLooping() const { return musicLoop_; }
    // Ids still sounding or paused, in play order.
    std::vector<int> liveEffects() const;
    bool effectPaused(int id) const;
    bool isPreloaded(const std::string& name) const;
    // A sound ending by itself (a one-shot reaching its end).
    void finishEffect(int id);

private:
    struct Live {
        std::string name;
        bool loop = false;
        bool paused = false;
    };

    bool found(const std::string& name);
    void record(std::string op, const std::string& name = "", int id = kNoSound,
                bool loop = false, float value = 0.0f);

    bool checkFiles_;
    std::vector<AudioCall> calls_;
    std::map<int, Live> live_;
    std::vector<std::string> preloaded_;
    std::string music_;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace eng
