/*
 * Checks the defaults of stamina and server time, then how a refill moves both. Each test gets its
 * own in-memory store; the refill cases write a life and a time there, call refill and read both
 * back.
 */
#include "net/ServiceState.h"

#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>

namespace {

class ServiceStateTest : public ::testing::Test {
protected:
    void SetUp() override { eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory()); }
    void TearDown() override { eng::KeyValueStore::setShared(nullptr); }
};

TEST_F(ServiceStateTest, FreshStoreHasFullStaminaAndNoServerTime) {
    EXPECT_EQ(ServiceState::getUserFightLife(), 20);
    EXPECT_EQ(ServiceState::getServertime(), 0);
}

TEST_F(ServiceStateTest, LoginRefillsOnePointPerHalfHourUpToTwenty) {
    struct Case {
        int life;
        double periods;
        int expected;
    };
    const Case cases[] = {
        {5, 5, 10}, {19, 3, 20}, {5, 2.5, 7}, {20, 4, 20}, {0, 20, 20}, {0, 20.5, 20},
        {3, 0, 3},  {3, 0.99, 3}, {10, 1, 11},
        // A server clock that went back gives nothing and takes nothing.
        {10, -3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " + " << c.periods);
        const int64_t last = 1'700'000'000;
        // For {5, 2.5, 7} this adds 4500 seconds: two whole half hours give 5 + 2 = 7.
        const int64_t stime = last + int64_t(c.periods * 1800);
        ServiceState::setUserFightLife(c.life);
        ServiceState::setServertime(last);
        ServiceState::refill(stime);
        EXPECT_EQ(ServiceState::getUserFightLife(), c.expected);
        // The time moves to stime even after a partial period, so the unused 900 seconds of 2.5
        // periods are not carried over.
        EXPECT_EQ(ServiceState::getServertime(), stime);
    }
}

} // namespace
