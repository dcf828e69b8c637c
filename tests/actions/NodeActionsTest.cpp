/*
 * Runs tweens on real scene nodes and judges them by the state they leave behind: position,
 * rotation, scale, opacity and the number of running actions. A test binds a NodeActions object to
 * a node, starts a tween through it, advances the engine with step and then compares. Waits are
 * mostly a little longer than the tween, so that exact end values can be expected. Several tests
 * go on with the same node, so later expectations build on where the earlier tweens left it.
 */
#include "actions/NodeActions.h"

#include "support/EngineFixture.h"

#include "engine/Console.h"
#include "engine/InstantActions.h"

#include <algorithm>
#include <cmath>

namespace {

class NodeActionsTest : public vtest::EngineFixture {
protected:
    eng::NodePtr addNode() {
        auto n = eng::Node::create();
        scene().addChild(n);
        return n;
    }
};

} // namespace

TEST_F(NodeActionsTest, TweensByName) {
    auto a = NodeActions::create(addNode());
    EXPECT_FLOAT_EQ(a->getTimes(), 0.5f);
    struct Case {
        const char* name;
        bool made;
    };
    // Names must match exactly: "moveby" yields no action although "MoveBy" does.
    const Case cases[] = {{"RotateBy", true}, {"MoveBy", true}, {"MoveTo", true}, {"FadeIn", true},
                          {"ScaleBy", false}, {"", false},      {"moveby", false}};
    for (const auto& c : cases) EXPECT_EQ(bool(a->CreateAction(c.name, 1, 30, {1, 2})), c.made) << c.name;

    auto n = addNode();
    n->setPosition(10, 10);
    auto b = NodeActions::create(n);
    // Both tweens run on the node at once. The move is relative, so (10, 10) plus (5, -5) ends at
    // (15, 5), while the rotation ends at 30.
    n->runAction(b->CreateAction("MoveBy", 0.5f, 0, {5, -5}));
    n->runAction(b->CreateAction("RotateBy", 0.5f, 30, {}));
    step(framesFor(0.6));
    EXPECT_EQ(n->getPosition(), eng::Vec2(15, 5));
    EXPECT_FLOAT_EQ(n->getRotation(), 30);
}

TEST_F(NodeActionsTest, ActionExGoesBackAndForthBetweenThePoints) {
    auto n = addNode();
    auto a = NodeActions::createEx(n, "MoveTo", 0, 0, 100, 0, 0, 200);
    const eng::Vec2 expected[] = {{100, 0}, {0, 200}, {100, 0}, {0, 200}};
    // The two pairs given to createEx are the ends of the trip. Each call heads for the other one,
    // beginning with the first, and the wait lets a tween finish before the next call.
    for (auto want : expected) {
        a->ActionEx();
        step(framesFor(0.6));  // tween time 0.5 until play
        EXPECT_EQ(n->getPosition(), want);
    }
    // play shortens the tween time from 0.5 to 0.2 s, so 0.25 s is now enough. This fifth call is
    // again due at the first point.
    a->play();
    EXPECT_FLOAT_EQ(a->getTimes(), 0.2f);
    a->ActionEx();
    step(framesFor(0.25));
    EXPECT_EQ(n->getPosition(), eng::Vec2(100, 0));
}

TEST_F(NodeActionsTest, SequenceExRunsTheTweenOnceThenTheFollowUp) {
    auto n = addNode();
    auto a = NodeActions::create(n);
    int after = 0;
    a->SequenceEx("MoveBy", 0.5f, 0, 100, 0, eng::CallFunc::create([&] { ++after; }));
    // One second is twice the tween time: a tween that repeated would end at 200 and raise the
    // count to 2.
    step(framesFor(1));
    EXPECT_EQ(n->getPosition(), eng::Vec2(100, 0));
    EXPECT_EQ(after, 1);
    // The follow-up may be left out. The move adds to the position reached above, giving (100,
    // 50).
    a->SequenceEx("MoveBy", 0.5f, 0, 0, 50);
    step(framesFor(1));
    EXPECT_EQ(n->getPosition(), eng::Vec2(100, 50));

    // A name with no tween turns the next ActionEx the other way.
    auto b = NodeActions::createEx(n, "MoveTo", 0, 0, 1, 1, 2, 2);
    b->SequenceEx("Jump", 1, 0, 0, 0);
    b->ActionEx();
    step(framesFor(0.6));
    // Without the turn, the first ActionEx would have ended at (1, 1).
    EXPECT_EQ(n->getPosition(), eng::Vec2(2, 2));
}

