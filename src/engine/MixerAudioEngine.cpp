/*
 * Plays music and effects through SDL_mixer, opening the device at the first sound that needs it.
 * ensureOpen() settles state_ once; without a device the calls do nothing but keep volumes and
 * hand out effect ids. Loaded effects stay in chunks_ by path, while one music track is held at a
 * time. An effect id is tied to its mixer channel through channelIds(), and channelOf() turns it
 * back into a channel for stopping, pausing and resuming.
 */
#include "engine/MixerAudioEngine.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Id last started on each mixer channel (kNoSound when none). Only the main
// thread plays or halts channels, so a channel cannot change hands between
// the check and the halt; the audio thread only ever ends sounds, which
// Mix_Playing sees.
// Never freed: the shared engine may be destroyed after this table at exit.
std::vector<int>& channelIds() {
    static auto* ids = new std::vector<int>;
    return *ids;
}

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

int mixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }
} // namespace

MixerAudioEngine::MixerAudioEngine(bool simulateNoDevice) : simulateNoDevice_(simulateNoDevice) {}

MixerAudioEngine::~MixerAudioEngine() {
    // An engine that never opened the device holds no music, chunks or channels to give back.
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds().begin(), channelIds().end(), kNoSound);
    Mix_HaltMusic();
    freeMusic();
    // Chunks are freed after all channels are halted and before the mixer closes. A null entry
    // stands for a file that failed to load.
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioEngine::ensureOpen() {
    if (state_ != State::Unopened) return state_ == State::Open;
    // Set before the attempt, so that each failing return below leaves it so and the device is not
    // tried again for every sound.
    state_ = State::Silent;
    if (simulateNoDevice_) {
        Console::print("no audio device (simulated): the game plays on without sound");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::printf("no audio device (%s): the game plays on without sound", SDL_GetError());
        return false;
    }
    ownsSdlAudio_ = true;
    // Decoders that are missing only matter for files of that kind; they are
    // reported when such a file fails to load.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Console::printf("no audio device (%s): the game plays on without sound", Mix_GetError());
        // Gives back the subsystem started above; clearing the flag keeps it from being given back
        // twice.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSdlAudio_ = false;
        return false;
    }
    // An argument of -1 only reports the count, so a mixer that already has more channels is not
    // cut down.
    if (Mix_AllocateChannels(-1) < kFirstChannels) Mix_AllocateChannels(kFirstChannels);
    // Volumes set before the device opened were only stored; they take effect here.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_Volume(-1, mixVolume(effectsVolume_));
    state_ = State::Open;
    return true;
}

// --- music -------------------------------------------------------------------

void MixerAudioEngine::freeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void MixerAudioEngine::playMusic(const std::string& name, bool loop) {
    auto path = resolveSound(name);
    if (!path || !ensureOpen()) return;
    // The track already loaded is just started again from its beginning, without reading the file.
    if (!music_ || musicPath_ != *path) {
        freeMusic();
        music_ = Mix_LoadMUS(path->c_str());
        if (!music_) {
            Console::printf("music could not be loaded: %s (%s)", name.c_str(), Mix_GetError());
            return;
        }
        // Set only after a good load. freeMusic() has cleared the old path, so after a failure the
        // next call tries the file again.
        musicPath_ = *path;
    }
    musicLoop_ = loop;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        Console::printf("music could not be played: %s (%s)", name.c_str(), Mix_GetError());
}

void MixerAudioEngine::stopMusic(bool releaseData) {
    if (state_ != State::Open) return;
    Mix_HaltMusic();
    if (releaseData) freeMusic();
}

void MixerAudioEngine::pauseMusic() {
    if (state_ == State::Open && music_) Mix_PauseMusic();
}

void MixerAudioEngine::resumeMusic() {
    if (state_ == State::Open && music_) Mix_ResumeMusic();
}

void MixerAudioEngine::rewindMusic() {
    if (state_ != State::Open || !music_) return;
    // Read before the restart, which would end the pause; the pause is then put back so that the
    // track waits at its start.
    bool paused = Mix_PausedMusic() != 0;
    // A stopped or finished track stays stopped.
    if (!paused && !Mix_PlayingMusic()) return;
    // Restarting works for every format, unlike seeking.
    Mix_PlayMusic(music_, musicLoop_ ? -1 : 1);
    if (paused) Mix_PauseMusic();
}

