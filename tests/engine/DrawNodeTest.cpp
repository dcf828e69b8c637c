/*
 * Draws shapes with a DrawNode in a headless window and compares them with single pixels read back
 * from the renderer. SetUp builds a running scene holding one empty node; each test draws into
 * that node and samples it through pixel(). Hit testing with containsPoint is checked beside the
 * pixels, so the drawn shape and the touchable shape have to agree.
 */
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace eng;

namespace {

class DrawNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here ends SetUp, and gtest then skips the test body, so no test runs
        // without a window.
        ASSERT_TRUE(Director::getInstance().initWindow({.headless = true}));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = DrawNode::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance().resetForTest(); }

    // Takes a design point and redraws the scene on each call, so changes made to the node since
    // the last sample show up. The cast drops the fraction and picks the pixel that holds the
    // point.
    Color4B pixel(Vec2 design) {
        auto& d = Director::getInstance();
        d.drawScene();
        Vec2 p = d.getRenderer()->toPixels(design);
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        uint8_t px[4] = {};
        SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }

    ScenePtr scene;
    DrawNodePtr node;
};

const Color4F kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// An L: the square (100..300, 100..300) without its top right quarter.
const std::vector<Vec2> kL = {{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {100, 300}};

// The samples pin down the geometry. For the dot, (240, 240) is about 56.6 from the centre and so
// outside radius 50. For the segment, 10 is the reach to each side and past the ends: (95, 100) is
// in, (320, 100) is out.
TEST_F(DrawNodeTest, ShapesFillWhatTheySayAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(DrawNode&)> draw;
        std::vector<Vec2> inside, outside;
    } cases[] = {
        {"solid rect", [](DrawNode& n) { n.drawSolidRect({100, 100}, {300, 200}, kRed); },
         {{110, 110}, {290, 190}}, {{90, 150}, {310, 150}, {200, 210}}},
        {"concave polygon", [](DrawNode& n) { n.drawPolygon(kL, kRed, 0, kRed); },
         {{150, 150}, {250, 150}, {150, 250}}, {{250, 250}, {90, 150}}},
        {"dot", [](DrawNode& n) { n.drawDot({200, 200}, 50, kRed); },
         {{200, 200}, {240, 200}, {200, 160}}, {{240, 240}, {260, 200}}},
        {"thick segment", [](DrawNode& n) { n.drawSegment({100, 100}, {300, 100}, 10, kRed); },
         {{200, 105}, {200, 95}, {95, 100}, {305, 100}}, {{200, 115}, {200, 85}, {320, 100}}},
        // Half-point corners put the 1-point outline over whole pixels.
        {"rect outline", [](DrawNode& n) { n.drawRect({100.5f, 100.5f}, {300.5f, 200.5f}, kRed); },
         {{200, 100.5f}, {300.5f, 150}}, {{200, 150}, {200, 105}}},
    };
    for (const auto& c : cases) {
        // Shapes add up in the node, so without this the earlier cases would still fill points
        // listed as outside.
        node->clear();
        c.draw(*node);
        for (Vec2 p : c.inside) {
            EXPECT_GT(pixel(p).r, 200) << c.name << " at " << p.x << "," << p.y;
            EXPECT_TRUE(node->containsPoint(p)) << c.name << " at " << p.x << "," << p.y;
        }
        for (Vec2 p : c.outside) {
            EXPECT_LT(pixel(p).r, 30) << c.name << " at " << p.x << "," << p.y;
            EXPECT_FALSE(node->containsPoint(p)) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(DrawNodeTest, PolygonBorderIsDrawnOverTheFill) {
    node->drawPolygon(kL, kRed, 4, kBlue);
    // One point in from the bottom edge at y = 100, within the 4-point border; (150, 150) lies 50
    // points from the nearest edges.
    Color4B edge = pixel({150, 101});
    EXPECT_GT(edge.b, 200);
    EXPECT_LT(edge.r, 30);
    Color4B middle = pixel({150, 150});
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.b, 30);
}

TEST_F(DrawNodeTest, FollowsTheNodeTransformAndOpacity) {
    node->drawSolidRect({0, 0}, {50, 50}, kRed);
    node->setPosition(400, 600);
    node->setScale(2);
    // Local (45, 45) lands at 400 + 45 * 2 = 490 and 600 + 45 * 2 = 690. (25, 25) would be red
    // only if the transform were ignored.
    EXPECT_GT(pixel({490, 690}).r, 200);
    EXPECT_LT(pixel({25, 25}).r, 30);
    node->setOpacity(128);
    EXPECT_NEAR(pixel({450, 650}).r, 128, 3);
    node->clear();
    EXPECT_TRUE(node->isEmpty());
    EXPECT_LT(pixel({450, 650}).r, 30);
}

TEST_F(DrawNodeTest, ContainsPointHonoursTheAlphaThreshold) {
    node->drawSolidRect({100, 100}, {200, 200}, {1, 0, 0, 0.5f});
    struct Case {
        float threshold;
        bool counts;
    } cases[] = {{0.05f, true}, {0.49f, true}, {0.5f, false}, {0.9f, false}, {1.0f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(node->containsPoint({150, 150}, c.threshold), c.counts) << c.threshold;
}

} // namespace
