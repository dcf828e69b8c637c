// Blended images are drawn only where they show: an image's clear parts are
// left out (a frame with a clear middle in bands, a streak by its bounds),
// and in the software renderer a scaled image is drawn from a copy made at
// its size. Either way the screen shows what the whole image gives.
#include "support/EngineFixture.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// An image of w x h whose pixel (x, y) (rows from the top) is paint(x, y).
eng::TexturePtr painted(int w, int h, const std::function<eng::Color4B(int, int)>& paint, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = paint(x, y);
            p[x * 4 + 0] = c.r;
            p[x * 4 + 1] = c.g;
            p[x * 4 + 2] = c.b;
            p[x * 4 + 3] = c.a;
        }
    }
    return eng::Texture::fromSurface(s, key);
}

constexpr eng::Color4B kClear{0, 0, 0, 0}, kRed{220, 30, 30, 255}, kGreen{30, 200, 60, 255};

// A 320 x 320 frame, 24 pixels wide, half transparent, around a clear middle.
eng::Color4B framePixel(int x, int y) {
    const bool border = x < 24 || y < 24 || x >= 296 || y >= 296;
    return border ? eng::Color4B{200, 40, 40, 128} : kClear;
}

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

class ClearPartsTest : public vtest::EngineFixture {
protected:
    // The whole output, as RGBA bytes.
    static std::vector<uint8_t> screen() {
        auto* r = director().getRenderer();
        std::vector<uint8_t> px(size_t(r->getOutputWidth()) * size_t(r->getOutputHeight()) * 4);
        SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), r->getOutputWidth() * 4);
        return px;
    }
    static eng::Color4B at(eng::Vec2 design) {
        auto* r = director().getRenderer();
        const eng::Vec2 p = r->toPixels(design);
        uint8_t px[4] = {};
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        SDL_RenderReadPixels(r->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
    // A plain blue ground under everything, so that what is left out shows.
    void addGround() {
        auto ground = eng::Sprite::createWithTexture(
            painted(64, 64, [](int, int) { return eng::Color4B{20, 40, 200, 255}; }, "test/ground"));
        ground->setPosition(320, 568);
        ground->setScaleX(10);
        ground->setScaleY(17.75f);
        scene().addChild(ground, -1);
    }
};

} // namespace

TEST_F(ClearPartsTest, AnImageIsToldInPiecesThatHoldEveryPixelThatShows) {
    auto frame = painted(320, 320, framePixel, "test/frame");
    const auto& pieces = frame->visiblePieces({0, 0, 320, 320});
    ASSERT_GT(pieces.size(), 1u) << "a frame with a clear middle comes in bands";
    long area = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        area += long(pieces[i].w) * pieces[i].h;
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&pieces[i], &pieces[j])) << "pieces " << i << " and " << j << " overlap";
    }
    EXPECT_LT(area, 320L * 320 * 7 / 10) << "the clear middle is left out";
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x) {
            if (framePixel(x, y).a == 0) continue;
            bool covered = false;
            for (const SDL_Rect& p : pieces) covered = covered || inside(p, x, y);
            ASSERT_TRUE(covered) << "pixel " << x << "," << y << " shows but is in no piece";
        }

    struct Case {
        const char* name;
        eng::TexturePtr texture;
        SDL_Rect asked;
        std::vector<SDL_Rect> want;
    };
    auto streak = painted(16, 16, [](int x, int y) { return x >= 6 && x <= 9 && y >= 2 && y <= 13 ? kRed : kClear; },
                          "test/streak");
    const Case cases[] = {
        // To the texel, and one clear texel more on each side for smoothing.
        {"a small streak by its bounds", streak, {0, 0, 16, 16}, {{5, 1, 6, 14}}},
        {"part of it", streak, {0, 8, 16, 8}, {{5, 8, 6, 7}}},
        {"a clear part of it", streak, {12, 0, 4, 16}, {}},
        {"an all-clear image", painted(40, 40, [](int, int) { return kClear; }, "test/clear"), {0, 0, 40, 40}, {}},
        {"texels beyond the image, as asked", streak, {-4, 0, 20, 16}, {{-4, 0, 20, 16}}},
        {"a small image is never split", painted(100, 100, [](int x, int) {
             return x < 10 || x >= 90 ? kRed : kClear;
         }, "test/posts"), {0, 0, 100, 100}, {{0, 0, 100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& got = c.texture->visiblePieces(c.asked);
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&got[i], &c.want[i]));
    }

    // The renderer draws into a target: what shows in it is not known.
    auto target = eng::Texture::createRenderTarget(director().getRenderer()->sdl(), 64, 64, "test/target");
    ASSERT_TRUE(target);
    const auto& whole = target->visiblePieces({0, 0, 64, 64});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w, 64);
    EXPECT_EQ(whole[0].h, 64);
}

