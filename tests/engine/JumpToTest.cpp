#include "engine/JumpTo.h"

#include "support/EngineFixture.h"

namespace {
class JumpToTest : public vtest::EngineFixture {};
} // namespace

TEST_F(JumpToTest, RisesAboveTheStraightLineAndLandsOnTheTarget) {
    auto n = eng::Node::create();
    scene().addChild(n);
    n->setPosition(0, 100);
    n->runAction(eng::JumpTo::create(1, {96, 100}, 40, 1));
    step(24);  // half way: top of the arc
    EXPECT_NEAR(n->getPositionX(), 48, 0.01);
    EXPECT_NEAR(n->getPositionY(), 140, 0.01);
    step(25);
    EXPECT_EQ(n->getPosition(), eng::Vec2(96, 100));

    // Two jumps: back on the line half way, up again at a quarter.
    n->runAction(eng::JumpTo::create(1, {0, 100}, 20, 2));
    step(12);
    EXPECT_NEAR(n->getPositionY(), 120, 0.01);
    step(12);
    EXPECT_NEAR(n->getPositionY(), 100, 0.01);
    step(25);
    EXPECT_EQ(n->getPosition(), eng::Vec2(0, 100));
}
