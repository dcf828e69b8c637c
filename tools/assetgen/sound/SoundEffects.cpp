/*
 * Synthesises the game's sound effects from oscillators, filtered noise and envelopes, without
 * reading any recording. A render function typically fills a mono buffer, adds layers to it with
 * the shared helpers, may saturate the mix, and passes it through finish for level and edge fades.
 * The warning siren and the heartbeat skip finish, because fades would break their loops. Random
 * values come from generators with fixed seeds, and layers of one effect often share a generator,
 * so their order is part of the sound: adding, moving or lengthening a noisy layer changes the
 * ones after it.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "SoundRecipes.h"
#include "SoundSynth.h"

namespace assetgen::sound {

namespace {

using Kind = Biquad::Kind;
// Seconds per sample. The loops compute t as i * kDt and do not add kDt up, so rounding errors do
// not build up over a long sound.
constexpr float kDt = 1.0f / kSampleRate;

// Smooth random wobble in about [-1, 1]: cosine steps between random points.
class Wander {
public:
    // step_ is the number of samples between two random points, held at 1 or more so that next()
    // can divide by it. Construction already draws two values from the shared generator, so the
    // place where a Wander is created affects the noise that follows.
    Wander(Rng& rng, float rateHz) : rng_(rng), step_(std::max(1.0f, kSampleRate / rateHz)) {
        a_ = rng_.bipolar();
        b_ = rng_.bipolar();
    }
    // Advances by one sample per call, so it must be called at the sample rate for rateHz to hold.
    // When a segment ends, its target becomes the new start, which keeps the curve continuous. The
    // cosine weight is flat at both ends: x = 0.25 gives about 0.15 and x = 0.5 gives 0.5, so
    // there is no corner at the joins.
    float next() {
        if (++n_ >= step_) {
            n_ = 0;
            a_ = b_;
            b_ = rng_.bipolar();
        }
        const float x = n_ / step_;
        const float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
        return a_ + (b_ - a_) * w;
    }

private:
    // A reference, so the generator must outlive this object. renderGroan has to take special care
    // of that.
    Rng& rng_;
    float step_;
    float n_ = 0;
    float a_, b_;
};

// Finishes a one-shot: normalised, with tiny fades so it never clicks.
Sound finish(Sound s, float peak = 0.89f, double fadeIn = 0.002, double fadeOut = 0.03) {
    // The order matters. A constant offset would use up headroom and distort the peak measurement,
    // so it goes first. The fades come last because they only lower samples and cannot lift the
    // sound above the chosen peak.
    removeDc(s, false);
    normalise(s, peak);
    fadeEdges(s, fadeIn, fadeOut);
    return s;
}

// Drives a buffer through tanh and brings it back to about the same level.
void saturate(std::vector<float>& v, float drive) {
    float peak = 0.0f;
    for (float x : v) peak = std::max(peak, std::fabs(x));
    // Silence has no peak to divide by and is left as it is.
    if (peak <= 0.0f) return;
    // Dividing by the peak first makes drive act alike on quiet and loud buffers. With drive 2 a
    // sample at the peak becomes tanh(2), about 0.96 of it, while one at half the peak becomes
    // tanh(1), about 0.76, so quiet parts move closer to loud ones.
    for (float& x : v) x = softClip(drive * x / peak) * peak;
}

// Adds an early reflection, as if the sound were fired between walls.
void addSlap(std::vector<float>& v, float delaySeconds, float gain) {
    const std::size_t d = framesFor(delaySeconds);
    // Runs backwards so that v[i - d] is still the dry sample, which gives exactly one reflection.
    // Going forwards would echo the echo. The buffer does not grow, so a reflection reaching past
    // the end is cut, and a buffer no longer than d stays unchanged.
    for (std::size_t i = v.size(); i-- > d;) v[i] += gain * v[i - d];
}

// --- building blocks -----------------------------------------------------

// A pitched thump whose pitch falls from startHz to endHz.
void addThump(std::vector<float>& out, std::size_t at, float startHz, float endHz, float sweepTau,
              float attack, float tau, float gain) {
    // The oscillator keeps its phase while the frequency changes with each sample, so the falling
    // pitch glides without clicks.
    Osc osc;
    // Stops after seven time constants, when the decay is down to e^-7, about 0.0009. The inner
    // min keeps the unsigned subtraction from wrapping when at lies beyond the buffer; n is then 0
    // and nothing is added. The other helpers limit their length in the same way.
    const std::size_t n = std::min(out.size() - std::min(at, out.size()), framesFor(tau * 7.0));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = i * kDt;
        // For the button's 2600 to 1900 Hz with a sweepTau of 4 ms, the pitch has reached about
        // 2157 Hz after 4 ms.
        const float f = endHz + (startHz - endHz) * expDecay(t, sweepTau);
        out[at + i] += gain * osc.sine(f) * attackDecay(t, attack, tau);
    }
}

// Filtered noise burst.
void addNoise(std::vector<float>& out, std::size_t at, Rng& rng, Kind kind, float freq, float q,
              float attack, float tau, float gain) {
    // Each burst starts with a fresh filter, so no ringing leaks in from an earlier one. It draws
    // one random value per sample, and a burst cut short by the end of the buffer therefore takes
    // fewer values from the shared generator.
    Biquad f(kind, freq, q);
    const std::size_t n = std::min(out.size() - std::min(at, out.size()), framesFor(tau * 7.0));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = i * kDt;
        out[at + i] += gain * f.process(rng.bipolar()) * attackDecay(t, attack, tau);
    }
}

// Struck metal: inharmonic partials, higher ones dying sooner, each a
// detuned pair so the ring beats a little.
void addRing(std::vector<float>& out, std::size_t at, float baseHz, const std::vector<float>& ratios,
             float tau, float gain) {
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const float f = baseHz * ratios[k];
        // Decay and loudness depend on the position in the list, not on the ratio itself. In
        // renderSword the ratio 1.51 stands last, at k = 4, so with tau 1.0 it dies with a
        // constant of about 0.29 s although it is the second lowest partial.
        const float partialTau = tau / (1.0f + 0.6f * static_cast<float>(k));
        const float g = gain / (1.0f + 0.5f * static_cast<float>(k));
        Osc a, b(0.25f);
        const std::size_t n = std::min(out.size() - std::min(at, out.size()), framesFor(partialTau * 7.0));
        for (std::size_t i = 0; i < n; ++i) {
            const float t = i * kDt;
            // The second oscillator is 0.25% sharp, so a partial at 820 Hz beats about twice a
            // second. The factor 0.5 keeps the pair together within g.
            out[at + i] += g * 0.5f * (a.sine(f) + b.sine(f * 1.0025f)) * attackDecay(t, 0.0008f, partialTau);
        }
    }
}

// A bell or chime note: a few partials over a quick strike.
void addBell(std::vector<float>& out, std::size_t at, float hz, float tau, float gain) {
    const std::array<float, 4> ratios{1.0f, 2.0f, 3.01f, 4.17f};
    const std::array<float, 4> gains{1.0f, 0.35f, 0.15f, 0.08f};
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        Osc o;
        // Upper partials fade faster: with tau 0.55 the four time constants are 0.55, 0.275, 0.18
        // and 0.14 s. The strike is bright and the tail is nearly a pure tone.
        const float kt = tau / (1.0f + k);
        const std::size_t n = std::min(out.size() - std::min(at, out.size()), framesFor(kt * 7.0));
        for (std::size_t i = 0; i < n; ++i) {
            const float t = i * kDt;
            out[at + i] += gain * gains[k] * o.sine(hz * ratios[k]) * attackDecay(t, 0.002f, kt);
        }
    }
}

// A brassy tone: detuned saws through a low-pass that opens on the attack.
void addBrass(std::vector<float>& out, std::size_t at, float hz, float seconds, float gain, float bendTo = 0.0f,
              float vibrato = 0.0f) {
    Osc a, b(0.31f), c(0.67f);
    Biquad lp;
    const float release = 0.12f;
    // The note sounds on for up to 0.6 s after seconds, five release constants, so leave that much
    // room in the buffer or accept a cut tail.
    const std::size_t n = std::min(out.size() - std::min(at, out.size()), framesFor(seconds + release * 5));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = i * kDt;
        float f = hz;
        // A bendTo of 0 means no bend. Otherwise the pitch holds for the first 40% of the note,
        // then reaches bendTo at seconds and stays there through the release. Interpolating by
        // power makes the slide even in musical pitch.
        if (bendTo > 0.0f && t > seconds * 0.4f) {
            const float x = std::min(1.0f, (t - seconds * 0.4f) / (seconds * 0.6f));
            f = hz * std::pow(bendTo / hz, x);
        }
        // vibrato is a fraction of the pitch: 0.006 swings it by 0.6% either way, 5.5 times a
        // second. It grows in over the first quarter second, so short notes stay almost straight.
        if (vibrato > 0.0f) f *= 1.0f + vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.25f);
        float env = std::min(1.0f, t / 0.025f);
        env *= 0.75f + 0.25f * expDecay(t, 0.08f);
        if (t > seconds) env *= expDecay(t - seconds, release);
        // The cutoff follows the envelope, so louder also means brighter. Near the top of the
        // attack it approaches 3000 Hz, and in the release it sinks towards 400 Hz, which makes
        // the note darken as it fades.
        lp.set(Kind::LowPass, 400.0f + 2600.0f * env * (0.6f + 0.4f * expDecay(t, 0.15f)), 0.9f);
        // The square runs an octave below the two saws and gives the tone its weight.
        const float v = a.saw(f) + b.saw(f * 1.004f) + 0.5f * c.square(f * 0.5f, 0.5f);
        out[at + i] += gain * env * lp.process(v) * 0.4f;
    }
}

// --- voices -----------------------------------------------------------------

struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kVowelA{730, 1090, 2440};
constexpr Vowel kVowelO{570, 840, 2410};
constexpr Vowel kVowelU{300, 870, 2240};
constexpr Vowel kVowelE{530, 1840, 2480};
constexpr Vowel kVowelI{300, 2300, 3000};

struct VoiceSpec {
    float seconds = 0.5f;
    // Neither function has a default, so both must be set: voice calls them for every sample, and
    // an empty std::function throws. The calls come once per sample in time order, which allows a
    // pitch function to keep state.
    std::function<float(float)> pitch;  // Hz at time t
    std::function<float(float)> amp;    // 0..1 at time t
    Vowel from = kVowelA, to = kVowelA;
    float glideStart = 0.0f, glideEnd = 1.0f;  // seconds
    float formantScale = 1.0f;                 // >1 for smaller throats
    float breath = 0.15f;                      // noise in the source
    float rasp = 0.0f;                         // jitter and subharmonic roughness
    float growlHz = 0.0f, growlDepth = 0.0f;   // amplitude flutter
    std::uint64_t seed = 1;
};

// Source-filter voice: a saw "glottis" and breath noise through three formants.
std::vector<float> voice(const VoiceSpec& v) {
    Rng rng(v.seed);
    // Both wobbles and the breath noise draw from the same generator. flutter advances only while
    // growlDepth is above 0, so switching the growl on also changes the breath.
    Wander jitter(rng, 35.0f);
    Wander flutter(rng, 9.0f);
    Osc glottis, sub, growl;
    Biquad f1, f2, f3;
    OnePole breathTone(3500.0f);
    std::vector<float> out(framesFor(v.seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = i * kDt;
        // Position of the vowel glide, clamped to 0 before glideStart and 1 after glideEnd. With
        // 0.02 and 0.09 s, as in renderManAttack, t = 0.055 gives 0.5. The lower bound on the
        // divisor allows both times to be equal.
        float g = (t - v.glideStart) / std::max(0.001f, v.glideEnd - v.glideStart);
        g = std::clamp(g, 0.0f, 1.0f);
        // Filter settings are refreshed on one sample in 16, often enough for a slow vowel glide
        // and much cheaper than on each. The test also holds at i = 0, so the three filters are
        // set before their first use.
        if ((i & 15) == 0) {
            const float s = v.formantScale;
            f1.set(Kind::BandPass, s * (v.from.f1 + (v.to.f1 - v.from.f1) * g), 6.0f);
            f2.set(Kind::BandPass, s * (v.from.f2 + (v.to.f2 - v.from.f2) * g), 8.0f);
            f3.set(Kind::BandPass, s * (v.from.f3 + (v.to.f3 - v.from.f3) * g), 10.0f);
        }
        // A rasp of 1 shifts the pitch by up to about 5%. The saw an octave lower, added below in
        // proportion to rasp, supplies the roughness.
        const float hz = v.pitch(t) * (1.0f + v.rasp * 0.05f * jitter.next());
        float src = glottis.saw(hz) * (1.0f - v.breath);
        src += v.rasp * 0.6f * sub.saw(hz * 0.5f);
        src += v.breath * 1.6f * breathTone.process(rng.bipolar());
        // The formants run side by side on the same source, with weights that fall for the higher
        // ones.
        float y = 1.0f * f1.process(src) + 0.7f * f2.process(src) + 0.35f * f3.process(src);
        float a = v.amp(t);
        if (v.growlDepth > 0.0f) {
            const float w = 0.5f + 0.5f * growl.sine(v.growlHz * (1.0f + 0.3f * flutter.next()));
            // w moves between 0 and 1, so the level swings between full and 1 - growlDepth. A
            // depth of 0.35 dips to 65%.
            a *= 1.0f - v.growlDepth * w;
        }
        out[i] = y * a;
    }
    return out;
}

// --- explosions ---------------------------------------------------------------

struct BlastSpec {
    // The callers fill this struct by position with eleven bare numbers, so inserting or
    // reordering a field silently changes the meaning of those after it.
    float seconds;
    float cutoffStart, cutoffEnd, cutoffTau;  // the falling low-pass of the blast
    float blastTau;
    float rumbleTau, rumbleGain;
    float thumpHz, thumpTau;
    float debris;  // 0..1 amount of falling rubble crackle
    std::uint64_t seed;
};

std::vector<float> blast(const BlastSpec& b) {
    Rng rng(b.seed);
    BrownNoise brown(rng);
    Wander swell(rng, 6.0f);
    std::vector<float> out(framesFor(b.seconds));
    Biquad lp, rumbleLp(Kind::LowPass, 110.0f, 0.7f), rumbleLp2(Kind::LowPass, 160.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = i * kDt;
        // The blast starts bright and grows dull as the cutoff falls. For renderCannonEnd it goes
        // from 6500 Hz to about 2470 Hz after 0.16 s and on towards 120 Hz.
        if ((i & 7) == 0) lp.set(Kind::LowPass, b.cutoffEnd + (b.cutoffStart - b.cutoffEnd) * expDecay(t, b.cutoffTau), 0.8f);
        const float body = lp.process(rng.bipolar()) * attackDecay(t, 0.003f, b.blastTau);
        const float rumble = rumbleLp2.process(rumbleLp.process(brown.next())) *
                             attackDecay(t, 0.03f, b.rumbleTau) * (0.8f + 0.35f * swell.next());
        out[i] = body + b.rumbleGain * 6.0f * rumble;
    }
    // The thump starts at 2.5 times its final pitch, so 95 Hz dropping to 38 Hz for the cannon
    // shell.
    addThump(out, 0, b.thumpHz * 2.5f, b.thumpHz, 0.03f, 0.002f, b.thumpTau, 0.9f);
    addNoise(out, 0, rng, Kind::HighPass, 2000.0f, 0.7f, 0.0005f, 0.01f, 0.8f);
    if (b.debris > 0.0f) {
        // Rubble: sparse grains that thin out as the cloud settles.
        const std::size_t end = out.size() * 7 / 10;
        // Rolls the dice every 64 samples between 0.08 s and 70% of the length, which leaves the
        // end free for the rumble. With debris 0.9 the chance per try is about 5% at 0.45 s.
        for (std::size_t i = framesFor(0.08); i < end; i += 64) {
            const float t = i * kDt;
            if (rng.uniform() < b.debris * 0.16f * expDecay(t, 0.45f))
                addNoise(out, i, rng, Kind::BandPass, rng.range(1200.0f, 4200.0f), 2.5f, 0.0005f,
                         rng.range(0.004f, 0.015f), rng.range(0.2f, 0.6f));
        }
    }
    // Saturating the finished mix, not the single layers, lets the loud opening press down
    // everything that sounds with it.
    saturate(out, 1.6f);
    return out;
}

Sound fromMono(std::vector<float> v) {
    Sound s;
    s.channels = 1;
    s.samples = std::move(v);
    return s;
}

}  // namespace

// --- interface --------------------------------------------------------------

Sound renderButton() {
    Rng rng(101);
    std::vector<float> v(framesFor(0.08));
    addThump(v, 0, 2600.0f, 1900.0f, 0.004f, 0.0004f, 0.007f, 0.8f);
    addThump(v, 0, 1150.0f, 1000.0f, 0.01f, 0.0006f, 0.012f, 0.35f);
    addNoise(v, 0, rng, Kind::HighPass, 4000.0f, 0.7f, 0.0002f, 0.002f, 0.5f);
    // Fades in over 0.5 ms where the default is 2 ms, because the attacks here take 0.2 to 0.6 ms
    // and a longer fade would blunt the click.
    return finish(fromMono(std::move(v)), 0.8f, 0.0005, 0.01);
}

Sound renderKey() {
    // A rounder, wooden "tock" than the button tick.
    Rng rng(102);
    std::vector<float> v(framesFor(0.11));
    addThump(v, 0, 1700.0f, 1250.0f, 0.006f, 0.0005f, 0.016f, 0.8f);
    addThump(v, 0, 2900.0f, 2800.0f, 0.01f, 0.0003f, 0.005f, 0.3f);
    addNoise(v, 0, rng, Kind::BandPass, 3000.0f, 1.5f, 0.0002f, 0.003f, 0.4f);
    return finish(fromMono(std::move(v)), 0.8f, 0.0005, 0.015);
}

Sound renderSelected() {
    // A weapon made ready: slide out, slide home with a solid clack.
    Rng rng(103);
    std::vector<float> v(framesFor(0.36));
    addNoise(v, 0, rng, Kind::BandPass, 3600.0f, 3.0f, 0.0003f, 0.008f, 1.0f);
    addRing(v, 0, 2100.0f, {1.0f, 1.57f, 2.31f}, 0.03f, 0.35f);
    {
        Biquad slide(Kind::BandPass, 1800.0f, 1.2f);
        // The slide fills the gap between the two clicks, and b equals home below, so the clack
        // lands just as the scrape ends. Move both together.
        const std::size_t a = framesFor(0.03), b = framesFor(0.13);
        for (std::size_t i = a; i < b; ++i)
            v[i] += 0.25f * slide.process(rng.bipolar()) * bump((i - a) * kDt, (b - a) * kDt, 0.7f);
    }
    const std::size_t home = framesFor(0.13);
    addNoise(v, home, rng, Kind::BandPass, 2500.0f, 2.0f, 0.0003f, 0.012f, 1.2f);
    addRing(v, home, 1450.0f, {1.0f, 2.13f, 3.4f}, 0.06f, 0.45f);
    addThump(v, home, 260.0f, 140.0f, 0.01f, 0.001f, 0.03f, 0.5f);
    return finish(fromMono(std::move(v)));
}

Sound renderChange() {
    // Whoosh: noise through a band-pass that sweeps up and back down.
    Rng rng(104);
    const float len = 0.55f;
    std::vector<float> v(framesFor(len));
    Biquad band, body;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        const float x = t / len;
        // The power of 0.8 brings the top of the sweep forward to about 42% of the length, roughly
        // 0.23 s, so it rises faster than it falls.
        const float sweep = std::sin(std::numbers::pi_v<float> * std::pow(x, 0.8f));
        if ((i & 7) == 0) {
            // Climbs from 350 Hz to nine times that, 3150 Hz. With sweep in the exponent, equal
            // steps of it are equal musical steps.
            band.set(Kind::BandPass, 350.0f * std::pow(9.0f, sweep), 1.4f);
            body.set(Kind::LowPass, 250.0f + 700.0f * sweep, 0.7f);
        }
        const float n = rng.bipolar();
        // Both filters take the same noise value, so they colour a single whoosh and do not layer
        // two.
        v[i] = (band.process(n) + 0.4f * body.process(n)) * bump(t, len, 0.55f);
    }
    return finish(fromMono(std::move(v)), 0.8f, 0.005, 0.05);
}

Sound renderGetAward() {
    // Rising chime run with a shimmer of sparkles over a warm chord.
    Rng rng(105);
    std::vector<float> v(framesFor(1.9));
    const std::array<float, 7> run{76, 79, 81, 83, 86, 88, 91};  // E6 pentatonic climb
    for (std::size_t k = 0; k < run.size(); ++k)
        addBell(v, framesFor(0.065 * k), midiToHz(run[k]), 0.55f, 0.5f);
    // Strikes at 0.455 s, one step after the run's last note, and rings twice as long to close the
    // phrase.
    addBell(v, framesFor(0.065 * run.size()), midiToHz(88), 1.1f, 0.45f);
    for (float note : {60.0f, 64.0f, 67.0f}) {
        Osc o;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const float t = i * kDt;
            v[i] += 0.09f * o.sine(midiToHz(note)) * attackDecay(t, 0.05f, 0.6f);
        }
    }
    for (std::size_t i = framesFor(0.05); i < v.size() * 8 / 10; i += 128) {
        // One try every 128 samples with a falling chance, so the sparkles are dense at first and
        // then thin out.
        if (rng.uniform() < 0.16f * expDecay(i * kDt, 0.6f))
            addBell(v, i, rng.range(3200.0f, 7800.0f), rng.range(0.02f, 0.06f), rng.range(0.05f, 0.15f));
    }
    return finish(fromMono(std::move(v)), 0.85f, 0.001, 0.1);
}

Sound renderWin() {
    // Major arpeggio up to a held chord: C E G C, then C major with the tonic on top.
    std::vector<float> v(framesFor(2.5));
    const std::array<float, 4> arp{72, 76, 79, 84};
    for (std::size_t k = 0; k < arp.size(); ++k) {
        addBrass(v, framesFor(0.11 * k), midiToHz(arp[k]), 0.1f, 0.6f);
        addBell(v, framesFor(0.11 * k), midiToHz(arp[k] + 12), 0.25f, 0.15f);
    }
    // The arpeggio steps are 0.11 s apart and the last begins at 0.33 s, so the chord enters after
    // a slightly longer wait while earlier notes still ring.
    const std::size_t chordAt = framesFor(0.48);
    for (float note : {60.0f, 67.0f, 72.0f, 76.0f, 79.0f, 84.0f})
        addBrass(v, chordAt, midiToHz(note), 1.3f, note == 84.0f ? 0.5f : 0.35f, 0.0f, 0.004f);
    addBell(v, chordAt, midiToHz(96), 0.8f, 0.12f);
    addThump(v, chordAt, 120.0f, 55.0f, 0.03f, 0.002f, 0.25f, 0.5f);
    return finish(fromMono(std::move(v)), 0.88f, 0.002, 0.2);
}

Sound renderLose() {
    // Falling minor line ending on a long, sagging tonic over a dark chord.
    std::vector<float> v(framesFor(2.8));
    const std::array<float, 3> line{67, 63, 62};  // G, E flat, D ...
    for (std::size_t k = 0; k < line.size(); ++k)
        addBrass(v, framesFor(0.36 * k), midiToHz(line[k]), 0.3f, 0.55f);
    // Three steps of 0.36 s, so the final note falls on the next beat of the line.
    const std::size_t last = framesFor(1.08);
    // Only this voice bends, 1.2 semitones down from 0.52 s into the note, and so it rubs against
    // the steady chord below. With its release it would last until 2.98 s; the buffer ends at 2.8
    // s, and the 0.25 s fade in finish smooths that cut.
    addBrass(v, last, midiToHz(60), 1.3f, 0.6f, midiToHz(58.8f), 0.012f);  // ... C, sagging flat
    for (float note : {48.0f, 51.0f, 55.0f}) addBrass(v, last, midiToHz(note), 1.3f, 0.22f);
    addThump(v, last, 90.0f, 45.0f, 0.04f, 0.003f, 0.35f, 0.45f);
    return finish(fromMono(std::move(v)), 0.88f, 0.002, 0.25);
}

Sound renderOpStart() {
    // The banner stamping in: a deep hit with an iron clang on top.
    Rng rng(106);
    std::vector<float> v(framesFor(1.2));
    addThump(v, 0, 140.0f, 42.0f, 0.03f, 0.002f, 0.22f, 1.0f);
    addNoise(v, 0, rng, Kind::LowPass, 2500.0f, 0.7f, 0.001f, 0.05f, 0.7f);
    addNoise(v, 0, rng, Kind::HighPass, 3000.0f, 0.7f, 0.0003f, 0.006f, 0.6f);
    addRing(v, 0, 310.0f, {1.0f, 2.32f, 3.87f, 5.21f, 6.9f}, 0.45f, 0.4f);
    saturate(v, 1.4f);
    // Added after saturate, so the reflection is a plain quieter copy and does not push the hit
    // itself further into distortion.
    addSlap(v, 0.09f, 0.25f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0005, 0.1);
}

Sound renderOpEnd() {
    // Call to arms: a two-note horn over a drum hit.
    Rng rng(107);
    std::vector<float> v(framesFor(1.5));
    addThump(v, 0, 160.0f, 60.0f, 0.03f, 0.002f, 0.15f, 0.6f);
    addNoise(v, 0, rng, Kind::BandPass, 1800.0f, 0.8f, 0.001f, 0.08f, 0.5f);
    addBrass(v, 0, midiToHz(50), 0.22f, 0.7f);
    // The horn leaps a fifth, from note 50 to 57, and the voice added next doubles it an octave
    // lower. The first note's release still sounds under the second.
    addBrass(v, framesFor(0.26), midiToHz(57), 0.9f, 0.8f, 0.0f, 0.006f);
    addBrass(v, framesFor(0.26), midiToHz(45), 0.9f, 0.35f);
    addSlap(v, 0.13f, 0.2f);
    return finish(fromMono(std::move(v)), 0.88f, 0.002, 0.15);
}

// --- weapons ----------------------------------------------------------------

Sound renderMachineGun() {
    // Three rounds: a sharp crack, a powder body and a low thump each.
    Rng rng(201);
    std::vector<float> v(framesFor(0.6));
    const std::array<float, 3> at{0.0f, 0.088f, 0.174f};
    for (std::size_t k = 0; k < at.size(); ++k) {
        const std::size_t s = framesFor(at[k]);
        // The rounds weaken to 1.0, 0.92 and 0.84, and the ring below rises 150 Hz per round, so
        // the burst does not sound like one shot repeated.
        const float g = 1.0f - 0.08f * k;
        addNoise(v, s, rng, Kind::HighPass, 2500.0f, 0.8f, 0.0003f, 0.011f, 1.1f * g);
        addNoise(v, s, rng, Kind::LowPass, 1600.0f, 0.9f, 0.001f, 0.04f, 0.9f * g);
        addThump(v, s, 150.0f, 55.0f, 0.012f, 0.001f, 0.05f, 1.0f * g);
        addNoise(v, s, rng, Kind::LowPass, 500.0f, 0.7f, 0.002f, 0.1f, 0.5f * g);
        addRing(v, s + framesFor(0.004), 3100.0f + 150.0f * k, {1.0f, 1.7f}, 0.02f, 0.05f);
    }
    saturate(v, 2.0f);
    addSlap(v, 0.021f, 0.25f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0003, 0.06);
}

Sound renderRocket() {
    // Ignition pop, then a roaring hiss that climbs and trails away.
    Rng rng(202);
    BrownNoise brown(rng);
    Wander flutter(rng, 30.0f);
    const float len = 1.6f;
    std::vector<float> v(framesFor(len));
    Biquad roar, rumble(Kind::LowPass, 140.0f, 0.7f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // The hiss climbs from 500 Hz towards 2900 Hz and is near 2020 Hz after 0.35 s.
        if ((i & 7) == 0) roar.set(Kind::BandPass, 500.0f + 2400.0f * (1.0f - expDecay(t, 0.35f)), 0.9f);
        const float env = bump(t, len, 0.12f) * (0.8f + 0.2f * flutter.next());
        // The rumble has an extra decay of 0.5 s on top of the shared envelope, so the low end
        // leaves first and the hiss remains.
        v[i] = roar.process(rng.bipolar()) * env + 3.0f * rumble.process(brown.next()) * env * expDecay(t, 0.5f);
    }
    addThump(v, 0, 220.0f, 70.0f, 0.02f, 0.001f, 0.07f, 0.9f);
    addNoise(v, 0, rng, Kind::HighPass, 1500.0f, 0.7f, 0.0005f, 0.02f, 0.6f);
    saturate(v, 1.3f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0005, 0.2);
}

Sound renderCannon() {
    // The gun itself: a heavy boom with a short rumble and a wall slap.
    Rng rng(203);
    BrownNoise brown(rng);
    std::vector<float> v(framesFor(1.4));
    Biquad body, low(Kind::LowPass, 90.0f, 0.7f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // The opening is nearly unfiltered noise at about 4400 Hz. The cutoff collapses within a
        // few 50 ms constants, leaving a dull boom.
        if ((i & 7) == 0) body.set(Kind::LowPass, 180.0f + 4200.0f * expDecay(t, 0.05f), 0.8f);
        v[i] = body.process(rng.bipolar()) * attackDecay(t, 0.002f, 0.18f) +
               6.0f * low.process(brown.next()) * attackDecay(t, 0.02f, 0.45f);
    }
    addThump(v, 0, 150.0f, 36.0f, 0.035f, 0.0015f, 0.26f, 1.4f);
    addNoise(v, 0, rng, Kind::HighPass, 2200.0f, 0.7f, 0.0003f, 0.008f, 1.0f);
    saturate(v, 1.8f);
    addSlap(v, 0.11f, 0.3f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0005, 0.15);
}

Sound renderCannonEnd() {
    // Set against renderExplosion, this one lasts longer, thumps lower (38 Hz against 45) and
    // throws more debris (0.9 against 0.5).
    return finish(fromMono(blast({2.3f, 6500.0f, 120.0f, 0.16f, 0.45f, 0.9f, 1.1f, 38.0f, 0.3f, 0.9f, 204})), 0.89f,
                  0.0005, 0.3);
}

Sound renderExplosion() {
    return finish(fromMono(blast({1.9f, 6000.0f, 150.0f, 0.12f, 0.35f, 0.7f, 0.9f, 45.0f, 0.2f, 0.5f, 205})), 0.89f,
                  0.0005, 0.25);
}

Sound renderThunder() {
    // Close strike: a tearing crack and crackle, then a rolling rumble.
    Rng rng(206);
    BrownNoise brown(rng);
    Wander roll(rng, 3.0f);
    const float len = 3.4f;
    std::vector<float> v(framesFor(len));
    Biquad low(Kind::LowPass, 160.0f, 0.7f), low2(Kind::LowPass, 220.0f, 0.7f), mid(Kind::BandPass, 450.0f, 0.8f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // The swell stays between about 0.1 and 1.1, so the thunder rolls but does not drop out or
        // flip its sign.
        const float swell = 0.6f + 0.5f * roll.next();
        v[i] = 7.0f * low2.process(low.process(brown.next())) * attackDecay(t, 0.08f, 1.1f) * swell +
               0.6f * mid.process(rng.bipolar()) * attackDecay(t, 0.01f, 0.45f) * swell;
    }
    addNoise(v, 0, rng, Kind::HighPass, 1200.0f, 0.7f, 0.001f, 0.07f, 1.4f);
    // Tries for a crackle every 48 samples during the first 0.7 s, at a chance that starts at 35%
    // and decays quickly.
    for (std::size_t i = 0; i < framesFor(0.7); i += 48) {
        if (rng.uniform() < 0.35f * expDecay(i * kDt, 0.25f))
            addNoise(v, i, rng, Kind::HighPass, rng.range(1500.0f, 5000.0f), 0.8f, 0.0002f, rng.range(0.002f, 0.008f),
                     rng.range(0.4f, 1.2f));
    }
    addThump(v, 0, 110.0f, 40.0f, 0.05f, 0.004f, 0.3f, 0.8f);
    saturate(v, 1.5f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0005, 0.4);
}

Sound renderAirRaid() {
    // A formation of propeller bombers passing overhead under a wailing siren.
    Rng rng(207);
    const float len = 3.0f;
    std::vector<float> v(framesFor(len));
    // Different starting phases keep the four saws from lining up into one hard edge at the start.
    // Their pitches lie 3.5 to 4 Hz apart, which gives the slow throb of several engines.
    std::array<Osc, 4> engines{Osc(0.0f), Osc(0.21f), Osc(0.53f), Osc(0.77f)};
    const std::array<float, 4> engineHz{92.0f, 95.5f, 99.0f, 103.0f};
    std::array<Osc, 4> blades;
    Biquad droneLp(Kind::LowPass, 650.0f, 0.8f), wind(Kind::BandPass, 900.0f, 0.6f);
    Osc siren;
    Biquad sirenLp(Kind::LowPass, 2200.0f, 0.7f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // Doppler: pitch high while approaching, sliding down as they pass at mid-flight.
        const float doppler = 1.0f + 0.06f * -std::tanh((t - 1.4f) / 0.45f);
        float drone = 0.0f;
        for (std::size_t k = 0; k < engines.size(); ++k) {
            // The flutter runs at a quarter of the engine's pitch, 23 Hz for the first, and
            // follows the same Doppler shift so that both stay in step.
            const float beat = 0.65f + 0.35f * blades[k].sine(engineHz[k] * 0.25f * doppler);
            drone += engines[k].saw(engineHz[k] * doppler) * beat;
        }
        const float near = bump(t, len + 0.3f, 0.48f);
        float s = droneLp.process(drone) * near * 0.5f;
        s += 0.15f * wind.process(rng.bipolar()) * near;
        // One wail lasts 2.8 s, from 330 Hz up to 660 Hz at 1.4 s and back. The top coincides with
        // the moment the planes pass.
        const float sirenHz = 330.0f + 330.0f * (0.5f - 0.5f * std::cos(kTwoPi * t / 2.8f));
        // The sine reads the square oscillator's own phase, so the two waves stay locked together
        // while the pitch moves.
        const float sirenTone = 0.6f * siren.square(sirenHz, 0.5f) + 0.4f * std::sin(kTwoPi * siren.phase());
        s += 0.22f * sirenLp.process(sirenTone) * std::min(1.0f, t / 0.3f);
        v[i] = s;
    }
    return finish(fromMono(std::move(v)), 0.88f, 0.02, 0.3);
}

Sound renderSword() {
    // A blade drawn through the air and struck: swish, then a long metallic ring.
    Rng rng(208);
    std::vector<float> v(framesFor(1.6));
    {
        Biquad swish;
        const float len = 0.14f;
        for (std::size_t i = 0; i < framesFor(len); ++i) {
            const float t = i * kDt;
            // Rises from 1500 Hz to 3.5 times that, 5250 Hz, within 0.14 s. The strike below comes
            // at 0.12 s, so the swish runs into it without a gap.
            if ((i & 7) == 0) swish.set(Kind::BandPass, 1500.0f * std::pow(3.5f, t / len), 2.0f);
            v[i] += 0.7f * swish.process(rng.bipolar()) * bump(t, len, 0.8f);
        }
    }
    const std::size_t strike = framesFor(0.12);
    addNoise(v, strike, rng, Kind::HighPass, 3000.0f, 0.7f, 0.0002f, 0.006f, 0.8f);
    addRing(v, strike, 820.0f, {1.0f, 2.76f, 5.40f, 8.93f, 1.51f}, 1.0f, 0.6f);
    return finish(fromMono(std::move(v)), 0.87f, 0.001, 0.25);
}

// --- the wall, the survivors and the dead --------------------------------------

Sound renderWarning() {
    // Air-raid style wail, two rise-and-fall cycles. The pitch curve is scaled
    // so the loop holds a whole number of cycles, and the filter runs one lap
    // before the kept lap, so the wrap is seamless.
    const double len = 2.4;
    const std::size_t n = framesFor(len);
    auto hzAt = [&](std::size_t i) {
        const double t = static_cast<double>(i) / kSampleRate;
        return 520.0 + 380.0 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / 1.2));
    };
    double cycles = 0.0;
    for (std::size_t i = 0; i < n; ++i) cycles += hzAt(i) / kSampleRate;
    // The curve averages 710 Hz, about 1704 cycles in 2.4 s. scale corrects the small remainder so
    // that the phase ends a lap where it began. Without it the loop point would click.
    const double scale = std::round(cycles) / cycles;
    Sound s = monoSilence(len);
    Biquad lp(Kind::LowPass, 2400.0f, 0.7f), hp(Kind::HighPass, 200.0f, 0.7f);
    double phase = 0.0;
    // The first lap is thrown away. It only lets the filters settle, so the second starts in the
    // state that the end of a lap leaves behind. Filter state and phase must both carry over
    // between laps.
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            const float ph = static_cast<float>(phase);
            const float tone = (ph < 0.5f ? 0.55f : -0.55f) + 0.45f * std::sin(kTwoPi * ph) +
                               0.15f * std::sin(2.0f * kTwoPi * ph);
            const float y = hp.process(lp.process(tone));
            if (lap == 1) s.samples[i] = y;
            phase += hzAt(i) * scale / kSampleRate;
            // Keeps the phase in 0 to 1, so its conversion to float does not lose precision as
            // cycles add up.
            phase -= std::floor(phase);
        }
    }
    // Only the level is adjusted. Edge fades would leave a dip on each repeat.
    normalise(s, 0.7f);
    return s;
}

Sound renderHeartbeat() {
    // Two beats of "lub-dub"; tails wrap around so the loop is seamless.
    Rng rng(301);
    Sound s = monoSilence(1.6);
    for (int beat = 0; beat < 2; ++beat) {
        for (int part = 0; part < 2; ++part) {
            // Every thump is rendered alone and then mixed in. They start at 0.02, 0.29, 0.82 and
            // 1.09 s, and the last buffer ends at 1.59 s, just inside the 1.6 s loop. The beats
            // are 0.8 s apart, half the loop, so the rhythm stays even across the repeat.
            std::vector<float> thump(framesFor(0.5));
            const float g = part == 0 ? 1.0f : 0.7f;
            addThump(thump, 0, part == 0 ? 85.0f : 95.0f, part == 0 ? 45.0f : 52.0f, 0.02f, 0.008f, 0.07f, g);
            addNoise(thump, 0, rng, Kind::LowPass, 160.0f, 0.8f, 0.006f, 0.05f, 0.8f * g);
            const double at = beat * 0.8 + part * 0.27 + 0.02;
            mixInto(s, thump, static_cast<long>(framesFor(at)), 1.0f, 1.0f, true);
        }
    }
    removeDc(s, true);
    normalise(s, 0.88f);
    return s;
}

Sound renderHit() {
    // A blow on the barricade: dull thud with a wooden knock.
    Rng rng(302);
    std::vector<float> v(framesFor(0.45));
    addThump(v, 0, 140.0f, 62.0f, 0.02f, 0.002f, 0.09f, 1.0f);
    addNoise(v, 0, rng, Kind::LowPass, 900.0f, 0.8f, 0.001f, 0.05f, 0.8f);
    // The narrow band around 420 Hz makes the noise ring like a struck board, while the layers
    // above carry the dull weight.
    addNoise(v, 0, rng, Kind::BandPass, 420.0f, 4.0f, 0.001f, 0.06f, 1.2f);
    saturate(v, 1.5f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0005, 0.05);
}

Sound renderCrash() {
    // Planks giving way: a cluster of splintering cracks and falling debris.
    Rng rng(303);
    std::vector<float> v(framesFor(0.85));
    addThump(v, 0, 120.0f, 55.0f, 0.02f, 0.002f, 0.08f, 0.9f);
    for (int k = 0; k < 9; ++k) {
        // The first crack is forced to time zero so that the sound starts at once. The other eight
        // scatter over 0.22 s. The random value is drawn for k = 0 as well.
        const std::size_t at = framesFor(rng.range(0.0f, 0.22f) * (k == 0 ? 0.0f : 1.0f));
        addNoise(v, at, rng, Kind::BandPass, rng.range(700.0f, 3500.0f), rng.range(2.0f, 5.0f), 0.0003f,
                 rng.range(0.01f, 0.04f), rng.range(0.6f, 1.3f));
    }
    for (std::size_t i = framesFor(0.1); i < framesFor(0.7); i += 96) {
        if (rng.uniform() < 0.12f * expDecay(i * kDt, 0.25f))
            addNoise(v, i, rng, Kind::BandPass, rng.range(1500.0f, 4500.0f), 3.0f, 0.0003f, 0.008f,
                     rng.range(0.2f, 0.5f));
    }
    addNoise(v, 0, rng, Kind::BandPass, 1800.0f, 0.8f, 0.005f, 0.2f, 0.35f);
    saturate(v, 1.4f);
    return finish(fromMono(std::move(v)), 0.89f, 0.0005, 0.08);
}

Sound renderScream() {
    // A zombie's death shriek: rasping "aaaoh" falling in pitch.
    VoiceSpec v;
    v.seconds = 0.95f;
    v.pitch = [](float t) { return 180.0f + 170.0f * expDecay(t, 0.35f); };
    // The 0.95 repeats v.seconds, so change both when the length changes.
    v.amp = [](float t) { return bump(t, 0.95f, 0.15f); };
    v.from = kVowelA;
    v.to = kVowelO;
    v.glideStart = 0.3f;
    v.glideEnd = 0.9f;
    v.formantScale = 1.1f;
    v.breath = 0.35f;
    v.rasp = 0.8f;
    v.growlHz = 28.0f;
    v.growlDepth = 0.35f;
    v.seed = 304;
    std::vector<float> out = voice(v);
    saturate(out, 2.2f);
    return finish(fromMono(std::move(out)), 0.88f, 0.003, 0.08);
}

Sound renderManAttack() {
    // "Hah!": a short breathy onset, then a clipped, forceful vowel.
    VoiceSpec v;
    v.seconds = 0.38f;
    v.pitch = [](float t) { return 118.0f + 40.0f * expDecay(t, 0.12f); };
    // The vowel's envelope is shifted by 30 ms, and a weaker 50 ms puff covers that gap, which
    // gives the breath before the shout.
    v.amp = [](float t) { return attackDecay(t - 0.03f, 0.02f, 0.12f) + 0.4f * bump(t, 0.05f, 0.5f); };
    v.from = kVowelE;
    v.to = kVowelA;
    v.glideStart = 0.02f;
    v.glideEnd = 0.09f;
    v.breath = 0.25f;
    v.rasp = 0.25f;
    v.seed = 305;
    std::vector<float> out = voice(v);
    saturate(out, 1.6f);
    return finish(fromMono(std::move(out)), 0.88f, 0.002, 0.04);
}

Sound renderWomanAttack() {
    // "Hya!": higher voice, an "ee" sliding into a bright "ah".
    VoiceSpec v;
    v.seconds = 0.38f;
    v.pitch = [](float t) { return 265.0f + 70.0f * bump(t, 0.3f, 0.25f); };
    v.amp = [](float t) { return attackDecay(t - 0.015f, 0.02f, 0.13f); };
    v.from = kVowelI;
    v.to = kVowelA;
    v.glideStart = 0.02f;
    v.glideEnd = 0.08f;
    // Moves the formants up by 17%, so the first one of "ah" goes from 730 to about 854 Hz. This
    // suggests a smaller throat independently of the pitch.
    v.formantScale = 1.17f;
    v.breath = 0.2f;
    v.rasp = 0.1f;
    v.seed = 306;
    std::vector<float> out = voice(v);
    saturate(out, 1.4f);
    return finish(fromMono(std::move(out)), 0.88f, 0.002, 0.04);
}

Sound renderGroan(int variant) {
    // The horde: low, wandering moans and growls. Each variant differs in
    // length, pitch, vowel path, flutter and distance.
    struct GroanSpec {
        float seconds, pitch, pitchSwing;
        Vowel from, to;
        float growlHz, growlDepth, rasp;
        float distance;  // 0 near, 1 far (darker, with an echo)
    };
    static const std::array<GroanSpec, 8> specs{{
        {1.6f, 95.0f, 25.0f, kVowelU, kVowelA, 0.0f, 0.0f, 0.6f, 0.2f},
        {2.0f, 80.0f, 20.0f, kVowelO, kVowelU, 18.0f, 0.3f, 0.8f, 0.0f},
        {1.3f, 120.0f, 40.0f, kVowelA, kVowelO, 25.0f, 0.45f, 0.9f, 0.0f},
        {2.3f, 72.0f, 15.0f, kVowelU, kVowelO, 0.0f, 0.0f, 0.5f, 0.8f},
        {1.5f, 105.0f, 30.0f, kVowelE, kVowelU, 12.0f, 0.25f, 0.7f, 0.4f},
        {1.9f, 88.0f, 35.0f, kVowelO, kVowelA, 32.0f, 0.5f, 1.0f, 0.1f},
        {1.2f, 140.0f, 50.0f, kVowelA, kVowelU, 40.0f, 0.6f, 1.0f, 0.0f},
        {2.2f, 65.0f, 18.0f, kVowelU, kVowelU, 8.0f, 0.4f, 0.7f, 0.6f},
    }};
    // A variant outside 1 to 8 uses the nearest row. The seeds below take the unclamped number, so
    // 9 has the shape of groan 8 with different random detail.
    const GroanSpec& g = specs[static_cast<std::size_t>(std::clamp(variant, 1, 8) - 1)];
    // std::function copies its lambda, and Wander holds only a reference to its generator. Shared
    // pointers let copies use one contour, and capturing wander as well keeps the generator alive,
    // although the lambda body does not mention it.
    auto wander = std::make_shared<Rng>(400 + variant);
    auto contour = std::make_shared<Wander>(*wander, 2.5f);
    VoiceSpec v;
    v.seconds = g.seconds;
    const float len = g.seconds;
    v.pitch = [g, len, wander, contour](float t) {
        // Adds an arch over the groan, a random wander and a slow sag. For variant 1 the swing is
        // 25 Hz, so the sag ends 7.5 Hz down. contour moves on with each call, so calling pitch
        // more than once per sample would speed the wander up.
        return g.pitch + g.pitchSwing * (0.6f * std::sin(std::numbers::pi_v<float> * t / len) + 0.4f * contour->next()) -
               0.3f * g.pitchSwing * t / len;
    };
    v.amp = [len](float t) { return bump(t, len, 0.3f); };
    v.from = g.from;
    v.to = g.to;
    v.glideStart = 0.1f * len;
    v.glideEnd = 0.8f * len;
    v.formantScale = 0.92f;
    v.breath = 0.3f;
    v.rasp = g.rasp;
    v.growlHz = g.growlHz;
    v.growlDepth = g.growlDepth;
    v.seed = 500 + variant;
    std::vector<float> out = voice(v);
    saturate(out, 1.8f);
    if (g.distance > 0.0f) {
        // Distance lowers the cutoff: 0.8 gives 1600 Hz, so far groans sound muffled.
        OnePole dark(4000.0f - 3000.0f * g.distance);
        for (float& x : out) x = dark.process(x);
        // Lengthens the buffer before the echo is added, since addSlap cannot grow it and the 0.17
        // s reflection would be cut off.
        out.resize(out.size() + framesFor(0.35), 0.0f);
        addSlap(out, 0.17f, 0.3f * g.distance);
    }
    // Distant groans are also quieter: the peak is 0.88 at distance 0 and about 0.66 at 0.8.
    return finish(fromMono(std::move(out)), 0.6f + 0.28f * (1.0f - g.distance), 0.01, 0.15);
}

}  // namespace assetgen::sound
