/*
 * Checks how timer schedules its callback by stepping the engine by hand, 48 frames to the second.
 * The fixture opens one headless window for the suite and gives each test a fresh scene. The tests
 * start, stop and destroy timers, then compare call counts and reported times with the frames
 * stepped. timer::running() shows whether a timer is still registered.
 */
#include "utils/timer.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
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

TEST_F(TimerTest, StartOnARunningTimerThrowsAndTheOldScheduleGoesOn) {
    timer t;
    int oldCalls = 0, newCalls = 0;
    t.start(0.5f, [&](float) { ++oldCalls; });
    // newCalls can stay 0 only if the throw leaves the running schedule in place, so the rejected
    // function must never be stored.
    EXPECT_THROW(t.start(0.1f, [&](float) { ++newCalls; }), std::logic_error);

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

    t.start(0.25f, [&](float) { ++second; });
    EXPECT_EQ(timer::running().count(&t), 1u);
    director().step(48);
    // The first function keeps its single tick from before stop(). An interval of 0.25 s is 12
    // frames, so 48 frames give 4 calls.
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

TEST_F(TimerTest, StartWithoutAFunctionThrowsAndStaysIdle) {
    timer t;
    EXPECT_THROW(t.start(1, nullptr), std::logic_error);
    EXPECT_TRUE(t.isIdle());
    EXPECT_TRUE(timer::running().empty());
}

TEST_F(TimerTest, EachTickComesOnTimeAndReportsAtLeastItsInterval) {
    struct Case {
        float interval;
        int firstFrame;  // frame of the first tick, counting from 1
    };
    // 48 frames of 1/48 s make a float sum just short of 1 s: the tick must
    // neither wait a frame for it nor report less than its interval.
    const Case cases[] = {{0.1f, 5}, {0.5f, 24}, {1, 48}, {2, 96}, {3, 144}, {10, 480}};
    for (const Case& c : cases) {
        timer t;
        std::vector<std::pair<int, float>> ticks;
        // Captured by reference, so each tick records the frame being stepped at that moment.
        int frame = 0;
        t.start(c.interval, [&](float dt) { ticks.emplace_back(frame, dt); });
        // For 0.1 s, ticks fall due after 4.8, 9.6 and 14.4 frames, so 15 frames hold exactly
        // three.
        for (frame = 1; frame <= c.firstFrame * 3; ++frame) director().step(1);
        ASSERT_EQ(ticks.size(), 3u) << c.interval;
        EXPECT_EQ(ticks[0].first, c.firstFrame) << c.interval;
        for (const auto& [at, dt] : ticks) {
            EXPECT_GE(dt, c.interval) << c.interval << " at frame " << at;
            // A tick may overshoot its interval, but by less than one frame.
            EXPECT_LT(dt, c.interval + 1.0f / 48) << c.interval << " at frame " << at;
        }
    }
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