TEST_F(ClearPartsTest, AFrameDrawnInBandsLooksAsTheWholeImage) {
    addGround();
    auto sprite = eng::Sprite::createWithTexture(painted(320, 320, framePixel, "test/frame"));
    sprite->setPosition(320, 568);
    scene().addChild(sprite);
    struct Case {
        const char* name;
        float scale, rotation;
    };
    for (const Case& c : {Case{"as it is", 1, 0}, Case{"enlarged", 1.5f, 0}, Case{"turned", 1, 30}}) {
        SCOPED_TRACE(c.name);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        step();
        // The frame blends half its red over the blue; the middle is blue.
        for (eng::Vec2 local : {eng::Vec2{10, 160}, eng::Vec2{160, 10}, eng::Vec2{310, 300}, eng::Vec2{160, 310}}) {
            const eng::Color4B got = at(sprite->convertToWorldSpace(local));
            EXPECT_NEAR(got.r, 110, 3) << local.x << "," << local.y;
            EXPECT_NEAR(got.b, 120, 3) << local.x << "," << local.y;
        }
        for (eng::Vec2 local : {eng::Vec2{160, 160}, eng::Vec2{40, 40}, eng::Vec2{280, 280}})
            EXPECT_EQ(at(sprite->convertToWorldSpace(local)), (eng::Color4B{20, 40, 200, 255}))
                << local.x << "," << local.y;
    }
}

TEST_F(ClearPartsTest, AScaledImageDrawnFromItsCopyLooksAsDrawnDirectly) {
    addGround();
    // A round badge with soft edges, enlarged and faded as effects are.
    auto badge = painted(
        60, 60,
        [](int x, int y) {
            const int dx = x - 30, dy = y - 30, d2 = dx * dx + dy * dy;
            if (d2 > 28 * 28) return kClear;
            return eng::Color4B{uint8_t(x * 4), uint8_t(y * 4), 90, uint8_t(d2 > 20 * 20 ? 120 : 255)};
        },
        "test/badge");
    auto sprite = eng::Sprite::createWithTexture(badge);
    sprite->setPosition(203, 377);
    sprite->setScale(2.3f);
    sprite->setOpacity(200);
    scene().addChild(sprite);
    step();
    const auto direct = screen();
    step(6);
    EXPECT_GT(eng::Texture::scaledCopyBytes(), 0u) << "the copy is made once the image keeps its size";
    EXPECT_EQ(screen(), direct);

    // New pixels drop the copy: the screen never shows the old ones.
    SDL_Surface* s = badge->getSurface();
    ASSERT_TRUE(s);
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            p[x * 4 + 0] = kGreen.r;
            p[x * 4 + 1] = kGreen.g;
            p[x * 4 + 2] = kGreen.b;
            p[x * 4 + 3] = 255;
        }
    }
    badge->markPixelsChanged();
    step();
    const eng::Color4B got = at({203, 377});
    EXPECT_NEAR(got.g, (200 * 200 + 40 * 55) / 255, 3);
    EXPECT_LT(got.r, 60);
}

TEST_F(ClearPartsTest, ScaledCopiesKeepToTheirBudgetAndGoWhenNotDrawn) {
    auto blob = painted(64, 64, [](int x, int y) { return (x + y) % 3 ? kRed : kClear; }, "test/blob");
    std::vector<eng::SpritePtr> sprites;
    // More sizes than the budget holds, each kept for a while.
    for (int i = 0; i < 40; ++i) {
        auto s = eng::Sprite::createWithTexture(blob);
        s->setPosition(float(40 + (i % 8) * 70), float(100 + (i / 8) * 200));
        s->setScale(2.0f + 0.25f * float(i));
        scene().addChild(s);
        sprites.push_back(s);
    }
    for (int f = 0; f < 10; ++f) {
        step();
        EXPECT_LE(eng::Texture::scaledCopyBytes(), eng::Texture::kScaledCopyBudget);
    }
    EXPECT_GT(eng::Texture::scaledCopyBytes(), 0u);
    for (auto& s : sprites) s->setVisible(false);
    step(150);
    EXPECT_EQ(eng::Texture::scaledCopyBytes(), 0u) << "copies not drawn for two seconds are let go of";
}

TEST_F(ClearPartsTest, SamplingChangedAfterTheFirstDrawMakesTheGpuCopyAgain) {
    auto picture = painted(32, 32, [](int, int) { return kRed; }, "test/plain");
    auto sprite = eng::Sprite::createWithTexture(picture);
    sprite->setPosition(100, 100);
    sprite->setScale(3);
    scene().addChild(sprite);
    step();
    ASSERT_NE(picture->currentSDLTexture(), nullptr);
    picture->setAntiAlias(false);
    EXPECT_EQ(picture->currentSDLTexture(), nullptr) << "made again at the next draw";
    step();
    ASSERT_NE(picture->currentSDLTexture(), nullptr);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(picture->currentSDLTexture(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    EXPECT_EQ(at({100, 100}), kRed);
    picture->setAntiAlias(false);
    EXPECT_NE(picture->currentSDLTexture(), nullptr) << "no change, no new copy";
}
