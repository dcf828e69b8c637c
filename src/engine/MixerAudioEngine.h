#pragma once
// The audio engine on SDL2_mixer. The device opens on the first call that
// needs it (44100 Hz, stereo). When it cannot open, one console line says so
// and the engine stays silent for the rest of its life: effects that resolve
// still get fresh ids (which never report playing), missing ones still get
// kNoSound and their line, volumes are still kept.
//
// Mixer channels belong to the process, so which id sounds on which channel
// is kept process-wide: a stale id is recognised even when another engine
// reused its channel. Effects are cached per resolved file until unloaded.
#include "engine/AudioEngine.h"

#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class MixerAudioEngine : public AudioEngine {
public:
    // simulateNoDevice: behave as if the device failed to open (tests).
    explicit MixerAudioEngine(bool simulateNoDevice = false);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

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

    // Opens the device if not yet tried; true when sound can play.
    bool ensureOpen();
    // True once opening was tried and failed (or was simulated to fail).
    bool isSilent() const { return state_ == State::Silent; }

private:
    enum class State { Unopened, Open, Silent };

    // The chunk of a resolved file, loading it on first use; null when the
    // file cannot be decoded (reported once).
    Mix_Chunk* chunkFor(const std::string& path, const std::string& name);
    // The channel id is sounding on, or -1 when it has ended or is stale.
    int channelOf(int id) const;
    void freeMusic();

    bool simulateNoDevice_;
    State state_ = State::Unopened;
    bool ownsSdlAudio_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace eng
