// Image quads drawn upright, mirrored, turned, scaled, cut by the screen's
// edge or faded: each part of the image lands where the node's transform
// puts it, whichever way the renderer draws the quad.
#include "support/EngineFixture.h"
#include "support/ScreenPixel.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

constexpr eng::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};

// A 40 x 40 opaque image in four 20 x 20 quarters: red top left, green top
// right, blue bottom left, yellow bottom right (rows from the top).
eng::TexturePtr quarters(const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 40; ++x) {
            const eng::Color4B c = y < 20 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kYellow);
            p[x * 4 + 0] = c.r;
            p[x * 4 + 1] = c.g;
            p[x * 4 + 2] = c.b;
            p[x * 4 + 3] = c.a;
        }
    }
    return eng::Texture::fromSurface(s, key);
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(eng::Director::getInstance().initWindow({.headless = true})); }
    void TearDown() override { eng::Director::getInstance().resetForTest(); }

    static eng::Color4B at(eng::Vec2 design) { return vtest::screenAt(design); }
};

} // namespace

TEST_F(RendererTest, EveryQuarterOfAnImageLandsWhereItsNodePutsIt) {
    struct Case {
        const char* name;
        eng::Vec2 position;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"upright", {200, 300}, 1, 1, 0, false, false},
        {"scaled", {200, 300}, 3, 2, 0, false, false},
        {"flipped across", {200, 300}, 2, 2, 0, true, false},
        {"flipped upside down", {200, 300}, 2, 2, 0, false, true},
        {"mirrored by its scale", {200, 300}, -2, 2, 0, false, false},
        {"turned a little", {200, 300}, 2, 2, 30, false, false},
        {"turned a quarter and flipped", {200, 300}, 2, 3, 90, true, false},
        {"turned and mirrored", {200, 300}, 2, -2, 135, false, false},
        {"half off the left edge", {10, 300}, 3, 3, 0, false, false},
        {"half off the bottom, turned", {200, 5}, 3, 3, 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& d = eng::Director::getInstance();
        auto sprite = eng::Sprite::createWithTexture(quarters("test/quarters"));
        sprite->setPosition(c.position.x, c.position.y);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        auto scene = eng::Scene::create();
        scene->addChild(sprite);
        d.runWithScene(scene);
        d.drawScene();
        // The middle of each quarter in the node's space (y up), and what
        // shows there: a flip swaps the image's halves, nothing else does.
        struct Probe {
            eng::Vec2 local;
            bool left, top;
        };
        for (const Probe& p : {Probe{{10, 30}, true, true}, Probe{{30, 30}, false, true}, Probe{{10, 10}, true, false},
                               Probe{{30, 10}, false, false}}) {
            const eng::Vec2 world = sprite->convertToWorldSpace(p.local);
            if (world.x < 0 || world.y < 0 || world.x >= 640 || world.y >= 1136) continue;
            const bool left = p.left != c.flipX, top = p.top != c.flipY;
            const eng::Color4B want = top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
            SCOPED_TRACE(testing::Message() << "local " << p.local.x << "," << p.local.y);
            EXPECT_EQ(at(world), want);
        }
        d.resetForTest();
    }
}

TEST_F(RendererTest, PartOfASheetAndAFadedOpaqueImageDrawAsThemselves) {
    auto& d = eng::Director::getInstance();
    auto sheet = quarters("test/sheet");
    // The top right quarter of the sheet alone, drawn twice its size.
    auto part = eng::Sprite::createWithTexture(sheet);
    part->setTextureRect(eng::Rect(20, 0, 20, 20));
    part->setPosition(200, 300);
    part->setScale(2);
    // The whole image at half opacity over the black clear colour.
    auto faded = eng::Sprite::createWithTexture(sheet);
    faded->setPosition(400, 300);
    faded->setOpacity(128);
    auto scene = eng::Scene::create();
    scene->addChild(part);
    scene->addChild(faded);
    d.runWithScene(scene);
    d.drawScene();
    for (eng::Vec2 local : {eng::Vec2{2, 2}, eng::Vec2{18, 18}, eng::Vec2{10, 10}}) {
        SCOPED_TRACE(testing::Message() << "part at " << local.x << "," << local.y);
        EXPECT_EQ(at(part->convertToWorldSpace(local)), kGreen);
    }
    const eng::Color4B half = at(faded->convertToWorldSpace({10, 30}));
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(half.b, 0);
}

// Shapes the renderer hands to SDL: far off the output, not numbers at all,
// or with texture coordinates beyond the picture, as broken files give them.
// SDL's software renderer sizes its scratch surfaces by a shape's bounds and
// wraps a clip rectangle into integers, so such shapes used to take every
// byte of memory or crash inside SDL.

