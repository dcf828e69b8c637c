/*
 * Synthesises two looping stereo tracks from code alone, a battle theme and a menu theme. Small
 * voice functions each render one drum hit, note or chord to a mono buffer, and a render function
 * places those buffers on a beat grid held by Loop. Loop keeps two buffers of equal length, the
 * dry mix and the signal sent to the echo, and notes add into them. Its finish step must come
 * after the last note, because it reads both buffers to build the echo and set the final level.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "SoundRecipes.h"
#include "SoundSynth.h"

namespace assetgen::sound {

namespace {

using Kind = Biquad::Kind;
// Seconds per sample. Voices compute t from the sample index instead of summing kDt, so rounding
// errors do not build up over long notes.
constexpr float kDt = 1.0f / kSampleRate;

// A loop laid out on a beat grid; every note is mixed with wrap-around, so
// tails that run past the end ring on at the start and the seam is inaudible.
class Loop {
public:
    // The beat is rounded to whole frames first and the loop length is built from it, so bars and
    // seam share one grid. At a rate of 48000, 132 bpm would give 21818.18 frames, stored as
    // 21818.
    Loop(float bpm, int bars)
        : framesPerBeat_(static_cast<long>(std::lround(kSampleRate * 60.0 / bpm))), bars_(bars) {
        mix_.channels = 2;
        mix_.samples.assign(static_cast<std::size_t>(framesPerBeat_ * 4 * bars) * 2, 0.0f);
        // Copied after the assign so both buffers have the same size; finish uses the same indices
        // for both.
        echo_ = mix_;
    }
    // Converts the whole position at once, so at most one rounding separates a note from the grid.
    // Bar 2, beat 1.5 is 9.5 beats from the start.
    long frameAt(int bar, float beat) const {
        return std::lround((bar * 4.0 + beat) * static_cast<double>(framesPerBeat_));
    }
    // Taken from the rounded beat, not from bpm, so note lengths agree with the grid.
    float beatSeconds() const { return static_cast<float>(framesPerBeat_) / kSampleRate; }
    int bars() const { return bars_; }
    // Pan -1 left .. 1 right; `send` feeds the ping-pong echo.
    void add(const std::vector<float>& v, int bar, float beat, float gain, float pan = 0.0f, float send = 0.0f) {
        // Equal-power pan: the squares of l and r add up to gain squared, so loudness holds across
        // the field. Pan 0 gives each side about 0.707 of gain, and 0.35 gives 0.57 and 0.82. Pan
        // must stay within -1 to 1, or a square root goes negative.
        const float l = gain * std::sqrt(0.5f * (1.0f - pan));
        const float r = gain * std::sqrt(0.5f * (1.0f + pan));
        mixInto(mix_, v, frameAt(bar, beat), l, r, true);
        if (send > 0.0f) mixInto(echo_, v, frameAt(bar, beat), l * send, r * send, true);
    }
    // Each buffer goes to one side at full gain, without the pan law and without feeding the echo.
    void addStereo(const std::vector<float>& left, const std::vector<float>& right, int bar, float beat, float gain) {
        mixInto(mix_, left, frameAt(bar, beat), gain, 0.0f, true);
        mixInto(mix_, right, frameAt(bar, beat), 0.0f, gain, true);
    }
    // Ping-pong echo computed around the loop: two laps settle the feedback
    // that crosses the seam.
    Sound finish(float delayBeats, float feedback, float peak) {
        const long n = static_cast<long>(mix_.frames());
        const long d = std::lround(delayBeats * framesPerBeat_);
        std::vector<float> wet(echo_.samples.size(), 0.0f);
        // Declared outside the lap loop so the filter state at the end of lap one carries over the
        // seam into lap two.
        OnePole darkL(3500.0f), darkR(3500.0f);
        // In lap one the first d frames read wet values from the end of the loop that are still
        // zero. Lap two overwrites everything, now reading the tails that lap one left there.
        // Assigning instead of adding keeps the echo from doubling.
        for (int lap = 0; lap < 2; ++lap) {
            for (long i = 0; i < n; ++i) {
                // The remainder of a negative number is negative in C++, hence the added n. With n
                // 100, d 30 and i 10, -20 becomes 80; the second remainder brings non-negative
                // cases back into range.
                const long j = ((i - d) % n + n) % n;
                // Each repeat crosses to the other side and gets a little darker.
                wet[2 * i] = echo_.samples[2 * j + 1] + feedback * darkL.process(wet[2 * j + 1]);
                wet[2 * i + 1] = echo_.samples[2 * j] + feedback * darkR.process(wet[2 * j]);
            }
        }
        Sound out = mix_;
        for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] += 0.6f * wet[i];
        // Clipping changes both offset and level, so DC removal follows it and normalising to the
        // requested peak comes last.
        for (float& x : out.samples) x = softClip(1.2f * x);
        removeDc(out, true);
        normalise(out, peak);
        return out;
    }

private:
    long framesPerBeat_;
    int bars_;
    // Interleaved stereo: left at 2 * i, right at 2 * i + 1. finish works on a copy, so neither
    // buffer is altered by it.
    Sound mix_;
    Sound echo_;
};

// --- drums ----------------------------------------------------------------

std::vector<float> kick(float punch = 1.0f) {
    std::vector<float> v(framesFor(0.4));
    Osc o;
    Rng rng(11);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // The pitch drop makes the thump: at punch 1 it sweeps from 166 Hz toward 46 Hz, at 0.35
        // from only 88 Hz. punch also scales the noise click, so a low value softens both.
        const float f = 46.0f + 120.0f * punch * expDecay(t, 0.028f);
        v[i] = softClip(1.6f * o.sine(f) * attackDecay(t, 0.001f, 0.16f)) +
               0.25f * punch * rng.bipolar() * expDecay(t, 0.002f);
    }
    return v;
}

// tau sets only the length of the noise; the pitched body keeps its own short decay. Callers vary
// the seed so that repeated hits do not share the same noise.
std::vector<float> snare(std::uint64_t seed, float tau = 0.11f) {
    std::vector<float> v(framesFor(0.35));
    Osc body;
    Rng rng(seed);
    Biquad band(Kind::BandPass, 2200.0f, 0.6f), hp(Kind::HighPass, 900.0f, 0.7f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        const float f = 175.0f + 60.0f * expDecay(t, 0.01f);
        const float n = rng.bipolar();
        v[i] = 0.55f * body.sine(f) * attackDecay(t, 0.001f, 0.045f) +
               0.9f * (band.process(n) + 0.5f * hp.process(n)) * attackDecay(t, 0.001f, tau);
    }
    return v;
}

std::vector<float> hat(std::uint64_t seed, bool open) {
    // Buffer length and tau are chosen together; a longer tau needs a longer buffer or the tail is
    // cut off.
    std::vector<float> v(framesFor(open ? 0.4 : 0.08));
    Rng rng(seed);
    Biquad hp(Kind::HighPass, 7500.0f, 0.8f), band(Kind::BandPass, 10000.0f, 1.5f);
    const float tau = open ? 0.12f : 0.018f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        const float n = rng.bipolar();
        v[i] = (hp.process(n) + 0.6f * band.process(n)) * attackDecay(t, 0.0005f, tau);
    }
    return v;
}

std::vector<float> tom(float hz) {
    std::vector<float> v(framesFor(0.5));
    Osc o;
    Rng rng(17);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // Pitch starts at one and a half times hz and falls to it, so the 110 Hz tom begins at 165
        // Hz.
        v[i] = o.sine(hz * (1.0f + 0.5f * expDecay(t, 0.03f))) * attackDecay(t, 0.001f, 0.14f) +
               0.1f * rng.bipolar() * expDecay(t, 0.01f);
    }
    return v;
}

// --- tones ------------------------------------------------------------------

// Plucked synth bass: saw plus sub through a closing low-pass.
std::vector<float> bass(float hz, float seconds, float bite) {
    // The extra 0.08 s leaves room for the release, which has a time constant of 0.015 s.
    std::vector<float> v(framesFor(seconds + 0.08));
    // Starting mid-ramp keeps short notes from leaning to one side.
    Osc saw(0.5f), sub;
    Biquad lp;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // Retuning every eighth sample saves work, and index 0 qualifies, so the filter is set
        // before its first use. Cutoff opens at 1680 Hz for bite 1 and at 480 Hz for bite 0.2,
        // then closes toward 180 Hz.
        if ((i & 7) == 0) lp.set(Kind::LowPass, 180.0f + bite * 1500.0f * expDecay(t, 0.05f), 1.3f);
        float env = std::min(1.0f, t / 0.003f) * (0.6f + 0.4f * expDecay(t, 0.06f));
        // The release multiplies the running envelope, so it starts from the current level without
        // a jump.
        if (t > seconds) env *= expDecay(t - seconds, 0.015f);
        v[i] = env * (lp.process(saw.saw(hz)) + 0.5f * sub.sine(hz));
    }
    return v;
}

// Reedy lead: narrow pulse and saw, delayed vibrato.
std::vector<float> lead(float hz, float seconds) {
    std::vector<float> v(framesFor(seconds + 0.4));
    Osc a, b(0.4f);
    Biquad lp(Kind::LowPass, 2600.0f, 0.9f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // Vibrato fades in between 0.15 and 0.35 s. A half-beat note in the battle tune lasts
        // about 0.21 s and reaches only some 30 percent of the depth, while long notes get all of
        // it.
        const float vib = 1.0f + 0.006f * std::sin(kTwoPi * 5.2f * t) * std::clamp((t - 0.15f) / 0.2f, 0.0f, 1.0f);
        float env = std::min(1.0f, t / 0.012f) * (0.75f + 0.25f * expDecay(t, 0.1f));
        if (t > seconds) env *= expDecay(t - seconds, 0.07f);
        v[i] = env * lp.process(0.6f * a.square(hz * vib, 0.3f) + 0.4f * b.saw(hz * vib * 1.003f));
    }
    return v;
}

// Slow pad voice; left and right get different detune for width.
std::vector<float> pad(const std::vector<float>& notes, float seconds, float detune, float cutoff, bool soft) {
    const float attack = soft ? 0.6f : 0.25f, release = soft ? 0.9f : 0.35f;
    // Room for five release time constants past the held part, 4.5 s for a soft pad, so chords
    // overlap the following bars.
    std::vector<float> v(framesFor(seconds + release * 5));
    Biquad lp(Kind::LowPass, cutoff, 0.7f);
    std::vector<Osc> oscs;
    // Two oscillators per note, at 2 * k and 2 * k + 1, with staggered start phases so they do not
    // all begin in step.
    for (std::size_t k = 0; k < notes.size() * 2; ++k) oscs.emplace_back(0.13f * k);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        float env = std::min(1.0f, t / attack);
        if (t > seconds) env *= expDecay(t - seconds, release);
        float s = 0.0f;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const float hz = midiToHz(notes[k]);
            if (soft) {
                s += oscs[2 * k].triangle(hz * (1.0f + detune)) + 0.7f * oscs[2 * k + 1].sine(hz * (1.0f - detune));
            } else {
                s += oscs[2 * k].saw(hz * (1.0f + detune)) + oscs[2 * k + 1].saw(hz * (1.0f - detune));
            }
        }
        // Dividing by the note count keeps the level similar for any chord size; notes must
        // therefore not be empty.
        v[i] = env * lp.process(s) / static_cast<float>(notes.size());
    }
    return v;
}

std::vector<float> pluck(float hz, float tau) {
    std::vector<float> v(framesFor(tau * 6));
    Osc a, b;
    Biquad lp;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = i * kDt;
        // Brightness falls from 3600 Hz toward 600 Hz, faster than the level does at the tau of
        // 0.3 used here.
        if ((i & 7) == 0) lp.set(Kind::LowPass, 600.0f + 3000.0f * expDecay(t, 0.08f), 0.8f);
        v[i] = lp.process(0.7f * a.triangle(hz) + 0.3f * b.saw(hz * 2.0f)) * attackDecay(t, 0.003f, tau);
    }
    return v;
}

std::vector<float> bell(float hz, float tau) {
    std::vector<float> v(framesFor(tau * 6));
    const std::array<float, 3> ratios{1.0f, 2.0f, 3.0f};
    const std::array<float, 3> gains{1.0f, 0.25f, 0.08f};
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        Osc o;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const float t = i * kDt;
            // Partials add into a buffer that starts at zero. Higher ones fade sooner: a tau of
            // 1.2 becomes 1.2, 0.6 and 0.4, leaving a purer tone as the bell rings.
            v[i] += gains[k] * o.sine(hz * ratios[k]) * attackDecay(t, 0.004f, tau / (1.0f + k));
        }
    }
    return v;
}

// One tune note; pitch is a MIDI number. The lead turns beats into a held time, the menu bell into
// a decay time.
struct Note {
    float beat;    // within the bar
    float midi;
    float beats;   // length
};

}  // namespace

Sound renderBattleMusic() {
    // D minor, 132 bpm, three four-bar phrases: drums and bass alone, then the
    // tune, then the tune climbing, with a snare run that turns back to the top.
    Loop loop(132.0f, 12);
    const float sixteenth = 0.25f;
    struct Chord {
        float root;
        std::vector<float> pad;
    };
    const Chord dm{38, {50, 53, 57}}, bb{34, {46, 50, 53}}, a{33, {45, 49, 52}}, gm{31, {43, 46, 50}},
        c{36, {48, 52, 55}};
    // One chord per bar, indexed by bar without a check, so the count must match the bars given to
    // Loop.
    const std::array<Chord, 12> chords{dm, dm, bb, a, dm, dm, gm, a, bb, c, dm, a};

    const std::vector<float> k = kick(), kSoft = kick(0.6f);
    const std::array<int, 16> kickPattern{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    const std::array<int, 16> kickPattern2{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    // Bass ostinato in semitones above the root; octave jumps drive it on.
    const std::array<float, 16> ostinato{0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 7, 0, 12, 7};

    for (int bar = 0; bar < loop.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const bool lastBar = bar == loop.bars() - 1;
        const auto& kp = (bar % 2 == 1) ? kickPattern2 : kickPattern;
        for (int step = 0; step < 16; ++step) {
            const float beat = step * sixteenth;
            if (kp[step]) loop.add(step == 0 ? k : kSoft, bar, beat, step == 0 ? 0.9f : 0.7f);
            // Hats fall on every eighth plus the last sixteenth of each beat, twelve per bar.
            // Those halfway through a beat are louder, and every second bar opens the one at beat
            // 3.5.
            if (step % 2 == 0 || (step % 4 == 3)) {
                const bool open = step == 14 && bar % 2 == 1;
                loop.add(hat(1000 + bar * 16 + step, open), bar, beat, (step % 4 == 2 ? 0.22f : 0.13f) * (open ? 0.9f : 1.0f),
                         0.35f);
            }
            const float bite = step % 4 == 0 ? 1.0f : 0.55f;
            // Each note is held for 80 percent of its sixteenth, which keeps the line detached.
            loop.add(bass(midiToHz(ch.root + ostinato[step]), loop.beatSeconds() * sixteenth * 0.8f, bite), bar, beat,
                     0.42f, -0.05f);
        }
        if (!lastBar) {
            loop.add(snare(2000 + bar * 2), bar, 1.0f, 0.55f, -0.1f);
            loop.add(snare(2001 + bar * 2), bar, 3.0f, 0.55f, -0.1f);
            if (bar % 4 == 1) loop.add(snare(2100 + bar, 0.05f), bar, 3.75f, 0.2f, -0.1f);
        } else {
            // Turnaround: snare run on the last two beats, toms underneath.
            loop.add(snare(2000 + bar * 2), bar, 1.0f, 0.55f, -0.1f);
            // Gain climbs from 0.2 to 0.55, so the last hit matches a normal backbeat just before
            // the loop restarts.
            for (int s = 0; s < 8; ++s)
                loop.add(snare(3000 + s, 0.06f), bar, 2.0f + s * sixteenth, 0.2f + 0.05f * s, -0.1f);
            loop.add(tom(110.0f), bar, 2.0f, 0.5f, 0.3f);
            loop.add(tom(82.0f), bar, 3.0f, 0.5f, -0.3f);
        }
        const float barSeconds = loop.beatSeconds() * 4.0f;
        // Only the detune differs between the two sides. The release outlasts the bar, so the
        // final chord rings into the first.
        loop.addStereo(pad(ch.pad, barSeconds, 0.005f, 900.0f, false), pad(ch.pad, barSeconds, 0.008f, 900.0f, false),
                       bar, 0.0f, 0.22f);
    }

    // The tune enters on bar 5 and climbs in the last phrase.
    const std::array<std::vector<Note>, 8> tune{{
        {{0, 69, 1}, {1, 74, 0.5f}, {1.5f, 72, 0.5f}, {2, 69, 1}, {3, 65, 1}},
        {{0, 67, 0.5f}, {0.5f, 69, 0.5f}, {1, 65, 1}, {2, 64, 1}, {3, 62, 1}},
        {{0, 70, 1}, {1, 69, 0.5f}, {1.5f, 67, 0.5f}, {2, 74, 1.5f}, {3.5f, 72, 0.5f}},
        {{0, 73, 1}, {1, 76, 1}, {2, 69, 2}},
        {{0, 74, 1}, {1, 77, 1}, {2, 74, 0.5f}, {2.5f, 72, 0.5f}, {3, 70, 1}},
        {{0, 72, 1}, {1, 76, 1}, {2, 79, 1}, {3, 76, 1}},
        {{0, 77, 1.5f}, {1.5f, 76, 0.5f}, {2, 74, 1}, {3, 69, 1}},
        {{0, 73, 1}, {1, 69, 1}, {2, 64, 1}, {3, 69, 1}},
    }};
    // Eight tune bars offset by four fill bar indices 4 to 11; adding a tune bar would need a
    // longer loop.
    for (std::size_t b = 0; b < tune.size(); ++b) {
        for (const Note& n : tune[b]) {
            loop.add(lead(midiToHz(n.midi), loop.beatSeconds() * n.beats * 0.92f), static_cast<int>(b) + 4, n.beat, 0.32f,
                     0.1f, 0.5f);
        }
    }
    // A low, ominous bell marks each phrase.
    for (int bar = 0; bar < loop.bars(); bar += 4) loop.add(bell(midiToHz(50), 1.2f), bar, 0.0f, 0.18f, -0.3f, 0.6f);

    // A delay of 0.75 beat is three sixteenths, so repeats of on-beat notes land between the
    // beats.
    return loop.finish(0.75f, 0.3f, 0.89f);
}

// Chords, bass, arpeggio and pulse go in bar by bar, then the bell tune over the second half.
Sound renderMenuMusic() {
    // A minor, 84 bpm, eight bars: soft pad, echoing arpeggio, a gentle pulse,
    // and a bell tune in the second half.
    Loop loop(84.0f, 8);
    struct Chord {
        float root;
        std::vector<float> tones;
    };
    const Chord am{45, {57, 60, 64}}, f{41, {53, 57, 60}}, c{36, {55, 60, 64}}, g{43, {55, 59, 62}},
        dm{38, {57, 62, 65}}, e{40, {56, 59, 64}};
    const std::array<Chord, 8> chords{am, f, c, g, am, f, dm, e};
    const std::array<int, 8> arp{0, 1, 2, 3, 2, 1, 3, 1};  // 3 is the root an octave up

    const std::vector<float> k = kick(0.35f);
    for (int bar = 0; bar < loop.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const float barSeconds = loop.beatSeconds() * 4.0f;
        loop.addStereo(pad(ch.tones, barSeconds, 0.004f, 1300.0f, true), pad(ch.tones, barSeconds, 0.007f, 1300.0f, true),
                       bar, 0.0f, 0.3f);
        loop.add(bass(midiToHz(ch.root), barSeconds * 0.95f, 0.2f), bar, 0.0f, 0.28f);
        for (int s = 0; s < 8; ++s) {
            // Value 3 takes the chord's first listed tone up an octave, and the pluck adds another
            // octave to every note. For am that is 57, then 69, then 81.
            const float note = arp[s] == 3 ? ch.tones[0] + 12.0f : ch.tones[static_cast<std::size_t>(arp[s])];
            loop.add(pluck(midiToHz(note + 12.0f), 0.3f), bar, s * 0.5f, 0.16f, s % 2 == 0 ? -0.3f : 0.3f, 0.6f);
            // Quiet hats sit a quarter beat after each pluck, filling the gaps between them.
            loop.add(hat(5000 + bar * 8 + s, false), bar, s * 0.5f + 0.25f, 0.04f, 0.4f);
        }
        loop.add(k, bar, 0.0f, 0.35f);
        loop.add(k, bar, 2.0f, 0.25f);
    }
    const std::array<std::vector<Note>, 4> tune{{
        {{0, 76, 1.5f}, {1.5f, 72, 0.5f}, {2, 74, 1}, {3, 76, 1}},
        {{0, 77, 2}, {2, 76, 1}, {3, 72, 1}},
        {{0, 74, 1.5f}, {1.5f, 69, 0.5f}, {2, 74, 1}, {3, 77, 1}},
        {{0, 76, 3}, {3, 71, 1}},
    }};
    // Tune bars start at bar index 4. Longer notes ring longer: half a beat gives a tau of 0.55,
    // three beats 1.3.
    for (std::size_t b = 0; b < tune.size(); ++b)
        for (const Note& n : tune[b])
            loop.add(bell(midiToHz(n.midi), 0.4f + 0.3f * n.beats), static_cast<int>(b) + 4, n.beat, 0.22f, 0.0f, 0.5f);

    return loop.finish(0.75f, 0.35f, 0.8f);
}

}  // namespace assetgen::sound
