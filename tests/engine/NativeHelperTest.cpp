/*
 * Exercises the native helper interface through a fake that records each call and posts its
 * replies on the main queue. A test calls pay() with a callback, then drains MainQueue to let the
 * reply run. The current-helper pointer and the queue are shared by all tests, so the fixture
 * resets both.
 */
#include "engine/NativeHelper.h"

#include "engine/Console.h"
#include "engine/FakeNativeHelper.h"
#include "engine/MainQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using eng::FakeNativeHelper;
using eng::MainQueue;
using eng::NativeHelper;

namespace {

class NativeHelperTest : public ::testing::Test {
protected:
    void SetUp() override { MainQueue::clear(); }
    // The helper set by a test is a local of its body, so the pointer is dropped here before
    // another test could read it.
    void TearDown() override {
        NativeHelper::setCurrent(nullptr);
        MainQueue::clear();
    }
};

} // namespace

TEST_F(NativeHelperTest, AbsentUntilOneIsSet) {
    EXPECT_EQ(NativeHelper::current(), nullptr);
    FakeNativeHelper fake;
    NativeHelper::setCurrent(&fake);
    EXPECT_EQ(NativeHelper::current(), &fake);
}

TEST_F(NativeHelperTest, QueuedReplyArrivesOnlyAtTheNextDrain) {
    FakeNativeHelper fake;
    fake.queueReply({"1,1,123_abc", "second"});
    // Stays empty until the callback runs, which tells "no reply yet" from a reply with no
    // arguments.
    std::optional<std::vector<std::string>> got;
    NativeHelper* helper = &fake;
    helper->pay("Pay", "getmore,music,getaccount", "", "", "", [&](std::vector<std::string> args) {
        got = std::move(args);
    });
    EXPECT_FALSE(got) << "replied inside pay()";

    ASSERT_EQ(fake.callCount(), 1u);
    const auto& call = fake.calls()[0];
    EXPECT_EQ(call.kind, "Pay");
    EXPECT_EQ(call.text, "getmore,music,getaccount");
    EXPECT_EQ(call.a + call.b + call.c, "");

    MainQueue::drain();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (std::vector<std::string>{"1,1,123_abc", "second"}));
}

TEST_F(NativeHelperTest, QueuedRepliesGoToCallsInOrderAndTheRestWait) {
    FakeNativeHelper fake;
    fake.queueReply({"first"});
    std::vector<std::string> order;
    auto record = [&](const char* who) {
        return [&order, who](std::vector<std::string> args) { order.push_back(who + std::string("=") + args.at(0)); };
    };
    // Only one reply is queued, so call 0 takes it while calls 1 and 2 stay unanswered.
    fake.pay("Pay", "getaccount", "", "", "", record("a"));
    fake.pay("Stat", "activate", "", "", "", record("b"));
    fake.pay("Pay", "exit", "", "", "", record("c"));
    MainQueue::drain();
    EXPECT_EQ(order, (std::vector<std::string>{"a=first"}));

    // Later replies, in the order the test gives them.
    EXPECT_TRUE(fake.replyTo(2, {"z"}));
    // Call 2 was answered before call 1, so the drain gives "c=z" and then "b=y": replies run in
    // the order given, not in call order.
    EXPECT_TRUE(fake.replyTo(1, {"y"}));
    EXPECT_EQ(order.size(), 1u);
    MainQueue::drain();
    EXPECT_EQ(order, (std::vector<std::string>{"a=first", "c=z", "b=y"}));
    EXPECT_EQ(fake.calls()[1].replies, 1);
    EXPECT_EQ(fake.calls()[1].kind, "Stat");
}

TEST_F(NativeHelperTest, ReplyToAnUnknownCallIsRefused) {
    FakeNativeHelper fake;
    eng::ConsoleCapture cap;
    // With no calls made even index 0 is out of range; the refusal writes a console line and
    // leaves the queue empty.
    EXPECT_FALSE(fake.replyTo(0, {"x"}));
    EXPECT_TRUE(cap.contains("native helper: no call 0 to reply to (0 made)"));
    EXPECT_EQ(MainQueue::size(), 0u);
}

TEST_F(NativeHelperTest, ReplyOutlivesTheHelper) {
    bool called = false;
    {
        auto fake = std::make_unique<FakeNativeHelper>();
        fake->queueReply({"ok"});
        // The reply is already on the queue when the fake is destroyed, so the queued entry must
        // hold the callback and arguments without reaching back into the helper.
        fake->pay("Share", "", "", "", "", [&](std::vector<std::string>) { called = true; });
    }
    MainQueue::drain();
    EXPECT_TRUE(called);
}
