/*
 * Draws a clipping node over a white screen and checks, from shades read back off the renderer,
 * where its stencil lets the children show. The shared scene has a white layer at the back and, in
 * front, a clip holding a half-transparent black one, so a pixel is white where the clip masks its
 * child away and dark where the child shows. Several tests also put the same points to
 * stencilContains, so that hit test and picture must agree.
 */
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace eng;

namespace {

// The tutorial mask: a white screen under a black layer at alpha 160.
constexpr int kClear = 255;
// Black at alpha 160 leaves 255 * 95 / 255 = 95 of the white.
constexpr int kDimmed = 255 * (255 - 160) / 255;

class ClippingNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Director::getInstance().initWindow({.headless = true}));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        scene->addChild(LayerColor::create({255, 255, 255, 255}, 640, 1136), -1);
        clip = ClippingNode::create();
        clip->addChild(LayerColor::create({0, 0, 0, 160}, 640, 1136));
        scene->addChild(clip);
    }
    void TearDown() override { Director::getInstance().resetForTest(); }

    // Draws a new frame on each call, so changes made to the clip just before are seen. Red alone
    // is enough, as blends of black and white have equal channels.
    int shade(Vec2 design) {
        auto& d = Director::getInstance();
        d.drawScene();
        Vec2 p = d.getRenderer()->toPixels(design);
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        uint8_t px[4] = {};
        SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return px[0];
    }
    void expectShade(Vec2 p, int expected, const std::string& what) {
        EXPECT_NEAR(shade(p), expected, 4) << what << " at " << p.x << "," << p.y;
    }

    // A 100 x 100 sprite whose left half is fully transparent.
    static SpritePtr halfSprite() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        SDL_Rect left{0, 0, 50, 100};
        // SDL_FillRect overwrites without blending, so this half really ends up with alpha 0.
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        return Sprite::createWithTexture(Texture::fromSurface(s, "test-half"));
    }

    ScenePtr scene;
    ClippingNodePtr clip;
};

DrawNodePtr rectHole() {
    auto d = DrawNode::create();
    d->drawSolidRect({200, 400}, {440, 700}, {1, 0, 0, 0.5f});
    return d;
}

TEST_F(ClippingNodeTest, InvertedRectangleDimsOutsideTheHoleOnly) {
    clip->setStencil(rectHole());
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    for (Vec2 p : {Vec2(320, 550), Vec2(210, 410), Vec2(430, 690)}) expectShade(p, kClear, "hole");
    for (Vec2 p : {Vec2(100, 550), Vec2(320, 300), Vec2(320, 800), Vec2(500, 1000)})
        expectShade(p, kDimmed, "outside");
}

TEST_F(ClippingNodeTest, PlainStencilShowsTheChildrenInsideOnly) {
    clip->setStencil(rectHole());
    expectShade({320, 550}, kDimmed, "inside");
    expectShade({100, 550}, kClear, "outside");
}

TEST_F(ClippingNodeTest, StencilContainsFollowsTheShapeAndTheNodes) {
    clip->setStencil(rectHole());
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    struct Case {
        Vec2 clipAt, point;
        bool inside;
    } cases[] = {
        {{0, 0}, {320, 550}, true},   {{0, 0}, {201, 699}, true},  {{0, 0}, {199, 550}, false},
        {{0, 0}, {320, 701}, false},  {{100, 50}, {530, 740}, true}, {{100, 50}, {250, 550}, false},
    };
    // The hole spans x 200 to 440 and y 400 to 700, and the first cases probe one point either
    // side of its edges. With the clip at (100, 50) it spans 300 to 540 and 450 to 750, so (530,
    // 740) comes in and (250, 550) drops out.
    for (const auto& c : cases) {
        clip->setPosition(c.clipAt);
        EXPECT_EQ(clip->stencilContains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // What the hit test says is what the screen shows.
    clip->setPosition(100, 50);
    expectShade({530, 740}, kClear, "moved hole");
    expectShade({250, 550}, kDimmed, "left of the moved hole");
}

TEST_F(ClippingNodeTest, ConcavePolygonHoleKeepsItsNotch) {
    auto d = DrawNode::create();
    d->drawPolygon({{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {100, 300}},
                   {1, 0, 0, 0.5f}, 1, {0, 0, 1, 1});
    clip->setStencil(d);
    clip->setInverted(true);
    EXPECT_TRUE(clip->stencilContains({150, 250}));
    // Within the L's bounding box but outside its outline, so a test by bounds alone would fail
    // here.
    EXPECT_FALSE(clip->stencilContains({250, 250}));
    expectShade({150, 250}, kClear, "arm of the L");
    expectShade({250, 250}, kDimmed, "notch of the L");
}

TEST_F(ClippingNodeTest, SpriteStencilCountsPixelsAboveTheThreshold) {
    auto sprite = halfSprite();
    sprite->setPosition(320, 568);
    clip->setStencil(sprite);
    clip->setInverted(true);
    // The sprite is 100 wide and centred on x 320: 270 to 320 is clear, 320 to 370 opaque. Each
    // point sits mid-half.
    const Vec2 transparent{295, 568}, opaque{345, 568};
    struct Case {
        float threshold;
        bool transparentCounts;
    } cases[] = {{0.05f, false}, {1.0f, true}};
    for (const auto& c : cases) {
        // At 1 even fully clear pixels count, so the whole quad becomes the hole; at 0.05 only the
        // opaque half does.
        clip->setAlphaThreshold(c.threshold);
        EXPECT_TRUE(clip->stencilContains(opaque)) << c.threshold;
        EXPECT_EQ(clip->stencilContains(transparent), c.transparentCounts) << c.threshold;
        expectShade(opaque, kClear, "opaque half");
        expectShade(transparent, c.transparentCounts ? kClear : kDimmed, "transparent half");
        expectShade({320, 700}, kDimmed, "off the sprite");
    }
}

TEST_F(ClippingNodeTest, EmptyStencilDimsEverythingWhenInverted) {
    // A bare node draws nothing, so no point is in the stencil: inverted, the children show
    // everywhere, otherwise nowhere.
    clip->setStencil(Node::create());
    clip->setInverted(true);
    expectShade({320, 568}, kDimmed, "centre");
    EXPECT_FALSE(clip->stencilContains({320, 568}));
    clip->setInverted(false);
    expectShade({320, 568}, kClear, "centre, not inverted");
}

TEST_F(ClippingNodeTest, ColouredChildrenKeepTheirColourThroughTheMask) {
    clip->removeAllChildren();
    clip->addChild(LayerColor::create({255, 0, 0, 128}, 640, 1136));
    clip->setStencil(rectHole());
    // Half red over white: red stays full, green and blue halve.
    auto& d = Director::getInstance();
    // Red stays 255 whether or not the layer shows, so shade() could not tell. Green falls to 255
    // * 127 / 255 = 127 only if it does.
    d.drawScene();
    Vec2 p = d.getRenderer()->toPixels({320, 550});
    SDL_Rect rc{int(p.x), int(p.y), 1, 1};
    uint8_t px[4] = {};
    SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
    EXPECT_NEAR(px[0], 255, 4);
    EXPECT_NEAR(px[1], 127, 4);
}

TEST_F(ClippingNodeTest, StencilActionsRunWhileTheClipIsOnScene) {
    auto hole = rectHole();
    clip->setStencil(hole);
    // The stencil is not added with addChild, yet it must start and stop running along with the
    // clip.
    EXPECT_TRUE(hole->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(hole->isRunning());
}

} // namespace
