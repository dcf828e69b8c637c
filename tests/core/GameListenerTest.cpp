/*
 * Drives the event bus, which keeps named callbacks in one list for each pair of main and sub
 * event and runs them when that pair is fired. The bus is a singleton, so the fixture calls init()
 * before and after each test to keep listeners from leaking into the next one. The tests watch the
 * lists through listeners() and has_list(), through counters in the callbacks, and through the
 * console lines printed on adding and removing.
 */
#include "core/GameListener.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

class GameListenerTest : public ::testing::Test {
protected:
    void SetUp() override { bus().init(); }
    // Many callbacks below capture locals of their test by reference, so they must be gone from
    // the bus before another test can fire the same event.
    void TearDown() override { bus().init(); }
    static GameListener& bus() { return GameListener::getInstance(); }
    static constexpr const char* kMain = "MODEL_LAYER";
    static constexpr const char* kSub = "TOUCH";
};

TEST_F(GameListenerTest, EventNobodyListensForReturnsAndCallsNothing) {
    EXPECT_EQ(GameListener::MAIN_EVENT_MODEL_LAYER, "MODEL_LAYER");
    EXPECT_EQ(GameListener::SUB_EVENT_TOUCH, "TOUCH");
    // No list exists for this pair yet, and firing must not create one; the has_list() check at
    // the end covers this call as well as the later one.
    bus().on_event(kMain, kSub, {std::string("began"), 1.0, 2.0});
    // Another sub event of a known main event is missing too.
    int calls = 0;
    bus().add_listener(kMain, "OTHER", "a", [&](const GameEventArgs&) { ++calls; });
    bus().on_event(kMain, kSub);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(bus().has_list(kMain, kSub));
}

TEST_F(GameListenerTest, CallbacksRunInOrderOfAddingWithTheTrailingArguments) {
    std::vector<std::string> calls;
    auto record = [&](const std::string& who) {
        // `who` is captured by value because the parameter ends when record() returns, while the
        // callback runs later. `calls` outlives both and is shared by reference.
        return [&calls, who](const GameEventArgs& args) {
            // Guards the three reads below. A failing ASSERT returns from the lambda only, so the
            // push is skipped and the final comparison fails too.
            ASSERT_EQ(args.size(), 3u);
            calls.push_back(who + ":" + std::get<std::string>(args[0]) + "," +
                            std::to_string(int(std::get<double>(args[1]))) + "," +
                            std::to_string(int(std::get<double>(args[2]))));
        };
    };
    // The names run against the order of adding, so a bus that sorted its listeners by name would
    // be caught.
    bus().add_listener(kMain, kSub, "second", record("second"));
    bus().add_listener(kMain, kSub, "first", record("first"));
    bus().on_event(kMain, kSub, {std::string("moved"), 10.0, 20.0});
    EXPECT_EQ(calls, (std::vector<std::string>{"second:moved,10,20", "first:moved,10,20"}));
}

TEST_F(GameListenerTest, AddingTwiceKeepsOneEntryAndRemovingOnceEmptiesTheList) {
    eng::ConsoleCapture console;
    int calls = 0;
    auto cb = [&](const GameEventArgs&) { ++calls; };
    bus().add_listener(kMain, kSub, "a", cb);
    // Must not add a second entry: otherwise one removal would leave a callback behind and `calls`
    // would end at 1.
    bus().add_listener(kMain, kSub, "a", cb);
    EXPECT_EQ(bus().listeners(kMain, kSub), std::vector<std::string>{"a"});
    EXPECT_TRUE(console.contains("addListener"));
    bus().remove_listener(kMain, kSub, "a");
    EXPECT_TRUE(console.contains("removeListener"));
    bus().on_event(kMain, kSub);
    EXPECT_EQ(calls, 0);
    // The emptied list stays behind.
    EXPECT_TRUE(bus().has_list(kMain, kSub));
}

TEST_F(GameListenerTest, RemovingWhatIsNotListedChangesNothing) {
    bus().add_listener(kMain, kSub, "a", [](const GameEventArgs&) {});
    bus().add_listener(kMain, kSub, "b", [](const GameEventArgs&) {});
    // The capture starts after the two adds, so it holds only what the three removals print, and a
    // removal that finds nothing must not report one.
    eng::ConsoleCapture console;
    bus().remove_listener(kMain, kSub, "c");
    bus().remove_listener("NOPE", kSub, "a");
    bus().remove_listener(kMain, "NOPE", "a");
    EXPECT_EQ(bus().listeners(kMain, kSub), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(console.contains("removeListener"));
    // Taking out the first moves the later one up.
    bus().remove_listener(kMain, kSub, "a");
    EXPECT_EQ(bus().listeners(kMain, kSub), std::vector<std::string>{"b"});
}

TEST_F(GameListenerTest, ACallbackChangingTheListTakesEffectFromTheNextEvent) {
    std::vector<std::string> calls;
    // The first event still reaches "b", although "a" has just removed it, and does not reach the
    // new "c". In the second event "b" is gone and "c" runs; "a" then adds "c" again, which
    // changes nothing because that name is already listed.
    bus().add_listener(kMain, kSub, "a", [&](const GameEventArgs&) {
        calls.push_back("a");
        bus().remove_listener(kMain, kSub, "b");
        bus().add_listener(kMain, kSub, "c", [&](const GameEventArgs&) { calls.push_back("c"); });
    });
    bus().add_listener(kMain, kSub, "b", [&](const GameEventArgs&) { calls.push_back("b"); });
    bus().on_event(kMain, kSub);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    bus().on_event(kMain, kSub);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

} // namespace
