/*
 * Checks a process-wide queue whose posted work runs only when drain is called. Because the queue
 * is static, work left by another test could still be waiting, so each test clears it before its
 * first drain.
 */
#include "engine/MainQueue.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using eng::MainQueue;

TEST(MainQueue, RunsInOrderAndWorkPostedWhileDrainingWaits) {
    MainQueue::clear();
    std::string log;
    MainQueue::post([&] { log += "a"; });
    MainQueue::post([&] {
        log += "b";
        // Lands in the queue during a drain and waits for the next one, so work that reposts
        // itself cannot keep a single drain running forever.
        MainQueue::post([&] { log += "c"; });
    });
    EXPECT_EQ(log, "");
    MainQueue::drain();
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(MainQueue::size(), 1u);
    MainQueue::drain();
    EXPECT_EQ(log, "abc");
    MainQueue::drain();
    EXPECT_EQ(log, "abc");
}

TEST(MainQueue, AThrowingEntryIsReportedAndTheRestRun) {
    MainQueue::clear();
    eng::ConsoleCapture cap;
    int ran = 0;
    MainQueue::post([] { throw std::runtime_error("reply broke"); });
    MainQueue::post([&] { ++ran; });
    MainQueue::drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(cap.contains("main queue: reply broke"));
}

TEST(MainQueue, ClearDropsWaitingWork) {
    bool ran = false;
    MainQueue::post([&] { ran = true; });
    MainQueue::clear();
    MainQueue::drain();
    EXPECT_FALSE(ran);
}
