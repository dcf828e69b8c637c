/*
 * Turns a float Sound into a complete WAV image in memory and can save it to a path. encodeWav()
 * knows the data size up front, so it writes the header once and appends the samples without
 * patching anything later; writeWav() stores that result. The put helpers emit the low byte first
 * on any host, as RIFF requires.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen::sound {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Sound& sound, int sampleRate) {
    const std::uint16_t channels = static_cast<std::uint16_t>(sound.channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out the tag and the size field itself, 8 bytes together: 100 mono samples
    // make 200 data bytes, 236 here and a file of 244.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : sound.samples) {
        // Renders are normalised below full scale; the clamp only guards against stray overs.
        const float c = std::clamp(s, -1.0f, 1.0f);
        // One factor for both signs keeps the range symmetric: -1 becomes -32767, and 0.5 becomes
        // 16383.5, rounded to 16384.
        const long v = std::lround(c * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

bool writeWav(const std::string& path, const Sound& sound, int sampleRate) {
    const std::vector<std::uint8_t> bytes = encodeWav(sound, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace assetgen::sound
