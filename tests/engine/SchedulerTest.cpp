/*
 * Checks when scheduled callbacks run, counted in whole frames of 1/48 second, and what happens
 * when they change the scheduler while it is running them. Tests hang nodes in the fixture's
 * scene, schedule callbacks under string keys, advance with step and compare counts or frame
 * numbers. Callbacks write to locals by reference, so those locals have to outlive the frames
 * stepped.
 */
#include "support/EngineFixture.h"

#include "engine/Scheduler.h"

#include <string>
#include <vector>

using namespace eng;

namespace {
using SchedulerTest = vtest::EngineFixture;
}

TEST_F(SchedulerTest, IntervalRepeatAndDelayCountWholeFrames) {
    auto n = Node::create();
    scene().addChild(n);
    std::vector<uint64_t> every, tenth, thrice, once;
    auto at = [](std::vector<uint64_t>& v) {
        return [&v](float) { v.push_back(Director::getInstance().getTotalFrames()); };
    };
    n->schedule(at(every), 0, "every");
    // The first call comes when a full interval has passed, not at once. Frames count from 0, so
    // ten frames end on frame 9, then 19 and 29. The delays below work alike: 4 frames end on
    // frame 3 and 6 on frame 5.
    n->schedule(at(tenth), 10.0f / 48, "tenth");
    n->schedule(at(thrice), 0, 2, 4.0f / 48, "thrice"); // repeat 2 = three calls
    n->scheduleOnce(at(once), 6.0f / 48, "once");
    step(30);
    EXPECT_EQ(every.size(), 30u);
    EXPECT_EQ(tenth, (std::vector<uint64_t>{9, 19, 29}));
    EXPECT_EQ(thrice, (std::vector<uint64_t>{3, 4, 5}));
    EXPECT_EQ(once, (std::vector<uint64_t>{5}));
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_TRUE(n->isScheduled("tenth"));
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsLastCall) {
    auto n = Node::create();
    scene().addChild(n);
    std::vector<float> dts;
    // A quarter second is 12 frames, so 24 frames give two calls. Each receives the whole 0.25
    // collected since the last one, not the 1/48 of a single frame.
    n->schedule([&](float dt) { dts.push_back(dt); }, 0.25f, "quarter");
    step(24);
    ASSERT_EQ(dts.size(), 2u);
    for (float dt : dts) EXPECT_NEAR(dt, 0.25f, 1e-5);
}

TEST_F(SchedulerTest, PauseAndResumeOfOneNodeLeaveOthersRunning) {
    auto a = Node::create();
    auto b = Node::create();
    scene().addChild(a);
    a->addChild(b);
    int ta = 0, tb = 0;
    a->schedule([&](float) { ++ta; }, 0, "t");
    b->schedule([&](float) { ++tb; }, 0, "t");
    a->pause();
    step(3);
    EXPECT_EQ(ta, 0);
    EXPECT_EQ(tb, 3); // pause is not passed down
    a->resume();
    step(2);
    // Two, not five: the three frames missed during the pause are not made up.
    EXPECT_EQ(ta, 2);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTiming) {
    auto n = Node::create();
    scene().addChild(n);
    int first = 0, second = 0;
    n->schedule([&](float) { ++first; }, 0, "k");
    step(2);
    n->schedule([&](float) { ++second; }, 4.0f / 48, "k");
    // Eight frames at one call per four give two calls; the replaced callback stays at its earlier
    // count.
    step(8);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, GlobalEntriesRunUntilUnscheduled) {
    auto& s = director().getScheduler();
    int ticks = 0;
    auto id = s.scheduleGlobal([&](float) { ++ticks; }, 0);
    step(3);
    EXPECT_TRUE(s.isGlobalScheduled(id));
    s.unscheduleGlobal(id);
    step(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(s.isGlobalScheduled(id));
}

// --- callbacks that change the scheduler from inside -------------------------

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfAndRemovesItsNode) {
    Node* raw = nullptr;
    int calls = 0;
    {
        // The inner block drops this pointer at its end. The callback captures the raw pointer,
        // because an owning one would keep the node alive by itself and hide what the test looks
        // for.
        auto n = Node::create();
        raw = n.get();
        scene().addChild(n);
    }
    // Only the scene holds the node now.
    raw->schedule(
        [raw, &calls](float) {
            ++calls;
            raw->unschedule("bye");
            raw->removeFromParent();
            // Still alive until the end of the frame.
            raw->setPosition(1, 1);
        },
        0, "bye");
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, CallbackThatSchedulesNewEntriesStartsThemNextFrame) {
    auto n = Node::create();
    scene().addChild(n);
    Node* raw = n.get();
    std::vector<uint64_t> spawnedAt;
    int made = 0;
    raw->schedule(
        [&, raw](float) {
            // Enough new entries to move the scheduler's storage.
            for (int i = 0; i < 64; ++i)
                raw->schedule([&](float) { spawnedAt.push_back(director().getTotalFrames()); },
                              0, "child" + std::to_string(made++));
            raw->unschedule("parent");
        },
        0, "parent");
    // Frame 0 runs the parent, which adds 64 entries; none may run in that same frame. Frame 1
    // runs each once, and the count stays at 64 because the parent has removed itself.
    step(1);
    EXPECT_TRUE(spawnedAt.empty());
    step(1);
    EXPECT_EQ(spawnedAt.size(), 64u);
    EXPECT_EQ(spawnedAt.front(), 1u);
    EXPECT_FALSE(raw->isScheduled("parent"));
}

