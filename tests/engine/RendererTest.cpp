// Image quads drawn upright, mirrored, turned, scaled, cut by the screen's
// edge or faded: each part of the image lands where the node's transform
// puts it, whichever way the renderer draws the quad.
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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

    // The colour on screen at a design point (y up).
    static eng::Color4B at(eng::Vec2 design) {
        auto& d = eng::Director::getInstance();
        const eng::Vec2 p = d.getRenderer()->toPixels(design);
        uint8_t px[4] = {};
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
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
