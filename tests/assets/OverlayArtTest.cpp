// Drawn pictures whose look the screens depend on: the blood overlay leaves
// the HUD readable, and each gift pack wears one colour on its icon and in
// its popup.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/FileUtils.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s{nullptr, SDL_FreeSurface};
    explicit operator bool() const { return bool(s); }
    int w() const { return s->w; }
    int h() const { return s->h; }
    // RGBA of pixel (x, y), rows from the top.
    std::array<int, 4> at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Picture load(const std::string& rel) {
    Picture pic;
    const auto path = fs::path(eng::FileUtils::assetRoot()) / rel;
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
        pic.s.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
    return pic;
}

// Mean opacity of a block of pixels.
double meanAlpha(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) sum += p.at(x, y)[3];
    return n ? sum / n : 0;
}

// Mean colour of a block of pixels.
std::array<double, 3> meanColour(const Picture& p, int x0, int y0, int size) {
    std::array<double, 3> sum{0, 0, 0};
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const auto c = p.at(x, y);
            for (int k = 0; k < 3; ++k) sum[size_t(k)] += c[size_t(k)];
        }
    for (auto& v : sum) v /= size * size;
    return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

TEST(OverlayArt, TheBloodOverlayIsFaintOverTheHudAndStrongAtTheSides) {
    const auto blood = load("uix/blood.png");
    ASSERT_TRUE(blood);
    ASSERT_EQ(blood.w(), 640);
    ASSERT_EQ(blood.h(), 1136);
    // Rows from the top: the HUD band (hit points, pause, settings) and the
    // big-move buttons along the bottom.
    struct Band {
        const char* what;
        int y0, y1;
    };
    for (const Band b : {Band{"HUD band", 0, 96}, Band{"big-move row", 1020, 1136}}) {
        for (int x = 0; x < 640; x += 40) {
            int strongest = 0;
            for (int y = b.y0; y < b.y1; ++y)
                for (int dx = 0; dx < 40; ++dx) strongest = std::max(strongest, blood.at(x + dx, y)[3]);
            EXPECT_LE(strongest, 48) << b.what << " at x " << x;
        }
    }
    // The sides of the field between them carry the red.
    EXPECT_GE(meanAlpha(blood, 0, 300, 40, 800), 150);
    EXPECT_GE(meanAlpha(blood, 600, 300, 640, 800), 150);
    // The middle of the field stays clear.
    EXPECT_LE(meanAlpha(blood, 240, 400, 400, 700), 10);
}

TEST(OverlayArt, EveryGiftPackIconMatchesTheBoxItsPopupShows) {
    std::array<std::array<double, 3>, 10> boxes{};
    for (int id = 2; id <= 9; ++id) {
        const auto box = load("uix/Armature/123456/box" + std::to_string(id) + ".png");
        ASSERT_TRUE(box) << id;
        // The front of the box, left of its ribbon.
        boxes[size_t(id)] = meanColour(box, 24, 60, 10);
    }
    for (int id = 2; id <= 9; ++id) {
        const auto icon = load("uix/gift/icon/" + std::to_string(id) + ".png");
        ASSERT_TRUE(icon) << id;
        const auto c = meanColour(icon, 24, 64, 10);
        int nearest = 2;
        for (int other = 3; other <= 9; ++other)
            if (distance(c, boxes[size_t(other)]) < distance(c, boxes[size_t(nearest)])) nearest = other;
        EXPECT_EQ(nearest, id) << "the icon of pack " << id << " looks like the popup box of pack " << nearest;
    }
}
