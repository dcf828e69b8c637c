#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::sound {

constexpr int kSampleRate = 44100;

// A rendered sound: float samples in [-1, 1], interleaved when stereo.
struct Sound {
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// 16-bit PCM RIFF/WAVE bytes for the sound (44-byte header, then the samples).
std::vector<std::uint8_t> encodeWav(const Sound& sound, int sampleRate = kSampleRate);

// Writes encodeWav() to the path; false when the file cannot be written.
bool writeWav(const std::string& path, const Sound& sound, int sampleRate = kSampleRate);

}  // namespace assetgen::sound
