/*
 * Runs actions on nodes by stepping the engine a fixed number of frames and then reading the
 * node's state. The numbers rest on 48 frames to a second: 12 steps are a quarter of a second, and
 * a move of 48 units in one second covers one unit a frame. A table of timed actions goes through
 * one parameterised test that checks the exact last frame. Separate tests cover the path of the
 * motion, stopping, pausing, reuse of an action and callbacks that remove their own node.
 */
#include "support/EngineFixture.h"

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

#include <cmath>
#include <functional>
#include <new>
#include <vector>

using namespace eng;

namespace {

// --- the table of timed actions ------------------------------------------------

// Every case starts from the same node: at (10,20), scale 1.5, turned 350
// degrees, opacity 200, white, visible.
struct TimedCase {
    const char* name;
    // Whole running time of what make builds, with repeats and speed worked in: four rounds of
    // 0.25 are 1.0, and a 1.0 move at speed 2 is 0.5. It has to match make, because the frame
    // count comes from here.
    double seconds;
    // A factory and not a finished action, because the table is filled before main runs, while the
    // action should be made inside a test with the engine set up.
    std::function<std::shared_ptr<Action>()> make;
    std::function<void(const Node&)> expectEnd;
    // Changes the common start state for a case that needs another one; by default it does
    // nothing.
    std::function<void(Node&)> prepare = [](Node&) {};
};

void expectAt(const Node& n, float x, float y) {
    EXPECT_FLOAT_EQ(n.getPositionX(), x);
    EXPECT_FLOAT_EQ(n.getPositionY(), y);
}

float normalized(float deg) {
    // fmod keeps the sign of its input, so -170 stays -170 here and becomes 190 below, while 370
    // becomes 10.
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360 : d;
}

// Expected ends follow from the common start. A "By" action adds to it, so MoveBy (30,-20) from
// (10,20) ends at (40,0), while a "To" action ends at its target wherever it began. The eased
// cases must land on the same end as the plain action, even where the curve overshoots on the way.
const TimedCase kTimedCases[] = {
    {"MoveTo", 0.5, [] { return MoveTo::create(0.5f, {100, 200}); },
     [](const Node& n) { expectAt(n, 100, 200); }},
    {"MoveBy", 0.25, [] { return MoveBy::create(0.25f, {30, -20}); },
     [](const Node& n) { expectAt(n, 40, 0); }},
    {"ScaleTo", 1.0 / 3, [] { return ScaleTo::create(1.0f / 3, 2.5f, 0.5f); },
     [](const Node& n) {
         EXPECT_FLOAT_EQ(n.getScaleX(), 2.5f);
         EXPECT_FLOAT_EQ(n.getScaleY(), 0.5f);
     }},
    {"ScaleBy", 0.75, [] { return ScaleBy::create(0.75f, 2, 3); },
     [](const Node& n) {
         // ScaleBy multiplies the start scale: 1.5 * 2 = 3 and 1.5 * 3 = 4.5.
         EXPECT_FLOAT_EQ(n.getScaleX(), 3.0f);
         EXPECT_FLOAT_EQ(n.getScaleY(), 4.5f);
     }},
    {"RotateTo", 0.5, [] { return RotateTo::create(0.5f, 10); },
     [](const Node& n) { EXPECT_NEAR(normalized(n.getRotation()), 10, 1e-3); }},
    {"RotateBy", 1.0, [] { return RotateBy::create(1.0f, -450); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -100); }},
    {"FadeIn", 0.5, [] { return FadeIn::create(0.5f); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); },
     [](Node& n) { n.setOpacity(0); }},
    {"FadeOut", 0.5, [] { return FadeOut::create(0.5f); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    {"FadeTo", 0.25, [] { return FadeTo::create(0.25f, 77); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
    {"TintTo", 0.5, [] { return TintTo::create(0.5f, {10, 20, 30}); },
     [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(10, 20, 30)); }},
    {"BlinkRestoresShown", 0.5, [] { return Blink::create(0.5f, 3); },
     [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
    {"BlinkRestoresHidden", 0.5, [] { return Blink::create(0.5f, 3); },
     [](const Node& n) { EXPECT_FALSE(n.isVisible()); },
     [](Node& n) { n.setVisible(false); }},
    {"DelayTime", 0.5, [] { return DelayTime::create(0.5f); },
     [](const Node& n) { expectAt(n, 10, 20); }},
    {"Sequence", 0.75,
     [] { return Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.5f, {0, 10})); },
     [](const Node& n) { expectAt(n, 20, 30); }},
    {"Spawn", 0.5,
     [] { return Spawn::create(MoveTo::create(0.5f, {0, 0}), RotateBy::create(0.25f, 20)); },
     [](const Node& n) {
         expectAt(n, 0, 0);
         // 350 + 20 is left at 370, since RotateBy does not wrap the angle. The spawn lasts as
         // long as its longer child, 0.5.
         EXPECT_FLOAT_EQ(n.getRotation(), 370);
     }},
    {"Repeat", 1.0, [] { return Repeat::create(MoveBy::create(0.25f, {5, 0}), 4); },
     [](const Node& n) { expectAt(n, 30, 20); }},
    {"Speed", 0.5, [] { return Speed::create(MoveBy::create(1.0f, {48, 0}), 2); },
     [](const Node& n) { expectAt(n, 58, 20); }},
    {"EaseSineInOut", 0.5, [] { return EaseSineInOut(MoveTo::create(0.5f, {3, 7})); },
     [](const Node& n) { expectAt(n, 3, 7); }},
    {"EaseIn", 0.5, [] { return EaseIn(MoveTo::create(0.5f, {3, 7}), 2.5f); },
     [](const Node& n) { expectAt(n, 3, 7); }},
    {"EaseInOut", 0.5, [] { return EaseInOut(MoveTo::create(0.5f, {3, 7}), 3); },
     [](const Node& n) { expectAt(n, 3, 7); }},
    {"EaseExponentialIn", 0.5, [] { return EaseExponentialIn(MoveTo::create(0.5f, {3, 7})); },
     [](const Node& n) { expectAt(n, 3, 7); }},
    {"EaseBackOut", 0.25, [] { return EaseBackOut(ScaleTo::create(0.25f, 0.5f)); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getScale(), 0.5f); }},
    {"EaseElasticOut", 1.0, [] { return EaseElasticOut(MoveBy::create(1.0f, {-10, 0})); },
     [](const Node& n) { expectAt(n, 0, 20); }},
    {"EaseBounceOut", 0.5, [] { return EaseBounceOut(FadeTo::create(0.5f, 9)); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 9); }},
    {"EaseInsideSequence", 1.0,
     [] {
         // Two eased halves of 0.5 make the 1.0 of the case, and the second move sets out from
         // where the first ended.
         return Sequence::create(EaseExponentialOut(MoveTo::create(0.5f, {1, 1})),
                                 EaseBackIn(MoveTo::create(0.5f, {2, 2})));
     },
     [](const Node& n) { expectAt(n, 2, 2); }},
};

