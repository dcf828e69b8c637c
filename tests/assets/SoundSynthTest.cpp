// Checks the generated sound set on disk: every sound the game plays exists
// as a well-formed 16-bit PCM WAV, is audible, is not clipped, has a
// plausible length, starts and ends without a click, and the looping ones
// wrap seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in, so the same binary can check another
// asset tree. Being set is enough: an empty value is still returned.
fs::path assetRoot() {
    if (const char* env = std::getenv("VORNHOLD_ASSETS")) return env;
    return VORNHOLD_BUILD_ASSETS;
}

// Result of one read. Either ok is true, or error says which check stopped the reader. The fields
// filled before a failure keep their values, so callers test ok first.
struct Pcm {
    bool ok = false;
    std::string error;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, -1..1
    std::size_t fullScale = 0;   // samples at the int16 limits
    // A frame is one sample per channel, so 88200 stereo samples are 44100 frames, or one second
    // at 44100 Hz. The zero checks here and in seconds() let a failed read report 0 instead of
    // dividing by zero.
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0.0; }
};

// The top byte is widened before its shift because a value of 128 or more moved up 24 bits would
// not fit a signed int. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Reads a canonical PCM WAV, walking the chunks rather than trusting offsets.
Pcm readWav(const fs::path& path) {
    Pcm pcm;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        pcm.error = "missing";
        return pcm;
    }
    // The extra parentheses around the first argument keep this a variable; without them the line
    // would declare a function.
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first so that the two tag comparisons never step past the end of a short
    // file.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        pcm.error = "not RIFF/WAVE";
        return pcm;
    }
    // The stored size leaves out the tag and the size field itself, 8 bytes together: a file of
    // 1044 bytes must store 1036. Cut-off files and extra bytes at the end both fail here.
    if (le32(&b[4]) + 8 != b.size()) {
        pcm.error = "RIFF size does not match the file";
        return pcm;
    }
    int bits = 0, format = 0;
    std::size_t pos = 12;
    bool haveFmt = false;
    while (pos + 8 <= b.size()) {
        const std::string id(b.begin() + pos, b.begin() + pos + 4);
        const std::uint32_t size = le32(&b[pos + 4]);
        const std::size_t body = pos + 8;
        if (body + size > b.size()) {
            pcm.error = "chunk runs past the end";
            return pcm;
        }
        if (id == "fmt ") {
            format = le16(&b[body]);
            pcm.channels = le16(&b[body + 2]);
            pcm.rate = int(le32(&b[body + 4]));
            const std::uint32_t byteRate = le32(&b[body + 8]);
            const int align = le16(&b[body + 12]);
            bits = le16(&b[body + 14]);
            // Both fields follow from the others: mono 16-bit at 44100 Hz needs an align of 2 and
            // a byte rate of 88200.
            if (byteRate != std::uint32_t(pcm.rate * pcm.channels * bits / 8) || align != pcm.channels * bits / 8) {
                pcm.error = "inconsistent fmt chunk";
                return pcm;
            }
            haveFmt = true;
        } else if (id == "data") {
            // The format chunk has to come before the data, since the samples can't be interpreted
            // without it. Format 1 is plain PCM.
            if (!haveFmt || format != 1 || bits != 16) {
                pcm.error = "not 16-bit PCM";
                return pcm;
            }
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast brings back the sign: bytes FF FF read as 65535 and become -1.
                const auto v = std::int16_t(le16(&b[body + i]));
                if (v == 32767 || v == -32768) ++pcm.fullScale;
                // Dividing by 32768 maps the lowest value to exactly -1 and keeps the highest just
                // below 1.
                pcm.samples.push_back(v / 32768.0f);
            }
            // Every frame must be complete: five samples in a stereo file leave the last frame
            // without its right half.
            pcm.ok = !pcm.samples.empty() && pcm.samples.size() % pcm.channels == 0;
            if (!pcm.ok) pcm.error = "empty or ragged data";
            return pcm;
        }
        // Chunks are padded to an even length, but the stored size leaves the pad byte out. A
        // 5-byte chunk therefore moves the position on by 6.
        pos = body + size + (size & 1);
    }
    pcm.error = "no data chunk";
    return pcm;
}

