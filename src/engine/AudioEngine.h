#pragma once
// The platform's audio engine: one background music track and any number of
// sound effects. Main thread only.
//
// - Sounds are named like "sounds/change.mp3"; a name resolves under the asset
//   root to the file itself, else the same stem with ".ogg", ".wav" or ".mp3".
//   A name that resolves to nothing prints "sound not found: NAME" once per
//   name and engine; nothing plays.
// - playEffect returns an effect id > 0. Ids come from one process-wide
//   counter and are never handed out twice, so an id kept after its sound has
//   ended (a stale id) can never stop, pause or resume another sound.
//   kNoSound (0) means nothing could be played; every call taking an id
//   ignores kNoSound and stale ids.
// - Volumes are 0..1; values outside are clamped.
// - No audio device is not an error: the engine then plays nothing but keeps
//   answering every call in the same way (see MixerAudioEngine).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    // The id playEffect returns when nothing plays.
    static constexpr int kNoSound = 0;

    virtual ~AudioEngine() = default;

    // - playMusic replaces the current track and starts it from the beginning
    //   (loop: repeat for ever, else once).
    // - stopMusic halts the track; releaseData also frees its decoded data so
    //   the next play reloads the file.
    // - pause/resume/rewind act on the current track; no track, no effect.
    // - isMusicPlaying is false while paused or stopped.
    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void stopMusic(bool releaseData = false) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() = 0;

    // - preloadEffect loads a file so the first play does not wait on the disk.
    // - isEffectPlaying is true from play until the sound stops or ends
    //   (a paused sound still counts); false for kNoSound and stale ids.
    // - unloadEffect stops every sound of that file and frees it.
    virtual void preloadEffect(const std::string& name) = 0;
    virtual int playEffect(const std::string& name, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual bool isEffectPlaying(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& name) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() = 0;

    // The engine the game plays through. Until one is set it is a
    // MixerAudioEngine made on first use; setting null drops the current one
    // (call it before SDL_Quit so the device closes cleanly) and the next
    // shared() makes a fresh default.
    static AudioEngine& shared();
    static void setShared(std::unique_ptr<AudioEngine> engine);

    // The extensions tried after the name itself, in order.
    static const std::vector<std::string>& soundExtensions();

protected:
    // A fresh effect id from the process-wide counter.
    static int nextEffectId();
    // Full path of a sound name, or nullopt with the one-time console line.
    std::optional<std::string> resolveSound(const std::string& name);
    static float clampVolume(float volume);

private:
    std::set<std::string> reportedMissing_;
};

} // namespace eng
