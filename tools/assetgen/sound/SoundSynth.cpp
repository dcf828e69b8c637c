/*
 * Implements the noise source, filter, oscillators and whole-buffer passes from which a sound is
 * put together. The generators give one sample per call and carry their state to the next, so
 * calls must follow sample order. Mono buffers are mixed into a silent Sound, which the finishing
 * passes then change in place. normalise() measures the peak as it stands, so a later pass that
 * alters levels moves the peak again.
 */
#include "SoundSynth.h"

#include <algorithm>

namespace assetgen::sound {

std::uint64_t Rng::next() {
    // The state only ever moves by a fixed odd step, so it passes through all 2^64 values before
    // repeating; the scrambling below works on the copy. Unsigned overflow wraps by definition,
    // and this relies on it.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Biquad::set(Kind kind, float freq, float q) {
    // The upper limit is 0.45 * 44100 = 19845 Hz, below half the sample rate, so an overshooting
    // sweep still leaves w under pi and sin(w) positive.
    freq = std::clamp(freq, 10.0f, 0.45f * kSampleRate);
    q = std::max(q, 0.05f);
    const float w = kTwoPi * freq / kSampleRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0f - cw) * 0.5f;
        b1 = 1.0f - cw;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0f + cw) * 0.5f;
        b1 = -(1.0f + cw);
        b2 = b0;
        break;
    case Kind::BandPass:  // constant 0 dB peak gain
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 once here spares process() the division. The delay values z1_ and z2_ are
    // left alone, so retuning in mid-sound does not restart the filter.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

namespace {

// Band-limited step correction around the wrap of a 0..1 phase.
float polyBlep(float t, float dt) {
    // Acts only within one sample step of the wrap. With dt = 0.01, t = 0.005 gives 0.5 + 0.5 -
    // 0.25 - 1 = -0.25, and t = 0.995 gives the mirrored +0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Osc::sine(float freq) {
    const float v = std::sin(kTwoPi * phase_);
    advance(freq);
    return v;
}

float Osc::saw(float freq) {
    // Capping the step at half a cycle keeps the two correction zones of polyBlep() from
    // overlapping.
    const float dt = std::min(freq / kSampleRate, 0.5f);
    float v = 2.0f * phase_ - 1.0f;
    v -= polyBlep(phase_, dt);
    advance(freq);
    return v;
}

float Osc::square(float freq, float width) {
    const float dt = std::min(freq / kSampleRate, 0.5f);
    float v = phase_ < width ? 1.0f : -1.0f;
    v += polyBlep(phase_, dt);
    // The wave rises at phase 0 and falls at width, so the second correction needs a phase that is
    // 0 at the falling edge. Phase 0.2 with width 0.5 gives -0.3, which wraps to 0.7.
    float down = phase_ - width;
    down -= std::floor(down);
    v -= polyBlep(down, dt);
    advance(freq);
    return v;
}

float Osc::triangle(float freq) {
    const float v = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_;
    advance(freq);
    return v;
}

float bump(float t, float length, float peakAt) {
    // Also catches a length of zero or less, so the division below is never by zero.
    if (t <= 0.0f || t >= length) return 0.0f;
    const float x = t / length;
    const float p = std::clamp(peakAt, 0.01f, 0.99f);
    // Rise and fall are stretched separately. With length 2 and peakAt 0.25, t = 0.5 gives u = 1
    // and a result of 1, while t = 1.25 gives x = 0.625, u = 0.5 and a result of 0.5.
    const float u = x < p ? x / p : (1.0f - x) / (1.0f - p);
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
}

Sound monoSilence(double seconds) {
    Sound s;
    s.channels = 1;
    s.samples.assign(framesFor(seconds), 0.0f);
    return s;
}

Sound stereoSilence(double seconds) {
    Sound s;
    s.channels = 2;
    s.samples.assign(framesFor(seconds) * 2, 0.0f);
    return s;
}

void mixInto(Sound& dst, const std::vector<float>& src, long at, float gainL, float gainR, bool wrap) {
    const long frames = static_cast<long>(dst.frames());
    if (frames == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        long f = at + static_cast<long>(i);
        if (wrap) {
            // The remainder keeps the sign of f, so a start before frame 0 needs the second step:
            // with 10 frames, -3 stays -3 and then becomes 7.
            f %= frames;
            if (f < 0) f += frames;
        } else if (f < 0 || f >= frames) {
            continue;
        }
        if (dst.channels == 1) {
            // A mono target takes the mean of both gains: 0.8 and 0.4 mix at 0.6.
            dst.samples[f] += src[i] * 0.5f * (gainL + gainR);
        } else {
            dst.samples[2 * f] += src[i] * gainL;
            dst.samples[2 * f + 1] += src[i] * gainR;
        }
    }
}

float peakOf(const Sound& s) {
    float p = 0.0f;
    for (float v : s.samples) p = std::max(p, std::fabs(v));
    return p;
}

float rmsOf(const Sound& s) {
    if (s.samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : s.samples) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.samples.size())));
}

void normalise(Sound& s, float peak) {
    const float p = peakOf(s);
    // Silence has no level to scale and would divide by zero.
    if (p <= 0.0f) return;
    const float g = peak / p;
    for (float& v : s.samples) v *= g;
}

void removeDc(Sound& s, bool looped) {
    const std::size_t frames = s.frames();
    for (int c = 0; c < s.channels; ++c) {
        // Each channel gets its own filter, because the delay state must not mix interleaved
        // neighbours. The extra lap for loops discards its output and keeps only the state reached
        // at the end.
        Biquad hp(Biquad::Kind::HighPass, 20.0f, 0.7071f);
        if (looped)
            for (std::size_t f = 0; f < frames; ++f) hp.process(s.samples[f * s.channels + c]);
        for (std::size_t f = 0; f < frames; ++f) {
            float& v = s.samples[f * s.channels + c];
            v = hp.process(v);
        }
    }
}

void fadeEdges(Sound& s, double inSeconds, double outSeconds) {
    const std::size_t frames = s.frames();
    // A fade longer than the sound is cut to its length; where the two fades overlap, their gains
    // multiply.
    const std::size_t fin = std::min(framesFor(inSeconds), frames);
    const std::size_t fout = std::min(framesFor(outSeconds), frames);
    const int ch = s.channels;
    for (std::size_t f = 0; f < fin; ++f) {
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(f) / fin);
        for (int c = 0; c < ch; ++c) s.samples[f * ch + c] *= g;
    }
    for (std::size_t k = 0; k < fout; ++k) {
        // Counts back from the end, so k = 0 gives the last frame a gain of 0. An empty sound has
        // fout = 0 and never gets to this subtraction.
        const std::size_t f = frames - 1 - k;
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(k) / fout);
        for (int c = 0; c < ch; ++c) s.samples[f * ch + c] *= g;
    }
}

}  // namespace assetgen::sound