class TimedActionTest : public vtest::EngineFixture,
                        public ::testing::WithParamInterface<TimedCase> {};

class ActionsTest : public vtest::EngineFixture {
protected:
    NodePtr onScene() {
        // The node has default values, not the start state of the table. It is put on the scene
        // because actions of a node off the scene are paused.
        auto n = Node::create();
        scene().addChild(n);
        return n;
    }
};

} // namespace

TEST_P(TimedActionTest, EndsExactlyOnItsLastFrame) {
    const TimedCase& c = GetParam();
    auto n = Node::create();
    n->setPosition(10, 20);
    n->setScale(1.5f);
    n->setRotation(350);
    n->setOpacity(200);
    // Comes after the common values so that it can override them, and before runAction so that
    // Blink finds the hidden state it has to restore.
    c.prepare(*n);
    scene().addChild(n);
    // The test keeps its own reference, so isDone can still be asked after the node has let the
    // finished action go.
    auto action = c.make();
    n->runAction(action);
    const int frames = framesFor(c.seconds);
    // With a single frame the step below would be step(0), and the check for ending too early
    // would prove nothing.
    ASSERT_GT(frames, 1);

    step(frames - 1);
    EXPECT_FALSE(action->isDone()) << "one frame early";
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    c.expectEnd(*n);
    // Nothing moves once it is over.
    step(3);
    c.expectEnd(*n);
}