TEST_F(SchedulerTest, CallbackThatReschedulesItsOwnKeyKeepsRunning) {
    auto n = Node::create();
    scene().addChild(n);
    Node* raw = n.get();
    int calls = 0;
    // A named std::function, since a lambda cannot name itself. Four calls in four frames show
    // that the replacement neither runs twice in a frame nor gets lost.
    std::function<void(float)> fn = [&](float) {
        ++calls;
        raw->schedule(fn, 0, "self"); // replaces the callback that is running
    };
    raw->schedule(fn, 0, "self");
    step(4);
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, CallbackReplacedWhileItRunsFinishesWithItsOwnState) {
    auto n = Node::create();
    scene().addChild(n);
    Node* raw = n.get();
    std::vector<std::string> log;
    // Captures too large to sit inside the callback object: the running
    // callback must outlive its replacement being handed in.
    raw->schedule(
        [&log, raw, name = std::string("the first callback, with a long name")](float) {
            raw->schedule([&log](float) { log.push_back("second"); }, 0, "k");
            // Has to come after the replacement: reading the captured string here shows that the
            // running callback's captures are still alive.
            log.push_back(name);
        },
        0, "k");
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"the first callback, with a long name", "second", "second"}));
}

TEST_F(SchedulerTest, CleanUpOfOneNodeLeavesTheOthersAndTakesNewEntries) {
    auto a = Node::create();
    auto b = Node::create();
    scene().addChild(a);
    scene().addChild(b);
    int ta = 0, tb = 0, again = 0;
    a->schedule([&](float) { ++ta; }, 0, "t");
    b->schedule([&](float) { ++tb; }, 0, "t");
    step(2);
    a->unscheduleAllCallbacks();
    // The same key at once: a new entry, not the one just dropped.
    a->schedule([&](float) { ++again; }, 0, "t");
    EXPECT_TRUE(a->isScheduled("t"));
    // The old counter stays at 2, the new entry under the same key gets all 3 frames, and the
    // other node reaches 2 + 3 = 5 undisturbed.
    step(3);
    EXPECT_EQ(ta, 2);
    EXPECT_EQ(again, 3);
    EXPECT_EQ(tb, 5);
    b->unschedule("t");
    EXPECT_FALSE(b->isScheduled("t"));
    EXPECT_TRUE(a->isScheduled("t"));
    step(1);
    EXPECT_EQ(tb, 5);
    EXPECT_EQ(again, 4);
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoPausedMark) {
    // Every node that leaves the scene is paused; once destroyed, its address
    // must not stay on the paused list (which would grow with every bullet).
    const Node* gone = nullptr;
    {
        auto n = Node::create();
        gone = n.get();
        scene().addChild(n);
        n->schedule([](float) {}, 0, "t");
        n->removeFromParent();
        EXPECT_TRUE(director().getScheduler().isTargetPaused(gone));
    }
    // A removed node is kept until the end of the frame, so one frame has to pass before it is
    // gone. From here on the pointer serves as an address to look up and must not be dereferenced.
    step(1);
    EXPECT_FALSE(director().getScheduler().isTargetPaused(gone));
}