using namespace eng;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class RendererFarShapeTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        r().setCamera(1, Affine3());
        r().setClipRect(nullptr);
        r().clear({0, 0, 0, 255});
    }
    void TearDown() override {
        r().setClipRect(nullptr);
        EngineFixture::TearDown();
    }
    static Renderer& r() { return *director().getRenderer(); }
    static Color4B pixelAt(Vec2 design) {
        const Vec2 p = r().toPixels(design);
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        uint8_t px[4] = {0, 0, 0, 0};
        SDL_RenderReadPixels(r().sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
    static bool isRed(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static TexturePtr redPicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return Texture::fromSurface(s, "renderer-test-red");
    }
};

} // namespace

TEST_F(RendererFarShapeTest, FarShapesDrawWhatFallsOnTheOutput) {
    const Color4B red{255, 0, 0, 255};
    struct Case {
        const char* what;
        Rect rect;
        bool centreRed;  // design point (320, 568)
        bool belowRed;   // design point (320, 100)
    } cases[] = {
        {"covers everything", Rect(-1e30f, -1e30f, 2e30f, 2e30f), true, true},
        {"a band through the middle", Rect(-1e7f, 500, 2e7f, 136), true, false},
        {"all beyond the top right", Rect(1e30f, 1e30f, 10, 10), false, false},
        {"a corner that is not a number", Rect(kNaN, 0, 640, 1136), false, false},
        {"width that is not a number", Rect(0, 0, kNaN, 1136), false, false},
    };
    auto pic = redPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool textured : {false, true}) {
            r().clear({0, 0, 0, 255});
            if (textured) r().drawTexturedQuad(pic.get(), Affine3(), c.rect, 0, 0, 1, 1, red);
            else r().drawSolidQuad(Affine3(), c.rect, red);
            EXPECT_EQ(isRed(pixelAt({320, 568})), c.centreRed) << (textured ? "textured" : "solid");
            EXPECT_EQ(isRed(pixelAt({320, 100})), c.belowRed) << (textured ? "textured" : "solid");
        }
    }

    // A turned shape goes as triangles, cut the same way.
    r().clear({0, 0, 0, 255});
    r().drawTriangles(nullptr, {{-1e9f, -1e9f, 0}, {1e9f, -1e9f, 0}, {0, 1e9f, 0}}, {},
                      {red, red, red}, {0, 1, 2});
    EXPECT_TRUE(isRed(pixelAt({320, 568})));
    r().clear({0, 0, 0, 255});
    r().drawTriangles(nullptr, {{kNaN, 0, 0}, {640, 0, 0}, {0, 1136, 0}}, {}, {red, red, red}, {0, 1, 2});
    EXPECT_FALSE(isRed(pixelAt({100, 100})));
}

TEST_F(RendererFarShapeTest, ClipFarOffTheOutputLetsNothingThrough) {
    const Color4B red{255, 0, 0, 255};
    struct Case {
        const char* what;
        Rect clip;
        bool drawn;
    } cases[] = {
        {"far right", Rect(2147483647.0f, 0, 100, 100), false},
        {"far below, huge", Rect(0, -3e38f, 640, 100), false},
        {"not a number", Rect(kNaN, kNaN, kNaN, kNaN), false},
        {"larger than the output", Rect(-1e30f, -1e30f, 2e30f, 2e30f), true},
        {"the middle", Rect(300, 500, 40, 100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r().setClipRect(nullptr);
        r().clear({0, 0, 0, 255});
        r().setClipRect(&c.clip);
        r().drawSolidQuad(Affine3(), Rect(0, 0, 640, 1136), red);
        EXPECT_EQ(isRed(pixelAt({320, 568})), c.drawn);
    }
    // Turning the clip off draws again.
    r().setClipRect(nullptr);
    r().drawSolidQuad(Affine3(), Rect(0, 0, 640, 1136), red);
    EXPECT_TRUE(isRed(pixelAt({20, 20})));
}

TEST_F(RendererFarShapeTest, TextureCoordinatesBeyondThePictureArePinnedToIt) {
    const Color4B white{255, 255, 255, 255};
    auto pic = redPicture();
    for (float u : {-1e30f, 1e30f, 3e38f, kNaN}) {
        SCOPED_TRACE(u);
        r().clear({0, 0, 0, 255});
        r().drawTexturedQuad(pic.get(), Affine3(), Rect(0, 0, 640, 1136), u, 0, -u, 1, white);
        if (u == u) {
            EXPECT_TRUE(isRed(pixelAt({320, 568})));
        }
    }
}