TEST_F(NodeActionsTest, ForeverAndForeverThereAndBack) {
    auto n = addNode();
    auto a = NodeActions::create(n);
    a->RepeatForeverPlayReverse("MoveBy", 0.25f, 0, 40, 0);
    float furthest = 0;
    // Two seconds hold four rounds of 0.25 s out and 0.25 s back. Every frame is checked, because
    // the end position alone would not show an overshoot.
    for (int i = 0; i < framesFor(2); ++i) {
        step();
        furthest = std::max(furthest, n->getPositionX());
        EXPECT_GE(n->getPositionX(), -0.01f);
        EXPECT_LE(n->getPositionX(), 40.01f);
    }
    // The tolerance is wide because no frame has to fall exactly on the turning point.
    EXPECT_NEAR(furthest, 40, 0.5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    auto m = addNode();
    auto b = NodeActions::create(m);
    b->RepeatForeverPlay("RotateBy", 0.5f, 90, 0, 0);
    step(framesFor(2));
    // Four turns of 90 degrees fit into 2 s, and the rotation adds up instead of wrapping at 360.
    EXPECT_NEAR(m->getRotation(), 360, 1);

    eng::ConsoleCapture console;
    auto c = NodeActions::create(addNode());
    // MoveTo names an absolute target and cannot be reversed, so the call is reported and starts
    // nothing on the node.
    c->RepeatForeverPlayReverse("MoveTo", 0.5f, 0, 1, 1);
    EXPECT_TRUE(console.contains("NodeActions: MoveTo has no way back"));
    EXPECT_EQ(c->getNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, ReadyMadeTweensEndWhereTheyShould) {
    auto n = addNode();
    auto a = NodeActions::create(n);
    a->Actions01();
    // The scale is already 0 before any frame has run: the call itself sets the starting state.
    EXPECT_FLOAT_EQ(n->getScale(), 0);
    step(framesFor(1));
    EXPECT_FLOAT_EQ(n->getScale(), 1.5f);
    EXPECT_EQ(n->getOpacity(), 255);
    // This is 3.5 s after the start, in the middle of the fade; the next second takes it past the
    // end.
    step(framesFor(2.5));
    EXPECT_LT(n->getOpacity(), 200);  // fading
    step(framesFor(1));
    EXPECT_FLOAT_EQ(n->getScale(), 0);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    a->Actions02();
    // The node was left at scale 0, so 1.5 here shows that Actions02 sets its own start.
    EXPECT_FLOAT_EQ(n->getScale(), 1.5f);
    step(framesFor(0.3));
    EXPECT_FLOAT_EQ(n->getScale(), 1);

    int done = 0;
    a->Actions03({5, 5}, {50, 80}, [&] { ++done; });
    EXPECT_EQ(n->getPosition(), eng::Vec2(5, 5));
    // The previous fade left the opacity at 0; Actions03 has to make the node visible again before
    // it moves.
    EXPECT_EQ(n->getOpacity(), 255);
    // At 1.4 s the node has arrived but the callback is still due; by 1.6 s it has run once and
    // the node is hidden.
    step(framesFor(1.4));
    EXPECT_EQ(n->getPosition(), eng::Vec2(50, 80));
    EXPECT_EQ(done, 0);
    step(framesFor(0.2));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->getOpacity(), 0);

    a->Actions04(0.5f, [&] { ++done; });
    EXPECT_EQ(n->getOpacity(), 0);
    step(framesFor(0.6));
    EXPECT_EQ(n->getOpacity(), 255);
    // The counter is shared with the Actions03 callback, hence 2.
    EXPECT_EQ(done, 2);
}

TEST_F(NodeActionsTest, ShakeSwingsShorterAndShorterUntilStopped) {
    auto n = addNode();
    auto a = NodeActions::create(n);
    a->play();
    a->Shake();
    // Record where each swing turns: the extremes alternate in sign and the
    // first one reaches about -15.
    std::vector<float> rot;
    for (int i = 0; i < framesFor(3); ++i) {
        step();
        rot.push_back(n->getRotation());
        EXPECT_LE(std::abs(n->getRotation()), 15.01f) << i;
    }
    const auto first = std::min_element(rot.begin(), rot.begin() + framesFor(0.4));
    EXPECT_NEAR(*first, -15, 1);
    // The swing to the other side falls between 0.4 and 0.6 s and is shorter than the first, yet
    // still passes 10 degrees.
    EXPECT_GT(*std::max_element(rot.begin() + framesFor(0.4), rot.begin() + framesFor(0.6)), 10);
    // It starts over at 0.2 s: a long -15 swing again before the second second.
    const auto again = std::min_element(rot.begin() + framesFor(0.7), rot.begin() + framesFor(2));
    EXPECT_LT(*again, -12);

    a->RepeatForeverStop();
    // Stopping leaves the node at the angle it had; it is not turned back to 0.
    const float frozen = n->getRotation();
    step(framesFor(1));
    EXPECT_FLOAT_EQ(n->getRotation(), frozen);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, ObjectMayGoWhileItsNodeShakes) {
    auto n = addNode();
    {
        // The test's only reference to the object ends with this block, while the swing is still
        // running on the node.
        auto a = NodeActions::create(n);
        a->play();
        a->Shake();
    }
    step(framesFor(1));  // the swing ends and finds nothing to go on with
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, AddBoneHandsTheBoneToAnArmatureOnly) {
    eng::ConsoleCapture console;
    eng::BoneData root, arm;
    root.name = "root";
    arm.name = "arm";
    arm.x = 12;

    auto plain = NodeActions::create(addNode());
    EXPECT_EQ(plain->addBone("", root), nullptr);
    EXPECT_TRUE(console.contains("no armature"));

    auto armature = eng::Armature::create("code-built");
    scene().addChild(armature);
    auto a = NodeActions::create(armature);
    eng::Bone* r = a->addBone("", root);
    // The arm names its parent by bone name, so the root is added first.
    eng::Bone* b = a->addBone("root", arm);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParentBone(), r);
    EXPECT_EQ(armature->getBone("arm"), b);
    // The bone's display node hangs directly under the armature, not under the parent bone's
    // display.
    EXPECT_EQ(b->getDisplayRenderNode()->getParent(), armature.get());
    EXPECT_NEAR(b->getWorldPosition().x, 12, 1e-4);
}
