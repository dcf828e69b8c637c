#pragma once
// The game's music and sound effects, on top of eng::AudioEngine::shared().
// One music track is current at a time; music and effects each have an on/off
// flag that the player's settings set.
//
// - A flag only gates new plays: turning music off does not stop a playing
//   track, turning it on does not start one (the settings panel does that).
// - playBackgroundMusic of the current track does nothing, so screens can ask
//   for their music on every show without restarting it.
// - stopBackgroundMusic and pauseBackgroundMusic forget the current track:
//   the next play of the same path starts it from the beginning.
// - playEffect returns the engine's sound id, or eng::AudioEngine::kNoSound
//   when nothing played (effects off, or a file the engine cannot play).
//   stopEffect(kNoSound) does nothing, so callers can keep ids blindly.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AudioManager {
public:
    static AudioManager& getInstance();

    // Back to the state of a fresh start: both flags on, no current track,
    // nothing recorded. The audio engine itself is not touched.
    void reset();

    void set_is_play_music(bool on) { playMusic_ = on; }
    void set_play_sound_effect(bool on) { playEffects_ = on; }
    bool is_play_music() const { return playMusic_; }
    bool is_play_sound_effect() const { return playEffects_; }

    // An absent path plays the current track again (when there is one).
    void playBackgroundMusic(const std::optional<std::string>& path, bool loop);
    // As playBackgroundMusic, but an absent path plays nothing.
    void playBackgroundMusicNoCover(const std::optional<std::string>& path, bool loop);
    void setBackgoundMusic(const std::optional<std::string>& path) { BackgoundMusic = path; }
    const std::optional<std::string>& getBackgoundMusic() const { return BackgoundMusic; }
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    // 0 turns the music flag off and pauses the music; anything else turns it on.
    void setBackgroundMusicVolume(float v);
    // 0 turns the effects flag off; anything else turns it on.
    void setEffectsVolume(float v);

    // Once per path: a path already preloaded or played is skipped.
    void preloadEffect(const std::string& path);
    // Every path of the list, without that bookkeeping.
    void preload(const std::vector<std::string>& paths);
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int id);
    // Whether the last play of path still sounds; false for a path never played.
    bool isEffectPlaying(const std::string& path);
    void stopAllEffects();
    void unloadEffect(const std::string& path);

    // What the manager remembers, for tests and developers.
    const std::set<std::string>& loadEffectFiles() const { return LoadEffectFile; }
    const std::set<int>& loadSoundEffects() const { return LoadSoundEffects; }
    const std::map<std::string, int>& loadEffectSoundIds() const { return LoadEffectSoundId; }

private:
    AudioManager() = default;
    void playMusicIfWanted(const std::optional<std::string>& path, bool loop, bool coverAbsent);

    bool playMusic_ = true;
    bool playEffects_ = true;
    std::optional<std::string> BackgoundMusic;
    std::set<std::string> LoadEffectFile;
    std::set<int> LoadSoundEffects;
    std::map<std::string, int> LoadEffectSoundId;
};
