/*
 * Drives the SdkMgr singleton against a FakeNativeHelper that records calls and holds scripted
 * replies. A request goes out through the current helper, its reply waits in MainQueue, and drain
 * runs the callback. pay also sets a pending mark, which blocks a further pay until the reply is
 * drained. The singleton, the helper slot and the queue are shared by the tests, so the fixture
 * clears them between tests.
 */
#include "sdk/SdkMgr.h"

#include "engine/Console.h"
#include "engine/FakeNativeHelper.h"
#include "engine/MainQueue.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class SdkMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::MainQueue::clear();
        sdk().reset();
    }
    void TearDown() override {
        // The fakes are locals of the test bodies and are gone by now, so the slot must drop its
        // pointer before anything else runs.
        eng::NativeHelper::setCurrent(nullptr);
        eng::MainQueue::clear();
        sdk().reset();
    }
    static SdkMgr& sdk() { return SdkMgr::getInstance(); }
    // Serves where a non-null callback is required but its reply does not matter.
    static void ignore(const std::vector<std::string>&) {}
};

} // namespace

TEST_F(SdkMgrTest, OnTheDesktopEveryOperationReturnsFalse) {
    EXPECT_FALSE(sdk().stat("activate"));
    EXPECT_FALSE(sdk().pay("exit", ignore));
    EXPECT_FALSE(sdk().ads("x"));
    EXPECT_FALSE(sdk().share(ignore));
    EXPECT_FALSE(sdk().isPending());
}

TEST_F(SdkMgrTest, RequestsCarryTheirKindAndText) {
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    EXPECT_TRUE(sdk().stat("activate"));
    EXPECT_TRUE(sdk().ads("banner"));
    EXPECT_TRUE(sdk().share(ignore));
    EXPECT_FALSE(sdk().isPending()) << "only Pay marks a query pending";
    // pay comes last so that the pending check above sees the other three kinds alone.
    EXPECT_TRUE(sdk().pay("getmore,music,getaccount", ignore));

    ASSERT_EQ(fake.callCount(), 4u);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"Stat", "activate"}, {"Ads", "banner"}, {"Share", ""}, {"Pay", "getmore,music,getaccount"}};
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& c = fake.calls()[i];
        EXPECT_EQ(c.kind, want[i].first);
        EXPECT_EQ(c.text, want[i].second);
        EXPECT_EQ(c.a + c.b + c.c, "");
    }
}

TEST_F(SdkMgrTest, AbsentArgumentsReturnFalseAndLeaveThePendingMark) {
    // With a helper installed, a false result comes from the argument check and not from a missing
    // platform.
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    EXPECT_FALSE(sdk().stat(""));
    EXPECT_FALSE(sdk().pay("", ignore));
    EXPECT_FALSE(sdk().pay("exit", nullptr));
    EXPECT_FALSE(sdk().share(nullptr));
    EXPECT_FALSE(sdk().isPending());
    EXPECT_EQ(fake.callCount(), 0u);
}

TEST_F(SdkMgrTest, ASecondPayWhilePendingIsDroppedWithALine) {
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    int replies = 0;
    EXPECT_TRUE(sdk().pay("exit", [&](const std::vector<std::string>&) { ++replies; }));
    eng::ConsoleCapture console;
    EXPECT_FALSE(sdk().pay("music", ignore));
    EXPECT_TRUE(console.contains("SdkMgr:pay dropped, a query is still pending: music"));
    EXPECT_EQ(fake.callCount(), 1u);

    ASSERT_TRUE(fake.replyTo(0, {"ok"}));
    EXPECT_TRUE(sdk().isPending()) << "the reply waits for the main loop";
    EXPECT_EQ(replies, 0);
    eng::MainQueue::drain();
    EXPECT_EQ(replies, 1);
    EXPECT_FALSE(sdk().isPending());

    EXPECT_TRUE(sdk().pay("more", ignore));
    EXPECT_EQ(fake.callCount(), 2u);
}

TEST_F(SdkMgrTest, TheReplyClearsPendingBeforeTheCallbackSoItCanPayAgain) {
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    // An empty optional means the callback has not run, which a plain bool could not tell from a
    // false answer.
    std::optional<bool> pendingInCallback, secondSent;
    std::vector<std::string> got;
    // Queued ahead, this answers the first pay; the second pay finds no reply and is still pending
    // at the end.
    fake.queueReply({"1,1,abc", "second"});
    sdk().pay("getmore,music,getaccount", [&](const std::vector<std::string>& args) {
        got = args;
        pendingInCallback = sdk().isPending();
        secondSent = sdk().pay("music", ignore);
    });
    EXPECT_FALSE(pendingInCallback) << "replied before the main loop ran";
    eng::MainQueue::drain();
    ASSERT_TRUE(pendingInCallback);
    EXPECT_FALSE(*pendingInCallback);
    EXPECT_TRUE(*secondSent);
    EXPECT_EQ(got, (std::vector<std::string>{"1,1,abc", "second"}));
    EXPECT_EQ(fake.callCount(), 2u);
    EXPECT_TRUE(sdk().isPending());
}

TEST_F(SdkMgrTest, StatRepliesGoToTheDefaultCallback) {
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    fake.queueReply({"a1", "b2"});
    sdk().stat("activate");
    // Capturing may start after stat because the reply is printed during drain.
    eng::ConsoleCapture console;
    eng::MainQueue::drain();
    EXPECT_TRUE(console.contains("SdkMgr call_back_fun: a1 b2"));
}
