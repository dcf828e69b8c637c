/*
 * Checks a jitter that moves a node through a fixed table of steps, one per hundredth of a second,
 * and leaves it where the last step put it. setAction binds the node, the running time and an
 * optional callback, setBondBox may then replace the step sizes, and PlayAction starts the run.
 */
#include "actions/Shareke.h"

#include "support/EngineFixture.h"

#include <array>
#include <optional>

namespace {

class SharekeTest : public vtest::EngineFixture {};

} // namespace

TEST_F(SharekeTest, StopsAfterTimeInStepsWhereTheLastStepLeftIt) {
    struct Case {
        std::optional<std::array<float, 4>> box;
        float seconds;
        eng::Vec2 offset;
    };
    // Nine steps make a round. At 0.12 s there are twelve, so the three extra ones, +10, -10 and
    // -10 in y, leave the node at -10.
    const Case cases[] = {
        {std::nullopt, 0.05f, {-10, 0}},  // +10, -10, -10, +10 in y, then -10 in x
        {std::nullopt, 0.04f, {0, 0}},
        {std::nullopt, 0.09f, {0, 0}},    // a whole round, ending on the rest step
        {std::nullopt, 0.12f, {0, -10}},  // and three steps into the next
        {std::array<float, 4>{1, 2, 3, 4}, 0.03f, {0, 2}},
        {std::array<float, 4>{1, 2, 3, 4}, 0.07f, {4, 0}},  // +3, -3, +4 in x
    };
    for (const auto& c : cases) {
        auto node = eng::Node::create();
        scene().addChild(node);
        node->setPosition(100, 200);
        int done = 0;
        auto s = Shareke::create();
        s->setAction(node, c.seconds, [&] { ++done; });
        // The box has to follow setAction, which puts the first table back.
        if (c.box) s->setBondBox((*c.box)[0], (*c.box)[1], (*c.box)[2], (*c.box)[3]);
        s->PlayAction();
        step(framesFor(0.5));
        EXPECT_EQ(done, 1) << c.seconds;
        // Rounding is needed because a float such as 0.07f times 100 need not be exactly 7.
        EXPECT_EQ(s->getSteps(), int(std::lround(c.seconds * 100))) << c.seconds;
        EXPECT_EQ(node->getPosition(), eng::Vec2(100, 200) + c.offset) << c.seconds;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(SharekeTest, SetActionStartsAfreshWithTheFirstTable) {
    auto node = eng::Node::create();
    scene().addChild(node);
    auto s = Shareke::create();
    s->setAction(node, 0.02f);
    s->setBondBox(5, 5, 5, 5);
    s->setAction(node, 0.01f);  // box back to 10, -10, ...
    s->PlayAction();
    step(framesFor(0.2));
    // A single step was taken: +10 from the first table, where the replaced box would have given
    // +5.
    EXPECT_EQ(node->getPosition(), eng::Vec2(0, 10));
    EXPECT_EQ(s->getRunFrame(), 1);
}

TEST_F(SharekeTest, ObjectMayGoBeforeTheJitterEnds) {
    auto node = eng::Node::create();
    scene().addChild(node);
    {
        auto s = Shareke::create();
        s->setAction(node, 1);
        s->PlayAction();
        step(2);
    }
    // The jitter was set for a whole second, so its action is gone because the object is, not
    // because time ran out.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The node stays wherever the cut-off jitter left it, so that place is recorded instead of
    // assuming the start.
    const auto where = node->getPosition();
    step(framesFor(0.5));
    EXPECT_EQ(node->getPosition(), where);
}
