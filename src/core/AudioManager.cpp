#include "core/AudioManager.h"

#include "engine/AudioEngine.h"
#include "engine/Console.h"

namespace {
eng::AudioEngine& engine() { return eng::AudioEngine::shared(); }
} // namespace

AudioManager& AudioManager::getInstance() {
    static AudioManager instance;
    return instance;
}

void AudioManager::reset() {
    playMusic_ = true;
    playEffects_ = true;
    BackgoundMusic.reset();
    LoadEffectFile.clear();
    LoadSoundEffects.clear();
    LoadEffectSoundId.clear();
}

void AudioManager::playMusicIfWanted(const std::optional<std::string>& path, bool loop,
                                     bool coverAbsent) {
    if (!playMusic_) return;
    // Asking again for the current track must not restart it.
    if (path == BackgoundMusic) return;
    std::optional<std::string> track = path;
    if (!track && coverAbsent) track = BackgoundMusic;
    if (!track || track->empty()) {
        eng::Console::print("AudioManager: no music track to play");
        return;
    }
    engine().playMusic(*track, loop);
    BackgoundMusic = track;
}

void AudioManager::playBackgroundMusic(const std::optional<std::string>& path, bool loop) {
    playMusicIfWanted(path, loop, true);
}

void AudioManager::playBackgroundMusicNoCover(const std::optional<std::string>& path, bool loop) {
    playMusicIfWanted(path, loop, false);
}

void AudioManager::stopBackgroundMusic(bool release) {
    engine().stopMusic(release);
    BackgoundMusic.reset();
}

void AudioManager::pauseBackgroundMusic() {
    engine().pauseMusic();
    BackgoundMusic.reset();
}

// The current track stays forgotten: a later play of the same path restarts it.
void AudioManager::resumeBackgroundMusic() { engine().resumeMusic(); }

void AudioManager::rewindBackgroundMusic() { engine().rewindMusic(); }

bool AudioManager::isBackgroundMusicPlaying() { return engine().isMusicPlaying(); }

float AudioManager::getBackgroundMusicVolume() { return engine().getMusicVolume(); }

void AudioManager::setBackgroundMusicVolume(float v) {
    engine().setMusicVolume(v);
    if (v == 0) {
        playMusic_ = false;
        pauseBackgroundMusic();
    } else {
        playMusic_ = true;
    }
}

void AudioManager::setEffectsVolume(float v) {
    engine().setEffectsVolume(v);
    playEffects_ = v != 0;
}

void AudioManager::preloadEffect(const std::string& path) {
    if (LoadEffectFile.contains(path)) return;
    engine().preloadEffect(path);
    LoadEffectFile.insert(path);
}

void AudioManager::preload(const std::vector<std::string>& paths) {
    for (const auto& p : paths) engine().preloadEffect(p);
}

int AudioManager::playEffect(const std::string& path, bool loop) {
    if (!playEffects_) return eng::AudioEngine::kNoSound;
    const int id = engine().playEffect(path, loop);
    if (id == eng::AudioEngine::kNoSound) return id;
    LoadSoundEffects.insert(id);
    LoadEffectFile.insert(path);
    LoadEffectSoundId[path] = id;
    return id;
}

void AudioManager::stopEffect(int id) {
    if (id == eng::AudioEngine::kNoSound) return;
    LoadSoundEffects.erase(id);
    engine().stopEffect(id);
}

bool AudioManager::isEffectPlaying(const std::string& path) {
    auto it = LoadEffectSoundId.find(path);
    if (it == LoadEffectSoundId.end()) return false;
    return engine().isEffectPlaying(it->second);
}

void AudioManager::stopAllEffects() { engine().stopAllEffects(); }

void AudioManager::unloadEffect(const std::string& path) {
    engine().unloadEffect(path);
    LoadEffectFile.erase(path);
}