INSTANTIATE_TEST_SUITE_P(Kernel, TimedActionTest, ::testing::ValuesIn(kTimedCases),
                         [](const ::testing::TestParamInfo<TimedCase>& i) {
                             // These become part of the test names, so gtest needs them unique and
                             // made of letters, digits and underscores only.
                             return std::string(i.param.name);
                         });

// --- shapes of the motion --------------------------------------------------------

TEST_F(ActionsTest, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the short way is +20, so halfway is 360, which normalizes to 0. From -170 to
    // 170 it is -20 through -180, read as 180. 90 and 450 are the same angle, so nothing turns,
    // and 0 to 270 goes back 90, passing -45, which is 315.
    for (Case c : {Case{350, 10, 0}, Case{10, 350, 0}, Case{-170, 170, 180}, Case{90, 450, 90},
                   Case{0, 270, 315}}) {
        auto n = onScene();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(0.5f, c.to));
        step(12);
        EXPECT_NEAR(normalized(n->getRotation()), normalized(c.halfway), 1e-3)
            << c.from << " -> " << c.to;
        step(12);
        EXPECT_NEAR(normalized(n->getRotation()), normalized(c.to), 1e-3) << c.from << " -> " << c.to;
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, BlinkTogglesWhileRunningAndRestoresWhenStopped) {
    auto n = onScene();
    auto blink = n->runAction(Blink::create(1.0f, 4));
    int hiddenFrames = 0, shownFrames = 0;
    // 30 of the 48 frames, so the blink is still running when the loop ends.
    for (int i = 0; i < 30; ++i) {
        step(1);
        (n->isVisible() ? shownFrames : hiddenFrames)++;
    }
    EXPECT_GT(hiddenFrames, 5);
    EXPECT_GT(shownFrames, 5);
    // Stopped halfway through a hidden slice: shown again.
    for (int i = 0; i < 24 && n->isVisible(); ++i) step(1);
    ASSERT_FALSE(n->isVisible());
    n->stopAction(blink);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, ActionRunAgainThenStoppedStopsForGood) {
    auto n = onScene();
    n->setPosition(0, 0);
    auto move = MoveBy::create(1.0f, {48, 0});
    n->runAction(move);
    step(12);
    // Run again in the same frame as it is stopped: both runs end.
    n->runAction(move);
    n->stopAction(move.get());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    const float x = n->getPositionX();
    step(12);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    // And once more after the frame: stopped by its one run.
    n->runAction(move);
    step(12);
    n->stopAction(move.get());
    const float later = n->getPositionX();
    step(12);
    EXPECT_FLOAT_EQ(n->getPositionX(), later);
    // Shows that the third run really moved the node; otherwise the standstill checks could pass
    // on an action that no longer does anything.
    EXPECT_GT(later, x);
}

TEST_F(ActionsTest, InstantStepsOfASequenceRunInTheSameFrame) {
    auto n = onScene();
    // Pairs each mark with the frame it ran in, so both order and timing are compared at once.
    std::vector<std::pair<char, uint64_t>> calls;
    auto mark = [&](char c) {
        return CallFunc::create([&calls, c] { calls.push_back({c, director().getTotalFrames()}); });
    };
    auto seq = Sequence::create(mark('a'), MoveBy::create(0.25f, {12, 0}), mark('b'), mark('c'),
                                Place::create({-1, -1}), mark('d'));
    n->runAction(seq);
    step(12);
    using Calls = std::vector<std::pair<char, uint64_t>>;
    // The counter reads 0 during the first step. The 0.25 move fills 12 frames and ends in the one
    // numbered 11, and the instant steps behind it all run in that same frame.
    EXPECT_EQ(calls, (Calls{{'a', 0}, {'b', 11}, {'c', 11}, {'d', 11}}));
    // Place wins over the (12,0) the move had reached.
    EXPECT_EQ(n->getPosition(), Vec2(-1, -1));
    EXPECT_TRUE(seq->isDone());
}

