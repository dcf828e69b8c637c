#pragma once

// Small synthesis kit for the generated sound set: a seeded noise source,
// oscillators, filters, envelopes and the finishing passes. Everything is
// deterministic: the same seed renders the same samples on every machine.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "Wav.h"

namespace assetgen::sound {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// SplitMix64: tiny, fast and good enough for audio noise.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // [0, 1)
    float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    // [-1, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// RBJ cookbook biquad; set() may be called per sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, float freq, float q) { set(kind, freq, q); }
    void set(Kind kind, float freq, float q);
    float process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// One-pole low-pass, for smoothing and gentle darkening.
class OnePole {
public:
    explicit OnePole(float freq = 1000.0f) { set(freq); }
    void set(float freq) { a_ = 1.0f - std::exp(-kTwoPi * freq / kSampleRate); }
    float process(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// Phase-accumulating oscillator; the saw and square use PolyBLEP so low
// voices and bass lines stay free of aliasing fizz.
class Osc {
public:
    explicit Osc(float phase = 0.0f) : phase_(phase) {}
    float sine(float freq);
    float saw(float freq);
    float square(float freq, float width = 0.5f);
    float triangle(float freq);
    float phase() const { return phase_; }

private:
    void advance(float freq) {
        phase_ += freq / kSampleRate;
        phase_ -= std::floor(phase_);
    }
    float phase_;
};

// Brown-ish noise: leaky integral of white noise, for rumbles.
class BrownNoise {
public:
    explicit BrownNoise(Rng& rng) : rng_(rng) {}
    float next() {
        y_ = 0.985f * y_ + 0.12f * rng_.bipolar();
        return y_;
    }

private:
    Rng& rng_;
    float y_ = 0.0f;
};

// Envelopes, t in seconds.
inline float expDecay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }
// Linear attack then exponential decay.
inline float attackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Smooth 0..1..0 bump over [0, length] peaking at `peakAt` (fraction of length).
float bump(float t, float length, float peakAt);

Sound monoSilence(double seconds);
Sound stereoSilence(double seconds);

// Mixes `src` (mono) into `dst` from frame `at` with per-channel gains.
// With wrap, samples past the end continue at the start: that is how the
// music loops get tails that ring across the seam without a click.
void mixInto(Sound& dst, const std::vector<float>& src, long at, float gainL, float gainR, bool wrap);

float peakOf(const Sound& s);
float rmsOf(const Sound& s);
// Scales so that the loudest sample sits at `peak`.
void normalise(Sound& s, float peak = 0.89f);
// Takes out DC and sub-audible drift (a 20 Hz high-pass). With `looped`
// the filter runs one lap around the buffer first, so the wrap stays seamless.
void removeDc(Sound& s, bool looped);
// Short raised-cosine fades so one-shots never start or stop on a step.
void fadeEdges(Sound& s, double inSeconds, double outSeconds);
// Gentle saturation for drums and bodies; keeps |x| < 1.
inline float softClip(float x) { return std::tanh(x); }

}  // namespace assetgen::sound
