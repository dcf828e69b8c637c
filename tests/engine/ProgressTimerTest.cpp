/*
 * Draws a progress timer over a plain white image in a headless window and reads single screen
 * pixels back to see which part is revealed. The fixture puts one timer in the middle of a running
 * scene; a test changes its settings, and expectLit then draws a fresh frame through shade and
 * judges one pixel. The action tests step the director instead and check percentages or console
 * output.
 */
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace eng;

namespace {

TexturePtr whiteTexture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return Texture::fromSurface(s, "test-white");
}

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Director::getInstance().initWindow({.headless = true}));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        timer = ProgressTimer::create(Sprite::createWithTexture(whiteTexture(200, 200)));
        timer->setPosition(kCentre);
        scene->addChild(timer);
    }
    void TearDown() override { Director::getInstance().resetForTest(); }

    // Red channel of the screen at an offset from the timer's centre.
    int shade(Vec2 offset) {
        auto& d = Director::getInstance();
        d.drawScene();
        Vec2 p = d.getRenderer()->toPixels(kCentre + offset);
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        uint8_t px[4] = {};
        SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return px[0];
    }
    // A value from 30 to 200 fails either way, so a probe on a blended edge passes neither as lit
    // nor as dark.
    void expectLit(Vec2 offset, bool lit, const std::string& what) {
        int s = shade(offset);
        if (lit) EXPECT_GT(s, 200) << what << " at " << offset.x << "," << offset.y;
        else EXPECT_LT(s, 30) << what << " at " << offset.x << "," << offset.y;
    }

    static constexpr Vec2 kCentre{320, 568};
    ScenePtr scene;
    ProgressTimerPtr timer;
};

const Vec2 kTopRight{50, 50}, kBottomRight{50, -50}, kBottomLeft{-50, -50}, kTopLeft{-50, 50};

// Each probe lies in the middle of its quarter, 45 degrees off the axes: 25 % sweeps 0 to 90
// degrees and lights the top right alone, or the top left when reversed.
TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    struct Case {
        float percent;
        bool reverse;
        bool tr, br, bl, tl;
    } cases[] = {
        {25, false, true, false, false, false},
        {50, false, true, true, false, false},
        {75, false, true, true, true, false},
        {100, false, true, true, true, true},
        {25, true, false, false, false, true},
        {50, true, false, false, true, true},
        {0, false, false, false, false, false},
    };
    // One timer serves all rows, so both settings are written each time; the last row must go dark
    // again after 50 %.
    for (const auto& c : cases) {
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        std::string what = std::to_string(int(c.percent)) + (c.reverse ? "% reversed" : "%");
        expectLit(kTopRight, c.tr, what);
        expectLit(kBottomRight, c.br, what);
        expectLit(kBottomLeft, c.bl, what);
        expectLit(kTopLeft, c.tl, what);
    }
}

TEST_F(ProgressTimerTest, RadialEdgeFollowsTheAngle) {
    // At 12.5 % the edge runs from the centre to the top right corner.
    timer->setPercentage(12.5f);
    // Clockwise from twelve, {20, 80} lies at about 14 degrees, {80, 20} at 76 and {-20, 80} at
    // 346; the edge is at 45.
    expectLit({20, 80}, true, "above the diagonal");
    expectLit({80, 20}, false, "below the diagonal");
    expectLit({-20, 80}, false, "left of twelve");
}

TEST_F(ProgressTimerTest, BarRevealsFromTheMidpointAlongTheChangingAxis) {
    // In the third row 25 % of 200 is 50, grown from the right side, so 80 is lit and 20 dark. The
    // last row grows both ways from the centre, from -50 to 50. A rate of 0 leaves that axis fully
    // shown, as the second row probes near top and bottom.
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Vec2 lit, dark;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 50, {-50, 0}, {50, 0}},
        {{0, 0.5f}, {1, 0}, 50, {-50, 90}, {10, -90}},
        {{1, 0.5f}, {1, 0}, 25, {80, 0}, {20, 0}},
        {{0.5f, 0}, {0, 1}, 50, {0, -50}, {0, 50}},
        {{0.5f, 0.5f}, {1, 0}, 50, {-40, 0}, {-60, 0}},
    };
    timer->setType(ProgressTimer::Type::BAR);
    for (const auto& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        expectLit(c.lit, true, "bar");
        expectLit(c.dark, false, "bar");
    }
}

TEST_F(ProgressTimerTest, ProgressActionsReachTheirEndOnTime) {
    auto& d = Director::getInstance();
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(0.5f, 80));
    // At 48 frames a second the action takes 24 frames: 20 + 60 * 12 / 24 = 50 here, 77.5 after
    // 23. One frame moves 2.5 points, so a tolerance of 0.5 catches a single frame's slip.
    d.step(12);
    EXPECT_NEAR(timer->getPercentage(), 50, 0.5);
    d.step(11);
    EXPECT_LT(timer->getPercentage(), 80);
    d.step(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    // The given start counts, not the 80 reached above: from 80, half way would read 40.
    timer->runAction(ProgressFromTo::create(1.0f, 100, 0));
    d.step(24);
    EXPECT_NEAR(timer->getPercentage(), 50, 0.5);
    d.step(24);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, ProgressOnAPlainNodeSaysSoAndDoesNothing) {
    ConsoleCapture capture;
    auto plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.1f, 50));
    Director::getInstance().step(10);
    EXPECT_TRUE(capture.contains("not a progress timer"));
}

} // namespace