TEST_F(ActionsTest, FinishedActionRunAgainPlaysAgain) {
    auto n = onScene();
    int calls = 0;
    auto seq = Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++calls; }));
    // Two rounds of 0.125 last 12 frames, as long as the sequence, so both finish on the same
    // step.
    auto rep = Repeat::create(RotateBy::create(0.125f, 10), 2);
    for (int round = 1; round <= 2; ++round) {
        n->runAction(seq);
        n->runAction(rep);
        step(11);
        EXPECT_FALSE(seq->isDone());
        step(1);
        EXPECT_TRUE(seq->isDone());
        EXPECT_TRUE(rep->isDone());
        EXPECT_EQ(calls, round);
        // Each run starts from where the node stands, so the second round adds to the first: x is
        // 10, then 20, and the rotation 20, then 40.
        EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f * float(round));
        EXPECT_FLOAT_EQ(n->getRotation(), 20.0f * float(round));
    }
}

TEST_F(ActionsTest, RepeatForeverOverAnInstantStepRunsOncePerFrame) {
    auto n = onScene();
    int a = 0, b = 0;
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++a; }))));
    n->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { ++b; }), CallFunc::create([&] { ++b; }))));
    step(10);
    // The inner sequence takes no time, so repeating it until the frame's time is used up would
    // never end. One round a frame gives 10 calls here, and 20 for the sequence with two
    // callbacks.
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeAcrossRounds) {
    auto n = onScene();
    int rounds = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, {1, 0}), CallFunc::create([&] { ++rounds; }))));
    // 48 frames are one second, which holds exactly four rounds of 0.25. If each round dropped its
    // leftover time, the fourth would finish late and the count would be 3.
    step(48);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(n->getPositionX(), 4, 1e-3);
}

// --- stopping and pausing ------------------------------------------------------------