bool MixerAudioEngine::isMusicPlaying() {
    return state_ == State::Open && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (state_ == State::Open) Mix_VolumeMusic(mixVolume(musicVolume_));
}

float MixerAudioEngine::getMusicVolume() { return musicVolume_; }

// --- effects -----------------------------------------------------------------

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& path, const std::string& name) {
    // A remembered failure also returns here, as null, and the file is not tried again until
    // unloadEffect() drops the entry.
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A file that cannot be decoded is remembered so it is reported once.
    if (!chunk) Console::printf("sound could not be loaded: %s (%s)", name.c_str(), Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

// An id holds only while its sound does: once the sound has ended, Mix_Playing gives 0 and the
// result is -1, even though the table still lists the id.
int MixerAudioEngine::channelOf(int id) const {
    if (state_ != State::Open || id == kNoSound) return -1;
    const auto& ids = channelIds();
    for (size_t ch = 0; ch < ids.size(); ++ch)
        if (ids[ch] == id) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

void MixerAudioEngine::preloadEffect(const std::string& name) {
    auto path = resolveSound(name);
    if (path && ensureOpen()) chunkFor(*path, name);
}

int MixerAudioEngine::playEffect(const std::string& name, bool loop) {
    auto path = resolveSound(name);
    if (!path) return kNoSound;
    // Without a device a sound that exists still gets a fresh id, so callers see no failure;
    // channelOf() finds no channel for it.
    if (!ensureOpen()) return nextEffectId();
    Mix_Chunk* chunk = chunkFor(*path, name);
    if (!chunk) return kNoSound;
    // Mix_PlayChannel counts repeats, so 0 plays once, where playMusic() passes 1 for a single
    // play.
    int loops = loop ? -1 : 0;
    int ch = Mix_PlayChannel(-1, chunk, loops);
    // All channels are busy, so their number doubles up to the limit: from 32 to 64, 128 and 256.
    // After that the effect is refused.
    if (ch < 0) {
        int have = Mix_AllocateChannels(-1);
        if (have < kMaxChannels) {
            Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
            ch = Mix_PlayChannel(-1, chunk, loops);
        }
    }
    if (ch < 0) {
        Console::printf("no free sound channel for %s", name.c_str());
        return kNoSound;
    }
    // Channels added just now start at the mixer's default volume, since Mix_Volume(-1) reaches
    // only those that exist at the time.
    Mix_Volume(ch, mixVolume(effectsVolume_));
    auto& ids = channelIds();
    if (ids.size() <= static_cast<size_t>(ch)) ids.resize(ch + 1, kNoSound);
    int id = nextEffectId();
    // Overwrites the id of the sound that had this channel before, so that old id can no longer
    // stop or pause the new sound.
    ids[ch] = id;
    return id;
}

void MixerAudioEngine::stopEffect(int id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelIds()[ch] = kNoSound;
}

void MixerAudioEngine::pauseEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void MixerAudioEngine::resumeEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

// A paused effect still counts as playing, unlike paused music in isMusicPlaying(); this is also
// what lets resumeEffect() find its channel.
bool MixerAudioEngine::isEffectPlaying(int id) { return channelOf(id) >= 0; }

void MixerAudioEngine::stopAllEffects() {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds().begin(), channelIds().end(), kNoSound);
}

void MixerAudioEngine::unloadEffect(const std::string& name) {
    if (state_ != State::Open) return;
    auto path = FileUtils::findWithExtensions(name, soundExtensions());
    if (!path) return;
    auto it = chunks_.find(*path);
    if (it == chunks_.end()) return;
    // For a remembered failure there is nothing to halt or free; dropping the entry lets the next
    // play try the file again.
    if (Mix_Chunk* chunk = it->second) {
        auto& ids = channelIds();
        for (size_t ch = 0; ch < ids.size(); ++ch) {
            // One chunk may sound on several channels at once, so the search goes on after a
            // match.
            if (Mix_GetChunk(static_cast<int>(ch)) != chunk) continue;
            Mix_HaltChannel(static_cast<int>(ch));
            ids[ch] = kNoSound;
        }
        Mix_FreeChunk(chunk);
    }
    chunks_.erase(it);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (state_ == State::Open) Mix_Volume(-1, mixVolume(effectsVolume_));
}

float MixerAudioEngine::getEffectsVolume() { return effectsVolume_; }

} // namespace eng
