/*
 * Follows a stream of item icons that pop up near one point and fly to another, driven by the
 * fixture's frames. setActions stores the item, the two points, the total and the callbacks for
 * all landed and all sent; startActions then sends an icon every 0.2 s. The run is over when the
 * last icon lands, when stopAction is called or when the object is destroyed, and the view must be
 * empty afterwards. Tests watch the view's children as well as the object's own counters.
 */
#include "actions/jumpAcrio.h"

#include "support/EngineFixture.h"

#include "config/ItemConfig.h"
#include "engine/Console.h"
#include "utils/Random.h"

namespace {

class jumpAcrioTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clearItemConfigs();
        ItemConfig item;
        item.id = 3;
        item.png = "3.png";
        itemConfig(item);
        // A fixed seed makes the random scatter and flight heights the same in every run.
        Random::shared().setSeed(7);
        view = eng::Node::create();
        scene().addChild(view);
    }
    void TearDown() override {
        clearItemConfigs();
        EngineFixture::TearDown();
    }
    // Icons on the view (the carrier layer is no sprite).
    size_t icons() const {
        size_t n = 0;
        for (auto& c : view->getChildren()) n += dynamic_cast<eng::Sprite*>(c.get()) != nullptr;
        return n;
    }
    eng::NodePtr view;
};

} // namespace

TEST_F(jumpAcrioTest, SendsOneIconLessThanTotalFrameAndEndsWhenTheLastLands) {
    jumpAcrio j(view);
    int sentAll = 0, landedAll = 0;
    double sentAt = 0, landedAt = 0;
    j.setActions(3, {100, 100}, {500, 900},
                 [&] { ++landedAll, landedAt = director().getTotalTime(); }, 5,
                 [&] { ++sentAll, sentAt = director().getTotalTime(); });
    j.startActions();
    EXPECT_TRUE(j.isRunning());
    size_t most = 0;
    for (int i = 0; i < framesFor(5); ++i) {
        step();
        // Four at once means that the last icon leaves before the first one has landed.
        most = std::max(most, icons());
        // Each icon first pops up within 50 points of the start.
        for (auto& c : view->getChildren())
            if (c->getScale() < 0.05f) {
                // A scale near 0 picks out an icon that has only just appeared and has not
                // travelled yet.
                EXPECT_LE(std::abs(c->getPositionX() - 100), 50);
                EXPECT_LE(std::abs(c->getPositionY() - 100), 50);
            }
    }
    EXPECT_EQ(most, 4u);
    // sent counts the timer calls, including the one that only ends the sending, while landed
    // counts icons: 5 against 4.
    EXPECT_EQ(j.sent(), 5);
    EXPECT_EQ(j.landed(), 4);
    EXPECT_EQ(sentAll, 1);
    EXPECT_EQ(landedAll, 1);
    // The fifth 0.2-second call ends the sending; the fourth icon, sent at
    // 0.8 s, lands some 2.6 s later.
    EXPECT_NEAR(sentAt, 1.0, 0.03);
    // 0.8 s plus about 2.6 s of flight gives 3.4 s, the middle of this window.
    EXPECT_GT(landedAt, 3.2);
    EXPECT_LT(landedAt, 3.7);
    EXPECT_FALSE(j.isRunning());
    // The carrier layer has to go too, not only the icons.
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(j.flying(), 0u);
}

TEST_F(jumpAcrioTest, SettingUpOrStartingAgainMidRunIsIgnored) {
    jumpAcrio j(view);
    int first = 0, second = 0;
    j.setActions(3, {0, 0}, {300, 600}, [&] { ++first; }, 3, nullptr);
    j.startActions();
    step(framesFor(0.3));
    // Neither the new callback nor the new total of 10 may reach the current run, which still
    // lands 3 - 1 = 2 icons.
    j.setActions(3, {0, 0}, {300, 600}, [&] { ++second; }, 10, nullptr);
    j.startActions();
    step(framesFor(5));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(j.landed(), 2);
    // Once over, a new run can be set up.
    j.setActions(3, {0, 0}, {300, 600}, [&] { ++second; }, 2, nullptr);
    j.startActions();
    step(framesFor(5));
    EXPECT_EQ(second, 1);
}

