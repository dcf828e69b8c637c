/*
 * Stands in for a sound device by keeping a call log and a small playback state side by side. The
 * overrides, apart from the two volume getters, append an entry to the log, even when the call has
 * no effect. Music state is one name with two flags, and effects live in a map by id. No clock
 * runs, so an effect stays live until it is stopped, unloaded or finished by hand.
 */
#include "engine/RecordingAudioEngine.h"

#include <algorithm>
#include <cstdio>

namespace eng {

std::string AudioCall::toString() const {
    std::string s = op;
    if (!name.empty()) s += " " + name;
    if (id != AudioEngine::kNoSound) s += " id=" + std::to_string(id);
    if (loop) s += " loop";
    // Only these two entries carry a volume; printing the others would add a meaningless 0. A
    // stopMusic that releases data reads "stopMusic loop".
    if (op == "setMusicVolume" || op == "setEffectsVolume") {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %.3g", value);
        s += buf;
    }
    return s;
}

RecordingAudioEngine::RecordingAudioEngine(bool checkFiles) : checkFiles_(checkFiles) {}

bool RecordingAudioEngine::found(const std::string& name) {
    // With checking off, resolveSound isn't called at all.
    return !checkFiles_ || resolveSound(name).has_value();
}

void RecordingAudioEngine::record(std::string op, const std::string& name, int id, bool loop,
                                  float value) {
    calls_.push_back({std::move(op), name, id, loop, value});
}

void RecordingAudioEngine::playMusic(const std::string& name, bool loop) {
    record("playMusic", name, kNoSound, loop);
    // The attempt is already logged, but a name that isn't found leaves the earlier track and its
    // flags as they were.
    if (!found(name)) return;
    music_ = name;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void RecordingAudioEngine::stopMusic(bool releaseData) {
    // The release flag travels in the loop field of the log entry.
    record("stopMusic", "", kNoSound, releaseData);
    music_.clear();
    musicPaused_ = false;
    musicLoop_ = false;
}

void RecordingAudioEngine::pauseMusic() {
    record("pauseMusic");
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudioEngine::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
}

void RecordingAudioEngine::rewindMusic() { record("rewindMusic"); }

bool RecordingAudioEngine::isMusicPlaying() {
    record("isMusicPlaying");
    return musicPlaying();
}

void RecordingAudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    // The log holds the value after clampVolume, the same one the getter returns.
    record("setMusicVolume", "", kNoSound, false, musicVolume_);
}

float RecordingAudioEngine::getMusicVolume() { return musicVolume_; }

void RecordingAudioEngine::preloadEffect(const std::string& name) {
    record("preloadEffect", name);
    // A name is kept once, however often it is preloaded.
    if (found(name) && !isPreloaded(name)) preloaded_.push_back(name);
}

int RecordingAudioEngine::playEffect(const std::string& name, bool loop) {
    // The id is drawn before logging so that the entry can carry it. A name that isn't found takes
    // no id, logs kNoSound and never becomes live.
    int id = found(name) ? nextEffectId() : kNoSound;
    record("playEffect", name, id, loop);
    if (id != kNoSound) live_[id] = Live{name, loop, false};
    return id;
}

void RecordingAudioEngine::stopEffect(int id) {
    record("stopEffect", "", id);
    // An unknown or already ended id is logged and otherwise ignored.
    live_.erase(id);
}

void RecordingAudioEngine::pauseEffect(int id) {
    record("pauseEffect", "", id);
    if (auto it = live_.find(id); it != live_.end()) it->second.paused = true;
}

void RecordingAudioEngine::resumeEffect(int id) {
    record("resumeEffect", "", id);
    if (auto it = live_.find(id); it != live_.end()) it->second.paused = false;
}

bool RecordingAudioEngine::isEffectPlaying(int id) {
    record("isEffectPlaying", "", id);
    // A paused effect still counts as playing here, whereas isMusicPlaying is false for paused
    // music.
    return live_.count(id) > 0;
}

void RecordingAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    live_.clear();
}

void RecordingAudioEngine::unloadEffect(const std::string& name) {
    record("unloadEffect", name);
    // Unloading also ends every live effect of that name, paused or not.
    std::erase_if(live_, [&](const auto& entry) { return entry.second.name == name; });
    std::erase(preloaded_, name);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume", "", kNoSound, false, effectsVolume_);
}

float RecordingAudioEngine::getEffectsVolume() { return effectsVolume_; }

std::vector<AudioCall> RecordingAudioEngine::callsOf(const std::string& op) const {
    std::vector<AudioCall> out;
    for (const auto& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingAudioEngine::effectsPlayed() const {
    std::vector<std::string> out;
    // Built from the log, so clearCalls empties this list, while liveEffects keeps its ids.
    for (const auto& c : calls_)
        if (c.op == "playEffect" && c.id != kNoSound) out.push_back(c.name);
    return out;
}

std::vector<int> RecordingAudioEngine::liveEffects() const {
    std::vector<int> out;
    // Ids grow with every play, so map order is play order.
    for (const auto& entry : live_) out.push_back(entry.first);
    return out;
}

bool RecordingAudioEngine::effectPaused(int id) const {
    auto it = live_.find(id);
    return it != live_.end() && it->second.paused;
}

bool RecordingAudioEngine::isPreloaded(const std::string& name) const {
    return std::find(preloaded_.begin(), preloaded_.end(), name) != preloaded_.end();
}

// Leaves no log entry, since no caller asked for the stop; afterwards the id behaves like a
// stopped one.
void RecordingAudioEngine::finishEffect(int id) { live_.erase(id); }

} // namespace eng
