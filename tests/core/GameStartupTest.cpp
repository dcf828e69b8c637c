/*
 * Runs the whole start-up through launch() and checks which steps ran and in what order. The steps
 * sit in three lists, entry, loading and scene; the last entry step enters the loading state, and
 * the states lead on to scene, where the last list runs. Tests swap single steps for lambdas
 * before launching, to record the order or to throw. The lists are shared by the whole program, so
 * the fixture's reset is what keeps a replaced step out of the next test.
 */
#include "core/LaunchFixture.h"
#include "utils/KeypadMainLayer.h"
#include "utils/Random.h"

#include <algorithm>
#include <stdexcept>

namespace {

using vtest::LaunchFixture;
using Strings = std::vector<std::string>;

const Strings kSceneSteps{"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12"};

class GameStartupTest : public LaunchFixture {};

TEST_F(GameStartupTest, SceneStepsRunOnceInTheirFixedOrder) {
    // ids() gives the planned order and is filled before any launch, while trace() gives the steps
    // that were really begun.
    EXPECT_EQ(GameStartup::scene().ids(), kSceneSteps);
    launch();
    EXPECT_EQ(GameStartup::scene().trace(), kSceneSteps);
    EXPECT_EQ(GameStartup::loading().trace(), (Strings{"C2.1", "C2.2", "C2.3", "C2.4"}));
    EXPECT_EQ(GameStartup::entry().trace(),
              (Strings{"A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13"}));
}

TEST_F(GameStartupTest, ConsoleShowsStatesAndStepsInOrder) {
    eng::ConsoleCapture out;
    launch();
    Strings wanted{"entry: A13 enter loading", "state: loading", "loading: C2.1 world framework",
                   "state: login",             "state: scene",   "startup: D1 back-key layer",
                   "startup: D2 content tables", "startup: D12 show load"};
    // Walks the output once and moves to the next wanted line only when the current one turns up,
    // so other lines may lie between but the order counts. After a full match `at` equals
    // wanted.size(); otherwise it marks the first line not found.
    size_t at = 0;
    for (const auto& line : out.lines())
        if (at < wanted.size() && line == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << "missing or out of order: " << (at < wanted.size() ? wanted[at] : "");
}

TEST_F(GameStartupTest, ReplacedStepKeepsItsPlace) {
    Strings order;
    // D7 is replaced before D2 on purpose: D2 must still run first, since the place comes from the
    // list and not from the order of replacing.
    GameStartup::scene().replace("D7", [&] { order.push_back("D7"); });
    GameStartup::scene().replace("D2", [&] { order.push_back("D2"); });
    launch();
    EXPECT_EQ(order, (Strings{"D2", "D7"}));
    EXPECT_EQ(GameStartup::scene().trace(), kSceneSteps);
}

TEST_F(GameStartupTest, ThrowingStepIsReportedRaisedAgainAndStopsLaterSteps) {
    GameStartup::scene().replace("D5", [] { throw std::runtime_error("telemetry tables missing"); });
    eng::ConsoleCapture out;
    EXPECT_THROW(launch(), std::runtime_error);
    // D5 is in the trace although it threw, so a step is recorded before its action has finished.
    EXPECT_EQ(GameStartup::scene().trace(), (Strings{"D1", "D2", "D3", "D4", "D5"}));
    EXPECT_TRUE(out.contains("ERROR: telemetry tables missing"));
    EXPECT_FALSE(out.contains("startup: D6"));
    // The traceback names the start-up work that was under way, innermost first.
    auto at = std::find(out.lines().begin(), out.lines().end(), "stack traceback:");
    ASSERT_NE(at, out.lines().end());
    // The states nest because each one is entered from within the enter action of the one before:
    // scene inside login, login inside loading, loading inside step A13. With the failing step
    // itself that makes five frames.
    EXPECT_EQ(Strings(at + 1, at + 6),
              (Strings{"\tin startup step D5 telemetry store", "\tin enter of state scene",
                       "\tin enter of state login", "\tin enter of state loading",
                       "\tin entry step A13 enter loading"}));
    // The state was recorded before its enter action failed.
    EXPECT_EQ(gsm().get_state(), "scene");
}

TEST_F(GameStartupTest, ThrowingEntryStepEntersNoState) {
    // A9 comes before A13, the step that enters the first state, so the state stays empty and the
    // loading list never starts.
    GameStartup::entry().replace("A9", [] { throw std::runtime_error("no clock"); });
    EXPECT_THROW(launch(), std::runtime_error);
    EXPECT_EQ(GameStartup::entry().trace().back(), "A9");
    EXPECT_FALSE(gsm().get_state().has_value());
    EXPECT_TRUE(GameStartup::loading().trace().empty());
}

TEST_F(GameStartupTest, SeedOptionSeedsTheGameGenerator) {
    launch(42);
    EXPECT_EQ(Random::shared().getSeed(), 42u);
    Random same(42);
    // Equal first numbers also show that the start-up drew nothing from the shared generator after
    // seeding it.
    EXPECT_EQ(Random::shared().next(), same.next());
}

TEST_F(GameStartupTest, WithoutSeedTheClockSeeds) {
    // The clock is read before and after the launch, so a seed taken from it in between must lie
    // within the two readings. Passing std::nullopt is needed because launch() otherwise sets a
    // fixed seed.
    uint64_t before = Random::clockSeed();
    launch(std::nullopt);
    EXPECT_GE(Random::shared().getSeed(), before);
    EXPECT_LE(Random::shared().getSeed(), Random::clockSeed());
}

TEST_F(GameStartupTest, BackKeyLayerEndsOnTheUiLayer) {
    launch();
    auto& keypad = KeypadMainLayer::getInstance();
    // Must stop the test when there is no layer, as the next line dereferences it.
    ASSERT_TRUE(keypad.getKeypadLayer());
    EXPECT_EQ(keypad.getKeypadLayer()->getParent(), LayerManager::getInstance().get_layer_ui().get());
    EXPECT_EQ(GameWorld::getInstance().game_KeypadMainLayer(), &keypad);
}

TEST_F(GameStartupTest, CanvasAndFrameIntervalAreSet) {
    launch();
    EXPECT_EQ(director().getWinSize(), eng::Size(640, 1136));
    // At this interval one second is 48 frames, the factor by which the tests of the game tick
    // count their steps.
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 48.0);
}

} // namespace
