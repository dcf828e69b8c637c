#include "engine/AudioEngine.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/MixerAudioEngine.h"

#include <atomic>

namespace eng {

namespace {
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
} // namespace

AudioEngine& AudioEngine::shared() {
    auto& s = slot();
    if (!s) s = std::make_unique<MixerAudioEngine>();
    return *s;
}

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine) { slot() = std::move(engine); }

const std::vector<std::string>& AudioEngine::soundExtensions() {
    static const std::vector<std::string> exts{".ogg", ".wav", ".mp3"};
    return exts;
}

int AudioEngine::nextEffectId() {
    // Shared by every engine so that swapping engines never repeats an id.
    static std::atomic<int> counter{kNoSound};
    return ++counter;
}

std::optional<std::string> AudioEngine::resolveSound(const std::string& name) {
    // Checked first so an unsafe name gets our one line, not one per call.
    if (FileUtils::isSafeName(name)) {
        if (auto path = FileUtils::findWithExtensions(name, soundExtensions())) return path;
    }
    if (reportedMissing_.insert(name).second) Console::print("sound not found: " + name);
    return std::nullopt;
}

float AudioEngine::clampVolume(float volume) {
    // NaN fails both comparisons and ends up silent.
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

} // namespace eng