TEST_F(jumpAcrioTest, StopEndsTheRunAndTakesTheIconsAway) {
    struct Case {
        bool callNow;
        int expected;
    };
    // Both rounds use the same view, so the second also relies on the first having emptied it.
    for (const auto& c : {Case{true, 1}, Case{false, 0}}) {
        jumpAcrio j(view);
        int landedAll = 0, sentAll = 0;
        j.setActions(3, {0, 0}, {300, 600}, [&] { ++landedAll; }, 6, [&] { ++sentAll; });
        j.stopAction(true);  // nothing running: nothing happens
        EXPECT_EQ(landedAll, 0);
        j.startActions();
        step(framesFor(0.7));
        ASSERT_GT(icons(), 0u);
        // The flag only decides whether the landed callback runs during the stop; the icons are
        // removed either way.
        j.stopAction(c.callNow);
        EXPECT_EQ(landedAll, c.expected);
        EXPECT_EQ(view->getChildrenCount(), 0u);
        EXPECT_FALSE(j.isRunning());
        // Four more seconds would bring out any timer or flight that had survived the stop.
        step(framesFor(4));
        EXPECT_EQ(view->getChildrenCount(), 0u);
        // By 0.7 s only three of the six calls were made, so the sending never finished and is not
        // reported.
        EXPECT_EQ(sentAll, 0);
        EXPECT_EQ(landedAll, c.expected);
    }
}

TEST_F(jumpAcrioTest, NoIconToFlyStillEndsTheRun) {
    jumpAcrio j(view);
    int sentAll = 0, landedAll = 0;
    // A total of 1 means no icon at all: the first call, at 0.2 s, ends the sending, and with
    // nothing in the air the landing is reported as well.
    j.setActions(3, {0, 0}, {300, 600}, [&] { ++landedAll; }, 1, [&] { ++sentAll; });
    j.startActions();
    step(framesFor(0.3));
    EXPECT_EQ(sentAll, 1);
    EXPECT_EQ(landedAll, 1);
    EXPECT_FALSE(j.isRunning());
}

TEST_F(jumpAcrioTest, UnknownItemIsReportedAndTheIconsStillFly) {
    eng::ConsoleCapture console;
    jumpAcrio j(view);
    int landedAll = 0;
    // SetUp registers item 3 only, so 42 has no configuration.
    j.setActions(42, {0, 0}, {300, 600}, [&] { ++landedAll; }, 3, nullptr);
    j.startActions();
    step(framesFor(4));
    EXPECT_TRUE(console.contains("jumpAcrio: no item 42"));
    EXPECT_EQ(landedAll, 1);
}

TEST_F(jumpAcrioTest, GoingAwayMidRunLeavesNothingBehind) {
    {
        jumpAcrio j(view);
        // Both callbacks may be null.
        j.setActions(3, {0, 0}, {300, 600}, nullptr, 6, nullptr);
        j.startActions();
        step(framesFor(0.7));
    }
    // Checked before another frame runs: the destructor itself clears the view.
    EXPECT_EQ(view->getChildrenCount(), 0u);
    step(framesFor(4));
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

TEST_F(jumpAcrioTest, FlightHeightIsAWholeNumberInItsRange) {
    jumpAcrio j(view);
    j.setActions(3, {0, 100}, {200, 600}, nullptr, 2, nullptr);
    // The height is random, so many draws are needed to test the range.
    for (int i = 0; i < 50; ++i) {
        const auto f = j.getHeight();
        EXPECT_EQ(f.height, std::floor(f.height));
        EXPECT_GE(f.height, 100);  // (600 - 100) / 2 x 0.8 = 200, from half of it
        EXPECT_LE(f.height, 200);
        // The turning point lies level with the target, 20 points beyond it in x.
        EXPECT_EQ(f.turn, eng::Vec2(220, 600));
    }
}
