#include "config/effectAction_config.h"

#include "support/EngineFixture.h"

#include "engine/Console.h"

namespace {

class effectAction_configTest : public vtest::EngineFixture {
protected:
    eng::NodePtr addNode() {
        auto n = eng::Node::create();
        scene().addChild(n);
        return n;
    }
};

} // namespace

TEST_F(effectAction_configTest, ExpOutLeftAndRightDoTheSameOnTwoNodesAtOnce) {
    auto l = addNode(), r = addNode();
    auto left = effectAction_config::get_acction(effectAction_config::EXPOUTL);
    auto right = effectAction_config::get_acction(effectAction_config::EXPOUTR);
    ASSERT_TRUE(left && right);
    l->runAction(left);
    r->runAction(right);
    for (int i = 0; i < framesFor(1.2); ++i) {
        step();
        EXPECT_EQ(l->getPosition(), r->getPosition()) << i;
    }
    EXPECT_EQ(l->getPosition(), eng::Vec2(400, 100));
    // Ease-out: most of the way is covered early.
    auto n = addNode();
    n->runAction(effectAction_config::get_acction("expOutL"));
    step(framesFor(0.25));
    EXPECT_GT(n->getPositionX(), 300);
}

TEST_F(effectAction_configTest, EachCallGivesItsOwnCopyOfThePreset) {
    auto a = addNode(), b = addNode();
    auto first = effectAction_config::get_acction("jelly");
    auto second = effectAction_config::get_acction("jelly");
    EXPECT_NE(first, second);
    a->runAction(first);
    step(framesFor(0.05));
    b->runAction(second);  // started later, must not disturb the first
    step(framesFor(0.3));
    EXPECT_FLOAT_EQ(a->getScale(), 1);
    EXPECT_FLOAT_EQ(b->getScale(), 1);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(effectAction_configTest, PresetsShapeTheNode) {
    // jelly2 squashes in x and y apart.
    auto n = addNode();
    n->runAction(effectAction_config::get_acction("jelly2"));
    step(5);  // 0.104 s: just past the first step
    EXPECT_NEAR(n->getScaleX(), 1.39, 0.05);
    EXPECT_NEAR(n->getScaleY(), 0.61, 0.05);
    step(framesFor(0.2));
    EXPECT_FLOAT_EQ(n->getScaleX(), 1);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1);

    // pop starts from nothing, overshoots to 1.3, settles at 1.
    auto p = addNode();
    p->runAction(effectAction_config::get_acction("pop"));
    step(1);
    EXPECT_LT(p->getScale(), 0.1f);
    step(framesFor(1.0) - 1);
    EXPECT_NEAR(p->getScale(), 1.3, 0.05);
    step(framesFor(0.1));
    EXPECT_FLOAT_EQ(p->getScale(), 1);

    // blink: 5 times in a second, visible again at the end.
    auto b = addNode();
    b->runAction(effectAction_config::get_acction("blink"));
    int hiddenRuns = 0;
    bool wasVisible = true;
    for (int i = 0; i < framesFor(1.1); ++i) {
        step();
        if (wasVisible && !b->isVisible()) ++hiddenRuns;
        wasVisible = b->isVisible();
    }
    EXPECT_EQ(hiddenRuns, 5);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(effectAction_configTest, UnknownNameIsReportedAndGivesNothing) {
    eng::ConsoleCapture console;
    EXPECT_EQ(effectAction_config::get_acction("wobble"), nullptr);
    EXPECT_TRUE(console.contains("can't find action:wobble"));
    console.clear();
    // The maker is in the table but is no tween.
    EXPECT_EQ(effectAction_config::get_acction(effectAction_config::SCALE_ONE_TO_ONE), nullptr);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(effectAction_configTest, ScaleMakerSetsTheStartAtOnceAndCallsBackAtTheEnd) {
    EXPECT_EQ(effectAction_config::Scale1to1(nullptr, 0, 1, 1), nullptr);
    auto n = addNode();
    int done = 0;
    auto tween = effectAction_config::Scale1to1(n.get(), 0.2f, 2.0f, 0.5f, [&] { ++done; });
    ASSERT_TRUE(tween);
    EXPECT_FLOAT_EQ(n->getScale(), 0.2f);
    n->runAction(tween);
    step(framesFor(0.25));
    EXPECT_NEAR(n->getScale(), 1.1, 0.05);
    EXPECT_EQ(done, 0);
    step(framesFor(0.3));
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    EXPECT_EQ(done, 1);
    // Without a callback it is the scale alone.
    n->runAction(effectAction_config::Scale1to1(n.get(), 1, 3, 0.1f));
    step(framesFor(0.2));
    EXPECT_FLOAT_EQ(n->getScale(), 3);
}
