/*
 * Stretches a nine-part image in a headless window and checks by colour which part shows at chosen
 * points. The test image paints corners, edges and middle differently, so one pixel read through
 * at, which redraws the scene each time, tells which slice covers it. A second test looks at the
 * insets alone, without drawing.
 */
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr eng::Color4B kCorner{255, 0, 0, 255}, kEdge{0, 255, 0, 255}, kMiddle{0, 0, 255, 255};

// A 30 x 30 image: 10-pixel red corners, green edges, a blue middle.
eng::TexturePtr ninePatch() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 30; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 30; ++x) {
            // Counts in how many directions the pixel is in an outer band: (5, 5) gives 2, a
            // corner; (15, 5) gives 1, an edge; (15, 15) gives 0, the middle.
            const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            const eng::Color4B c = edges == 2 ? kCorner : edges == 1 ? kEdge : kMiddle;
            p[x * 4 + 0] = c.r;
            p[x * 4 + 1] = c.g;
            p[x * 4 + 2] = c.b;
            p[x * 4 + 3] = c.a;
        }
    }
    auto t = eng::Texture::fromSurface(s, "test/ninepatch");
    // The probes compare colours exactly, and some lie only 2 or 3 points from a border, where
    // blending between neighbouring texels would change them.
    t->setAntiAlias(false);
    return t;
}

class Scale9SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::Director::getInstance().initWindow({.headless = true}));
    }
    void TearDown() override { eng::Director::getInstance().resetForTest(); }

    // Design point (y up) to the colour on screen.
    static eng::Color4B at(float x, float y) {
        auto& d = eng::Director::getInstance();
        d.drawScene();
        eng::Vec2 p = d.getRenderer()->toPixels({x, y});
        uint8_t px[4] = {};
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
};

} // namespace

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhenStretched) {
    auto frame = eng::SpriteFrame::create(ninePatch(), eng::Rect(0, 0, 30, 30));
    // Empty insets must give the same picture, since a third of 30 is also 10.
    for (eng::CapInsets insets : {eng::CapInsets{10, 10, 10, 10}, eng::CapInsets{}}) {
        auto nine = eng::Scale9Sprite::createWithSpriteFrame(frame, insets);
        EXPECT_EQ(nine->getContentSize(), eng::Size(30, 30));
        nine->setAnchorPoint({0, 0});
        nine->setPosition(100, 100);
        nine->setPreferredSize({400, 300});
        auto scene = eng::Scene::create();
        scene->addChild(nine);
        eng::Director::getInstance().runWithScene(scene);

        // With 10-point corners the right column starts at x = 390 and the top row at y = 290, so
        // (392, 292) is a corner, (395, 287) an edge and (12, 12) already the middle. Were the
        // corners stretched with the box, they would be about 133 x 100 and (12, 12) would be red.
        struct Probe {
            float x, y;
            eng::Color4B c;
        };
        // Offsets from the node's bottom left (100, 100); the box is 400 x 300.
        for (const Probe& p : {Probe{2, 2, kCorner}, Probe{8, 8, kCorner}, Probe{392, 292, kCorner},
                               Probe{8, 292, kCorner}, Probe{392, 8, kCorner},
                               Probe{13, 5, kEdge}, Probe{200, 5, kEdge}, Probe{5, 150, kEdge},
                               Probe{395, 287, kEdge}, Probe{200, 150, kMiddle}, Probe{12, 12, kMiddle}}) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
            EXPECT_EQ(at(100 + p.x, 100 + p.y), p.c);
        }
        eng::Director::getInstance().resetForTest();
    }
}

TEST_F(Scale9SpriteTest, ZeroInsetsTakeTheMiddleThird) {
    auto nine = eng::Scale9Sprite::createWithSpriteFrame(
        eng::SpriteFrame::create(ninePatch(), eng::Rect(0, 0, 30, 30)));
    EXPECT_EQ(nine->getEffectiveInsets(), (eng::CapInsets{10, 10, 10, 10}));
    // Four different values, so that two sides swapped by mistake would show.
    nine->setCapInsets({4, 6, 8, 2});
    EXPECT_EQ(nine->getEffectiveInsets(), (eng::CapInsets{4, 6, 8, 2}));
}
