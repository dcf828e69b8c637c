#include "utils/timer.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TimerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(director().initWindow({.headless = true})); }
    void SetUp() override {
        director().resetForTest();
        director().runWithScene(eng::Scene::create());
    }
    void TearDown() override { director().resetForTest(); }
    static eng::Director& director() { return eng::Director::getInstance(); }
};

} // namespace

TEST_F(TimerTest, StartOnARunningTimerIsRefusedAndTheOldScheduleGoesOn) {
    timer t;
    int oldCalls = 0, newCalls = 0;
    ASSERT_TRUE(t.start(0.5f, [&](float) { ++oldCalls; }));
    eng::ConsoleCapture console;
    EXPECT_FALSE(t.start(0.1f, [&](float) { ++newCalls; }));
    EXPECT_TRUE(console.contains("timer:start on a running timer refused"))
        << (console.lines().empty() ? "" : console.lines().front());

    // Still every half second: 2 calls in 1 second, not 10.
    director().step(48);
    EXPECT_EQ(oldCalls, 2);
    EXPECT_EQ(newCalls, 0);
    EXPECT_FALSE(t.isIdle());
}

TEST_F(TimerTest, StopThenStartTakesTheNewIntervalAndFunction) {
    timer t;
    int first = 0, second = 0;
    t.start(1, [&](float) { ++first; });
    director().step(48);
    t.stop();
    EXPECT_TRUE(t.isIdle());
    EXPECT_TRUE(timer::running().empty());

    ASSERT_TRUE(t.start(0.25f, [&](float) { ++second; }));
    EXPECT_EQ(timer::running().count(&t), 1u);
    director().step(48);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}

TEST_F(TimerTest, StopOnAnIdleTimerDoesNothing) {
    timer t;
    EXPECT_TRUE(t.isIdle());
    t.stop();
    EXPECT_TRUE(t.isIdle());
}

TEST_F(TimerTest, IntervalZeroCallsEveryFrameWithTheFrameTime) {
    timer t;
    std::vector<float> elapsed;
    t.start(0, [&](float dt) { elapsed.push_back(dt); });
    director().step(5);
    ASSERT_EQ(elapsed.size(), 5u);
    for (float dt : elapsed) EXPECT_NEAR(dt, 1.0 / 48.0, 1e-6);
}

TEST_F(TimerTest, StartWithoutAFunctionIsRefused) {
    timer t;
    eng::ConsoleCapture console;
    EXPECT_FALSE(t.start(1, nullptr));
    EXPECT_TRUE(t.isIdle());
    EXPECT_FALSE(console.lines().empty());
}

TEST_F(TimerTest, DestroyingARunningTimerStopsIt) {
    int calls = 0;
    {
        timer t;
        t.start(0, [&](float) { ++calls; });
        director().step(1);
    }
    director().step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer::running().empty());
}