TEST_F(ActionsTest, StopByActionByTagAndAll) {
    auto n = onScene();
    auto tagged = [](std::shared_ptr<Action> a, int tag) {
        a->setTag(tag);
        return a;
    };
    Action* move = n->runAction(tagged(MoveBy::create(1.0f, {48, 0}), 1));
    n->runAction(tagged(RotateBy::create(1.0f, 48), 2));
    n->runAction(tagged(FadeTo::create(1.0f, 0), 2));
    n->runAction(ScaleTo::create(1.0f, 3));
    ASSERT_EQ(n->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(n->getActionByTag(1), move);

    step(12);
    n->stopAction(move);
    // The rotation was added first, so it is the one that stops; the fade with the same tag goes
    // on.
    n->stopActionByTag(2); // only the first of the two
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(n->getActionByTag(1), nullptr);
    step(12);
    // Position and rotation stand at their values from frame 12, one unit for each frame they ran.
    EXPECT_NEAR(n->getPositionX(), 12, 1e-3);
    EXPECT_NEAR(n->getRotation(), 12, 1e-3);
    // The fade ran on for all 24 frames, half of its way from 255 to 0. Opacity is a whole number,
    // hence the tolerance of 1.
    EXPECT_NEAR(n->getOpacity(), 127.5, 1);

    // Takes the fade, the last action with this tag, and leaves the untagged scaling.
    n->stopAllActionsByTag(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    const float scale = n->getScale();
    const uint8_t opacity = n->getOpacity();
    step(12);
    EXPECT_FLOAT_EQ(n->getScale(), scale);
    EXPECT_EQ(n->getOpacity(), opacity);
}

TEST_F(ActionsTest, StoppingFromInsideASequenceEndsItThere) {
    auto n = onScene();
    // A plain pointer keeps the callback from owning the node that runs it.
    Node* raw = n.get();
    bool after = false;
    n->runAction(Sequence::create(CallFunc::create([raw] { raw->stopAllActions(); }),
                                  CallFunc::create([&] { after = true; })));
    // The first step runs the stopping callback; the second gives the sequence a chance to go on
    // wrongly.
    step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PauseHoldsOneNodeOnly) {
    auto parent = onScene();
    auto child = Node::create();
    parent->addChild(child);
    parent->runAction(MoveBy::create(1.0f, {48, 0}));
    child->runAction(MoveBy::create(1.0f, {48, 0}));
    step(12);
    parent->pause();
    step(12);
    // The parent stays at 12 while the child, not paused with it, reaches 24.
    EXPECT_NEAR(parent->getPositionX(), 12, 1e-3);
    EXPECT_NEAR(child->getPositionX(), 24, 1e-3);
    parent->resume();
    // 12 frames before the pause and 36 now make the full 48, so the time spent paused does not
    // count.
    step(36);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 48);
}

// --- callbacks that remove their own node ----------------------------------------------

TEST_F(ActionsTest, CallFuncThatRemovesItsNodeAndTheParent) {
    Node* child = nullptr;
    Node* parent = nullptr;
    bool after = false;
    {
        // The owning pointers end with this block. From then on the tree keeps the nodes alive, so
        // the callback's removals can free them while their actions are being run.
        auto p = Node::create();
        auto c = Node::create();
        p->addChild(c);
        scene().addChild(p);
        child = c.get();
        parent = p.get();
        // A second action on each, so the removal stops something mid-pass.
        c->runAction(RotateBy::create(1.0f, 90));
        p->runAction(RotateBy::create(1.0f, 90));
    }
    child->runAction(Sequence::create(DelayTime::create(0.125f), CallFunc::create([child, parent] {
                                          // The child goes first, while the parent still exists.
                                          // Removing the parent first could free the child along
                                          // with it and leave this pointer dangling.
                                          child->removeFromParent();
                                          parent->removeFromParent();
                                      }),
                                      CallFunc::create([&] { after = true; })));
    // 0.125 seconds are 6 frames, so the removal happens on the last of these steps. The plain
    // pointers must not be used after this.
    step(6);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    step(6);
    EXPECT_FALSE(after);
}

TEST_F(ActionsTest, RemoveSelfInASequenceEndsTheSequence) {
    bool after = false;
    {
        auto n = Node::create();
        scene().addChild(n);
        n->runAction(Sequence::create(MoveBy::create(0.125f, {1, 0}), RemoveSelf::create(),
                                      CallFunc::create([&] { after = true; })));
    }
    step(6);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    // More frames after the removal, so that a sequence still alive would get to its last
    // callback.
    step(6);
    EXPECT_FALSE(after);
}

TEST_F(ActionsTest, NodeBornWhereADeadOneLivedGetsItsOwnActions) {
    // Node addresses come back after a node is freed; the actions of the new
    // node must not be dropped with the old node's leftovers.
    alignas(Node) static unsigned char storage[sizeof(Node)];
    // Building in fixed storage makes both nodes share one address without relying on the
    // allocator. The deleter only runs the destructor, because the memory is static and must not
    // be freed. The first node has to be gone before the second is built.
    auto inPlace = [] { return std::shared_ptr<Node>(new (storage) Node, [](Node* p) { p->~Node(); }); };
    {
        auto first = inPlace();
        first->runAction(MoveBy::create(1.0f, {5, 5})); // off the scene: paused
    }
    auto second = inPlace();
    scene().addChild(second);
    second->runAction(MoveBy::create(0.25f, {10, 0}));
    step(12);
    // The full 10 shows that the new node's action ran its 12 frames and was neither dropped nor
    // left paused with the old one's.
    EXPECT_FLOAT_EQ(second->getPositionX(), 10);
    second->removeFromParent();
    step(1); // let the frame's release pool go
    // No reference may remain in the engine, so that the reset below destroys the node here and
    // not at some later point.
    EXPECT_EQ(second.use_count(), 1);
    second.reset();
}
