/*
 * Flies a node between two points with FlyDispManager::createline and reads its position after a
 * counted number of frames. Time passes only through step, so a check can sit one frame before a
 * delay ends. The three ways to play the line are start, out and reverse, and a counter shows how
 * often the finish callback ran.
 */
#include "ui/component/FlyDispManager.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class FlyDispManagerTest : public vtest::EngineFixture {};

TEST_F(FlyDispManagerTest, FliesOutAfterTheDelayAndBackWithoutIt) {
    auto node = eng::Node::create();
    scene().addChild(node);
    int done = 0;
    // The move lasts 0.5 seconds and the delay before it 0.25.
    auto fly = FlyDispManager::createline(node, {0, 0}, {100, 200}, 0.5f, 0.25f, [&] { ++done; });
    EXPECT_EQ(node->getPosition(), eng::Vec2(0, 0));

    fly->start();
    step(framesFor(0.25) - 1);
    EXPECT_EQ(node->getPosition(), eng::Vec2(0, 0));
    // One frame ends the delay and six more are a quarter of the move's 24.
    step(7);
    // A quarter into the move back-out easing is well past a quarter of the way.
    EXPECT_GT(node->getPosition().y, 100);
    step(framesFor(0.5));
    EXPECT_NEAR(node->getPosition().x, 100, 0.01);
    EXPECT_NEAR(node->getPosition().y, 200, 0.01);
    EXPECT_EQ(done, 1);

    fly->out();
    step(framesFor(0.5) + 1);
    EXPECT_NEAR(node->getPosition().y, 0, 0.01);
    EXPECT_EQ(done, 2);
}

TEST_F(FlyDispManagerTest, ReverseWaitsForTheDelayAndANewCallStopsTheOld) {
    auto node = eng::Node::create();
    scene().addChild(node);
    int done = 0;
    auto fly = FlyDispManager::createline(node, {0, 0}, {0, 100}, 0.5f, 0.5f, [&] { ++done; });
    node->setPosition(0, 100);
    fly->reverse();
    step(framesFor(0.5) - 1);
    EXPECT_EQ(node->getPosition(), eng::Vec2(0, 100));
    fly->out();  // replaces the reverse: no delay, one callback
    step(framesFor(1.5));
    EXPECT_NEAR(node->getPosition().y, 0, 0.01);
    EXPECT_EQ(done, 1);
    // Without a node there is no line to fly.
    EXPECT_EQ(FlyDispManager::createline(nullptr, {}, {}, 1), nullptr);
}

TEST_F(FlyDispManagerTest, ReversePlaysTheBackOutMoveBackwards) {
    auto node = eng::Node::create();
    scene().addChild(node);
    int done = 0;
    auto fly = FlyDispManager::createline(node, {0, 0}, {0, 100}, 0.5f, 0, [&] { ++done; });
    node->setPosition(0, 100);
    fly->reverse();
    // The move out, its time run backwards: first the overshoot past the end,
    // then fast to the start.
    struct Case {
        int frames;  // of 24
        float y;
    };
    // Row 12 is half time: back-out easing gives about 1.0877 at 0.5, hence 108.77 of 100.
    const Case cases[] = {{1, 100.28f}, {6, 106.41f}, {12, 108.77f}, {18, 81.74f}, {24, 0}};
    int at = 0;
    for (const Case& c : cases) {
        // Frames in the table count from the start, so only the difference is stepped: 1, 5, 6, 6,
        // 6.
        step(c.frames - at);
        at = c.frames;
        EXPECT_NEAR(node->getPosition().y, c.y, 0.05f) << c.frames;
    }
    EXPECT_EQ(done, 1);
}

} // namespace
