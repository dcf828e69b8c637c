/*
 * Runs callback timers on frames that the tests step by hand. start takes a delay and a function,
 * stepping uses up the delay, and the function is then called once with the time waited. A waiting
 * object is listed by its address in callback::running(), so its idle state and its place in that
 * list must change together when it fires, is cancelled, starts again or is destroyed.
 */
#include "utils/callback.h"

#include "support/EngineFixture.h"

#include "engine/Console.h"

#include <stdexcept>
#include <vector>

namespace {

// Adds nothing to EngineFixture; a class of its own gives these tests their suite name.
class callbackTest : public vtest::EngineFixture {};

} // namespace

TEST_F(callbackTest, FiresOnceAfterItsDelayAndIsThenIdle) {
    callback c;
    std::vector<float> calls;
    uint64_t firedAt = 0;
    c.start(1, [&](float dt) {
        calls.push_back(dt);
        firedAt = director().getTotalFrames();
    });
    EXPECT_FALSE(c.isIdle());
    EXPECT_EQ(callback::running().count(&c), 1u);
    step(framesFor(1) - 1);
    EXPECT_TRUE(calls.empty());
    step(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.0f, 1e-3f);
    // Read inside the call, the frame total is one less than the frames stepped, so it goes up
    // after the frame's callbacks have run.
    EXPECT_EQ(firedAt, uint64_t(framesFor(1) - 1));
    EXPECT_TRUE(c.isIdle());
    EXPECT_EQ(callback::running().count(&c), 0u);
    step(framesFor(3));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(callbackTest, CancelledCallNeverComes) {
    callback c;
    int calls = 0;
    c.cancel();  // idle: nothing
    c.start(0.5f, [&](float) { ++calls; });
    step(framesFor(0.25));
    c.cancel();
    EXPECT_TRUE(c.isIdle());
    EXPECT_EQ(callback::running().count(&c), 0u);
    step(framesFor(2));
    EXPECT_EQ(calls, 0);
    // Idle again, so it can be started anew.
    c.start(0.5f, [&](float) { ++calls; });
    step(framesFor(0.5));
    EXPECT_EQ(calls, 1);
}

TEST_F(callbackTest, StartingAWaitingOneOrWithoutAFunctionThrows) {
    callback c;
    int first = 0, second = 0;
    EXPECT_THROW(c.start(1, nullptr), std::logic_error);
    // The refused start must leave no trace; a listed c would be waiting with no function to call.
    EXPECT_TRUE(c.isIdle());
    EXPECT_TRUE(callback::running().empty());
    c.start(1, [&](float) { ++first; });
    // A second start must not touch the wait in progress: the first function still comes, and the
    // second never does.
    EXPECT_THROW(c.start(0.1f, [&](float) { ++second; }), std::logic_error);
    step(framesFor(1.5));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(callbackTest, AFunctionMayStartItsOwnCallbackAgain) {
    callback c;
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) {
            // c has to be idle before its function is called, or this start would throw as it does
            // for a waiting one. Calls 1 and 2 each start another, and the third ends the chain.
            EXPECT_NO_THROW(c.start(0.25f, again));
        }
    };
    c.start(0.25f, again);
    step(framesFor(0.25));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.isIdle());
    EXPECT_EQ(callback::running().count(&c), 1u);
    step(framesFor(2));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(c.isIdle());
    EXPECT_EQ(callback::running().count(&c), 0u);
}

TEST_F(callbackTest, DestroyingAWaitingCallbackCancelsIt) {
    int calls = 0;
    {
        // Leaving the scope must also take the address out of running(), or the list would keep a
        // dangling pointer.
        callback c;
        c.start(0.1f, [&](float) { ++calls; });
    }
    EXPECT_TRUE(callback::running().empty());
    step(framesFor(1));
    EXPECT_EQ(calls, 0);
}

TEST_F(callbackTest, DeveloperRoutineListsAndCancels) {
    eng::ConsoleCapture console;
    testcallback();
    step(framesFor(5));
    int times = 0, listings = 0;
    for (const auto& l : console.lines()) {
        if (l.rfind("time: ", 0) == 0) ++times;
        if (l == "running callbacks:") ++listings;
    }
    EXPECT_EQ(times, 3);  // the 4-second one was cancelled by the 3-second one
    EXPECT_EQ(listings, 2);
    EXPECT_TRUE(callback::running().empty());
}