// What one file must satisfy. Both length bounds are inclusive, and loops selects which click
// check applies.
struct Expect {
    const char* file;
    int channels;
    double minSeconds, maxSeconds;
    bool loops;
};

// Every sound the game plays (its .mp3 names resolve to these .wav files),
// plus the lobby loop.
const Expect kSounds[] = {
    {"sounds/battle.wav", 2, 16.0, 30.0, true},
    {"sounds/menu.wav", 2, 16.0, 30.0, true},
    {"sounds/warning.wav", 1, 0.8, 6.0, true},
    {"sounds/heartbeat.wav", 1, 0.6, 4.0, true},
    {"sounds/change.wav", 1, 0.2, 1.2, false},
    {"sounds/button.wav", 1, 0.02, 0.3, false},
    {"sounds/key.wav", 1, 0.02, 0.3, false},
    {"sounds/selected.wav", 1, 0.1, 1.0, false},
    {"sounds/getaward.wav", 1, 0.5, 3.0, false},
    {"sounds/win.wav", 1, 1.0, 4.0, false},
    {"sounds/lose.wav", 1, 1.0, 4.0, false},
    {"sounds/opstart.wav", 1, 0.3, 2.0, false},
    {"sounds/opend.wav", 1, 0.3, 2.5, false},
    {"sounds/machinegun1.wav", 1, 0.2, 1.0, false},
    {"sounds/rocket.wav", 1, 0.5, 2.5, false},
    {"sounds/cannon.wav", 1, 0.5, 2.5, false},
    {"sounds/cannonend.wav", 1, 0.8, 3.5, false},
    {"sounds/expro1.wav", 1, 0.8, 3.0, false},
    {"sounds/thunder.wav", 1, 1.5, 5.0, false},
    {"sounds/airraid.wav", 1, 1.4, 5.0, false},
    {"sounds/sword.wav", 1, 0.4, 2.5, false},
    {"sounds/hit.wav", 1, 0.1, 1.0, false},
    {"sounds/crash.wav", 1, 0.2, 1.5, false},
    {"sounds/scream.wav", 1, 0.3, 2.0, false},
    {"sounds/manatk.wav", 1, 0.15, 1.0, false},
    {"sounds/womanakt.wav", 1, 0.15, 1.0, false},
    {"sounds/1.wav", 1, 0.5, 4.0, false},
    {"sounds/2.wav", 1, 0.5, 4.0, false},
    {"sounds/3.wav", 1, 0.5, 4.0, false},
    {"sounds/4.wav", 1, 0.5, 4.0, false},
    {"sounds/5.wav", 1, 0.5, 4.0, false},
    {"sounds/6.wav", 1, 0.5, 4.0, false},
    {"sounds/7.wav", 1, 0.5, 4.0, false},
    {"sounds/8.wav", 1, 0.5, 4.0, false},
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Expect. Failures
// then show the file name rather than raw bytes.
void PrintTo(const Expect& e, std::ostream* os) { *os << e.file; }

// Samples are interleaved, so frame 3 of channel 1 in a stereo file is index 7. The frame must be
// below frames().
float channelSample(const Pcm& p, std::size_t frame, int c) { return p.samples[frame * p.channels + c]; }

class SoundFile : public ::testing::TestWithParam<Expect> {};

TEST_P(SoundFile, IsAudibleUnclippedAndWellFormed) {
    const Expect& e = GetParam();
    const Pcm p = readWav(assetRoot() / e.file);
    ASSERT_TRUE(p.ok) << e.file << ": " << p.error;
    EXPECT_EQ(p.rate, 44100) << e.file;
    EXPECT_EQ(p.channels, e.channels) << e.file;
    EXPECT_GE(p.seconds(), e.minSeconds) << e.file;
    EXPECT_LE(p.seconds(), e.maxSeconds) << e.file;

    // Summed in double because a long stereo loop has over a million samples, enough for float
    // sums to drift.
    double sum = 0.0, sumSq = 0.0;
    float peak = 0.0f;
    for (float v : p.samples) {
        sum += v;
        sumSq += double(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    const double n = double(p.samples.size());
    const double rms = std::sqrt(sumSq / n);
    EXPECT_GT(rms, 0.02) << e.file << " is close to silent";
    EXPECT_GT(peak, 0.3f) << e.file << " is not normalised";
    EXPECT_LT(peak, 0.99f) << e.file;
    EXPECT_EQ(p.fullScale, 0u) << e.file << " hits full scale";
    EXPECT_LT(std::fabs(sum / n), 0.01) << e.file << " carries a DC offset";
}

TEST_P(SoundFile, StartsEndsOrWrapsWithoutAClick) {
    const Expect& e = GetParam();
    const Pcm p = readWav(assetRoot() / e.file);
    ASSERT_TRUE(p.ok) << e.file << ": " << p.error;
    const std::size_t frames = p.frames();
    for (int c = 0; c < p.channels; ++c) {
        const float first = channelSample(p, 0, c);
        const float last = channelSample(p, frames - 1, c);
        // A one-shot goes from and to silence, so its outer samples must lie near zero, within
        // about 327 of the 16-bit range.
        if (!e.loops) {
            EXPECT_LT(std::fabs(first), 0.01f) << e.file << " starts on a step";
            EXPECT_LT(std::fabs(last), 0.01f) << e.file << " ends on a step";
            continue;
        }
        // The step across the wrap must look like any other step of the sound.
        std::vector<float> steps;
        steps.reserve(frames);
        for (std::size_t f = 1; f < frames; ++f)
            steps.push_back(std::fabs(channelSample(p, f, c) - channelSample(p, f - 1, c)));
        // Only the 99th percentile is needed, so a partial sort will do. With 1000 steps it picks
        // index 990, which keeps a few sharp attacks from loosening the limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float p99 = steps[steps.size() * 99 / 100];
        // The floor of 0.002 keeps very smooth sounds from failing on a tiny step: a p99 of 0.0005
        // would otherwise allow only 0.001, while 0.03 allows 0.06.
        EXPECT_LE(std::fabs(last - first), std::max(2.0f * p99, 0.002f)) << e.file << " clicks at the loop point";
    }
}

// Test names come from the file stem, so stems in the table must be unique and limited to letters,
// digits and underscores. A leading digit gets a prefix: "sounds/1.wav" becomes "groan1".
INSTANTIATE_TEST_SUITE_P(Generated, SoundFile, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string name = fs::path(info.param.file).stem().string();
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name = "groan" + name;
    return name;
});

TEST(SoundSet, MusicLoopsAreRealStereo) {
    for (const char* file : {"sounds/battle.wav", "sounds/menu.wav"}) {
        const Pcm p = readWav(assetRoot() / file);
        ASSERT_TRUE(p.ok) << file << ": " << p.error;
        ASSERT_EQ(p.channels, 2);
        double diff = 0.0, total = 0.0;
        for (std::size_t f = 0; f < p.frames(); ++f) {
            diff += std::fabs(channelSample(p, f, 0) - channelSample(p, f, 1));
            total += std::fabs(channelSample(p, f, 0)) + std::fabs(channelSample(p, f, 1));
        }
        // Dividing by the total makes the measure independent of volume: identical channels give
        // 0, and one silent channel gives 1.
        EXPECT_GT(diff / total, 0.05) << file << " is mono in two channels";
    }
}

TEST(SoundSet, MenuLoopIsCalmerThanBattleLoop) {
    // Root mean square over all samples of both channels, so loops of different length compare
    // fairly.
    auto loudness = [](const Pcm& p) {
        double s = 0.0;
        for (float v : p.samples) s += double(v) * v;
        return std::sqrt(s / double(p.samples.size()));
    };
    const Pcm battle = readWav(assetRoot() / "sounds/battle.wav");
    const Pcm menu = readWav(assetRoot() / "sounds/menu.wav");
    ASSERT_TRUE(battle.ok && menu.ok);
    EXPECT_LT(loudness(menu), loudness(battle));
}

TEST(SoundSet, FitsTheSizeBudget) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const Expect& e : kSounds) total += fs::file_size(assetRoot() / e.file, ec);
    // The limit is 15728640 bytes for the whole table, headers included, so each new entry in
    // kSounds uses up part of it.
    EXPECT_LT(total, 15u * 1024 * 1024);
}

}  // namespace
