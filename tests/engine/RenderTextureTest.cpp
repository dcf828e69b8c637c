/*
 * Draws into an off-screen target between beginWithClear and end, then checks the result in two
 * ways. One test copies the target to a texture and reads the bytes of its surface; the other puts
 * the target and its sprite into a scene and reads the screen, which also shows that end gave
 * drawing back to the screen.
 */
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::Director::getInstance().initWindow({.headless = true}));
    }
    void TearDown() override { eng::Director::getInstance().resetForTest(); }

    // Reads four bytes per pixel in the order red, green, blue, alpha. Rows are stepped by pitch,
    // since a surface may pad them beyond width * 4.
    static eng::Color4B pixelOf(const eng::TexturePtr& t, int x, int y) {
        const auto* p = static_cast<const uint8_t*>(t->getSurface()->pixels) +
                        y * t->getSurface()->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A screen pixel (origin top left) after drawing the running scene.
    static eng::Color4B screenPixel(int x, int y) {
        auto& d = eng::Director::getInstance();
        d.drawScene();
        uint8_t p[4] = {};
        SDL_Rect rc{x, y, 1, 1};
        SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, p, 4);
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace

TEST_F(RenderTextureTest, ALayerDrawnIntoItReadsBackInItsColours) {
    auto rt = eng::RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    // Red over the left half only: the right half stays clear.
    auto red = eng::LayerColor::create({255, 0, 0, 255}, 32, 32);
    // Clearing to alpha 0 lets the undrawn half be told apart: x = 40 lies beyond the 32-wide
    // layer and must keep that alpha.
    rt->beginWithClear({0, 0, 0, 0});
    rt->render(red.get());
    rt->end();
    auto tex = rt->toTexture("rt-copy");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->getPixelsWide(), 64);
    EXPECT_EQ(tex->getPixelsHigh(), 32);
    EXPECT_EQ(pixelOf(tex, 5, 5), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelOf(tex, 30, 30), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelOf(tex, 40, 10).a, 0);
    EXPECT_EQ(tex->getKey(), "rt-copy");
}

TEST_F(RenderTextureTest, ScreenDrawingIsRestoredAndTheTargetDrawsAsASprite) {
    auto rt = eng::RenderTexture::create(40, 40);
    ASSERT_NE(rt, nullptr);
    // Nothing is rendered in between: the clear alone has to fill the target with blue.
    rt->beginWithClear({0, 0, 255, 255});
    rt->end();
    auto scene = eng::Scene::create();
    // A layer at the screen's bottom left: proves the canvas mapping came back.
    scene->addChild(eng::LayerColor::create({0, 255, 0, 255}, 20, 20));
    rt->setPosition(320, 568);
    scene->addChild(rt);
    auto sprite = rt->getSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 1036);
    scene->addChild(sprite);
    eng::Director::getInstance().runWithScene(scene);

    // The output may differ in size from the 640 x 1136 design, so each probe is scaled. At equal
    // size the first is (5, 1131), inside the green layer, as rows count from the top.
    const int h = eng::Director::getInstance().getRenderer()->getOutputHeight();
    const int w = eng::Director::getInstance().getRenderer()->getOutputWidth();
    EXPECT_EQ(screenPixel(w * 5 / 640, h - h * 5 / 1136), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(screenPixel(w / 2, h / 2), eng::Color4B(0, 0, 255, 255));
    EXPECT_EQ(screenPixel(w * 100 / 640, h * 100 / 1136), eng::Color4B(0, 0, 255, 255));
    // A point away from all three nodes: black here means the blue clear stayed inside the target.
    EXPECT_EQ(screenPixel(w * 200 / 640, h * 300 / 1136), eng::Color4B(0, 0, 0, 255));
}
