// The exploration screen: flips from the unlocked survivors' exploration
// values, the card turn and its reward (doubled with buff 3), the refusals,
// the return to the menu and the buffs cleared after the last card.
#include "ui/dlg/DlgSearchBack.h"

#include <gtest/gtest.h>

#include "config/ContentTables.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "utils/Random.h"

namespace {

// Replaces the real menu behind the "Menu" name. The count goes through a pointer to the fixture's
// menuShows, so a test can read it without finding the window.
class MenuStandIn : public Dlgbase {
public:
    explicit MenuStandIn(int* shows) : shows_(shows) {}
    void show() override {
        ++*shows_;
        // This override does not call the base show, so it raises the flag itself.
        isShowing = true;
    }
    void onhide(const ScreenData&) override { isShowing = false; }

private:
    int* shows_;
};

class DlgSearchBackTest : public vtest::ScreenFixture {
protected:
    static void SetUpTestSuite() {
        ScreenFixture::SetUpTestSuite();
        loadContentTables();
    }

    void SetUp() override {
        ScreenFixture::SetUp();
        // A fixed seed makes whatever draws on the shared generator repeat from run to run.
        Random::shared().setSeed(99);
        // Both managers are singletons, so rewordTimes, the herolock chart or the buffs set by one
        // test would otherwise reach the next.
        GameSceneManager::getInstance().resetForTest();
        user().init();
        // The factory keeps this and hands out the address of menuShows, so it must not run once
        // the fixture is gone.
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<MenuStandIn>(&menuShows); });
    }

    void TearDown() override {
        GameSceneManager::getInstance().resetForTest();
        ScreenFixture::TearDown();
    }

    static UserManager& user() { return UserManager::getInstance(); }
    static DlgSearchBack* search() { return GameUIManager::find<DlgSearchBack>("SearchBack"); }
    // Dereferences search() unchecked: the window must have been created before this or the two
    // helpers below are used.
    static eng::ui::Widget* w(const std::string& name) {
        return eng::ui::LayoutReader::seekWidgetByName(search()->_widget.get(), name);
    }
    static std::string text(const std::string& name) {
        // A missing widget and one of another type both end as null here, so the caller's
        // comparison fails with a readable value instead of crashing.
        auto* t = dynamic_cast<eng::ui::Text*>(w(name));
        return t ? t->getString() : "<no text>";
    }
    static float percent(const std::string& name) {
        auto* b = dynamic_cast<eng::ui::LoadingBar*>(w(name));
        // -1 is no percentage a bar can show, so it cannot match an expected value.
        return b ? b->getPercent() : -1;
    }
    static void unlock(std::initializer_list<int> ids) {
        // Survivor ids count from 1 and chart entries from 0: {1, 6} sets entries 0 and 5. The
        // chart is rebuilt on each call, so survivors unlocked earlier are locked again.
        UserManager::Chart locks(9, 0);
        for (int id : ids) locks[id - 1] = 1;
        user().setHerolock(locks);
    }
    void open(std::initializer_list<int> ids) {
        // The chart has to be in place before the show, because the flips, sums and icons are
        // expected as soon as the window is up.
        unlock(ids);
        GameUIManager::show_window("SearchBack");
    }
    void tap(eng::Node* n) {
        // Aims at the node's anchor point in world space and goes through touch handling, so a tap
        // also exercises the touch switch of a card. No frame passes between the two phases.
        const auto p = n->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    // Both halves must agree. A false result therefore means only that the card is not fully on
    // its back, not that its front is showing.
    static bool faceDown(eng::ui::Widget* card) {
        return !eng::ui::LayoutReader::seekWidgetByName(card, "front")->isVisible() &&
               eng::ui::LayoutReader::seekWidgetByName(card, "back")->isVisible();
    }
    // The member order matters: stock() and the expected deltas fill it by position as gold, gems,
    // ll, hz.
    struct Stock {
        int gold, gems, ll, hz;
        bool operator==(const Stock&) const = default;
    };
    static Stock stock() { return {user().getGold(), user().getMineral(), user().getLLCount(), user().getHZCount()}; }

    int menuShows = 0;
};

TEST_F(DlgSearchBackTest, LayoutHasEveryWidget) {
    std::vector<std::string> names = {"btn_check", "wuli_jindu", "tansuo_jindu", "wuli_total", "tansuo_total",
                                      "text_aqd", "text_fpcs", "Label_1", "front", "back", "sur"};
    for (int i = 1; i <= 10; ++i) names.push_back("poker" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) names.push_back("sur" + std::to_string(i));
    expectWidgets(DlgSearchBack::kLayout, names);
    GameUIManager::create_window("SearchBack");
    auto* s = search();
    ASSERT_TRUE(s);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lines_->empty()) << lines_->front();
    for (auto* card : s->pokers) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(card, "front"));
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(card, "back"));
    }
    EXPECT_TRUE(s->btn_check);
    EXPECT_FALSE(w("Label_1")->isVisible());
    ASSERT_TRUE(s->text_zuozhan);
    EXPECT_EQ(s->text_zuozhan->view->getParent(), s->view.get());
    // Place 2 lies to the right of place 1, place 8 below it.
    EXPECT_GT(s->offsetX, 0);
    EXPECT_GT(s->offsetY, 0);
}

TEST_F(DlgSearchBackTest, FlipsFromExplorationSum) {
    // A tenth of the sum, with halves rounded up: 14 gives 1, 15 gives 2, 95 gives 10. There is no
    // upper limit here, as 300 gives 30; the screen itself stops at its ten cards.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {14, 1}, {15, 2}, {94, 9}, {95, 10}, {300, 30}};
    for (const auto& [sum, flips] : cases) EXPECT_EQ(DlgSearchBack::flipsOf(sum), flips) << sum;
}

TEST_F(DlgSearchBackTest, SumsBarsAndIconsFromUnlockedSurvivors) {
    struct Case {
        std::initializer_list<int> ids;
        int flips;
        const char* force;
        const char* explore;
        float bar;
    };
    // Survivor 6 brings 50 force and 10 exploration; adding survivor 1 makes it 150 and 30, hence
    // 3 flips. In the last case 300 exploration would be 30 flips, but the count stops at 10 and
    // the bar at 100.
    const Case cases[] = {
        {{6}, 1, "50", "10", 10},
        {{1, 6}, 3, "150", "30", 30},
        {{1, 2, 3, 4, 6, 7, 8, 9}, 10, "420", "300", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        open(c.ids);
        auto* s = search();
        EXPECT_EQ(s->search_count, c.flips);
        EXPECT_EQ(text("wuli_total"), c.force);
        EXPECT_EQ(text("tansuo_total"), c.explore);
        EXPECT_EQ(text("text_aqd"), std::string("可探索安全度") + c.force + "%");
        EXPECT_EQ(text("text_fpcs"), std::to_string(c.flips) + "次");
        // The force bar is full in all three cases, at 50 as well as at 420, while the texts show
        // the sum itself.
        EXPECT_FLOAT_EQ(percent("wuli_jindu"), 100);
        EXPECT_FLOAT_EQ(percent("tansuo_jindu"), c.bar);
        // Icons fill the places in id order.
        const std::vector<int> ids(c.ids);
        for (int k = 0; k < 8; ++k) {
            auto* icon = eng::ui::LayoutReader::seekWidgetByName(s->surs[k], "sur");
            const bool filled = k < int(ids.size());
            EXPECT_EQ(icon->isVisible(), filled) << k;
            // signs is read one higher than surs: place k belongs to signs[k + 1]. With {1, 6},
            // signs[1] and signs[2] are 1 and the rest are 0.
            EXPECT_EQ(s->signs[k + 1], filled ? 1 : 0);
            if (filled) {
                EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(icon)->getImageFile(),
                          "uix/heroIco/" + std::to_string(ids[k]) + ".png");
            }
        }
        GameUIManager::hide_window("SearchBack");
    }
}

TEST_F(DlgSearchBackTest, CardKindFromTheDraws) {
    struct Case {
        int safe, first, second, kind;
    };
    // A first draw above the safety gives kind 1 whatever the second is: 51 against 50 fails, 50
    // against 50 passes. After that the second draw decides: up to 39 is kind 2, 40 to 60 kind 3,
    // 61 to 80 kind 4 and 81 to 100 kind 5. The rows sit on both sides of each limit.
    const Case cases[] = {{100, 100, 1, 2},  {100, 1, 39, 2},  {100, 50, 40, 3}, {100, 50, 60, 3},
                          {100, 50, 61, 4},  {100, 50, 80, 4}, {100, 50, 81, 5}, {100, 50, 100, 5},
                          {50, 51, 1, 1},    {50, 50, 1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(DlgSearchBack::kindOfDraws(c.safe, c.first, c.second), c.kind) << c.first << " " << c.second;
}

TEST_F(DlgSearchBackTest, RewardsDoubledWithBuffThreeWhileLabelsNameTheBase) {
    struct Case {
        int kind;
        int times;
        Stock delta;
        const char* label;
    };
    // With times 2 the gold grows by 200 while the label still reads X100. Kind 1 grants nothing
    // and has no label, which the null pointer marks.
    const Case cases[] = {
        {2, 1, {100, 0, 0, 0}, "金币X100"}, {2, 2, {200, 0, 0, 0}, "金币X100"}, {3, 1, {0, 1, 0, 0}, "宝石X1"},
        {3, 2, {0, 2, 0, 0}, "宝石X1"},     {4, 2, {0, 0, 2, 0}, "灭世轰雷X1"}, {5, 1, {0, 0, 0, 1}, "终极武力X1"},
        {1, 2, {0, 0, 0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.times);
        // Set before the window opens, because the screen is expected to hold the factor in its
        // own times once shown.
        GameSceneManager::getInstance().rewordTimes = c.times;
        open({1, 2, 3, 4, 6, 7, 8, 9});
        auto* s = search();
        EXPECT_EQ(s->times, c.times);
        const auto before = stock();
        const size_t children = s->view->getChildrenCount();
        // Calling the settlement directly picks the kind and skips the draws and the turn. It
        // still uses up a flip, for kind 1 as well: ten become nine.
        s->flop_settle(c.kind, 100, 200);
        const auto after = stock();
        EXPECT_EQ((Stock{after.gold - before.gold, after.gems - before.gems, after.ll - before.ll, after.hz - before.hz}),
                  c.delta);
        EXPECT_EQ(s->search_count, 9);
        EXPECT_EQ(text("text_fpcs"), "9次");
        if (c.label) {
            // An ASSERT, because the next line takes the last child to be the new label.
            ASSERT_EQ(s->view->getChildrenCount(), children + 1);
            auto* label = dynamic_cast<eng::Label*>(s->view->getChildren().back().get());
            ASSERT_TRUE(label);
            EXPECT_EQ(label->getString(), c.label);
            // The label removes itself after a second; the extra frame carries the clock past the
            // end.
            step(framesFor(1) + 1);
            EXPECT_EQ(s->view->getChildrenCount(), children);
        } else {
            EXPECT_EQ(s->view->getChildrenCount(), children);
        }
        GameUIManager::hide_window("SearchBack");
    }
}

TEST_F(DlgSearchBackTest, LastCardTurnsThenMenuAndBuffsCleared) {
    user().setBuffPro({1, 1, 1, 1});
    // Survivor 6 alone gives 10 exploration, so exactly one flip.
    open({6});
    auto* s = search();
    const auto before = stock();
    // Two taps within the turn of the first card: only one flip was left.
    tap(s->pokers[0]);
    tap(s->pokers[1]);
    EXPECT_FALSE(s->pokers[0]->isTouchEnabled());
    // The second card is refused because no flip is left for it, not because its touch was
    // switched off.
    EXPECT_TRUE(s->pokers[1]->isTouchEnabled());
    // The turn has two halves of 0.2 s. The faces have changed by the end of the first; the full
    // -180 degrees and the lowered count are checked after the second.
    step(framesFor(0.2) + 1);
    EXPECT_FALSE(faceDown(s->pokers[0]));
    step(framesFor(0.2) + 1);
    EXPECT_NEAR(s->pokers[0]->getRotation3D().y, -180, 1e-3);
    EXPECT_TRUE(faceDown(s->pokers[1]));
    EXPECT_EQ(s->search_count, 0);
    EXPECT_FALSE(stock() == before) << "a card with full safety always grants something";
    // The second before the menu refuses every card.
    tap(s->pokers[2]);
    step(framesFor(0.5));
    EXPECT_TRUE(faceDown(s->pokers[2]));
    EXPECT_EQ(menuShows, 0);
    // Half a second after the turn the buffs are still set. They go together with the switch to
    // the menu, not with the last reward.
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{1, 1, 1, 1}));
    step(framesFor(0.5) + 1);
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(s->isShowing);
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 0, 0}));
}

TEST_F(DlgSearchBackTest, NoSurvivorGoesStraightToTheMenu) {
    open({});
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(search()->isShowing);
    EXPECT_EQ(search()->search_count, 0);
    const auto before = stock();
    // The window is already hidden, so the card is turned by a direct call. With a count of zero
    // it must do nothing, even after a second of frames.
    search()->flop(search()->pokers[0]);
    step(framesFor(1));
    EXPECT_EQ(stock(), before);
}

TEST_F(DlgSearchBackTest, LeaveButtonReturnsAndLeavesBuffsAlone) {
    user().setBuffPro({0, 0, 1, 0});
    // Survivor 2 has flips to spare, so this return comes from the button and not from running out
    // of cards.
    open({2});
    tap(search()->btn_check->button);
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(search()->isShowing);
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 1, 0}));
}

TEST_F(DlgSearchBackTest, LeavingMidTurnGrantsNothingAndTheNextVisitStartsFresh) {
    open({2});
    auto* s = search();
    const auto before = stock();
    tap(s->pokers[3]);
    // 0.3 s lies inside the second half of the 0.4 s turn: the faces have changed, but the reward
    // is not yet settled.
    step(framesFor(0.3));
    tap(s->btn_check->button);
    // Runs well past the moment the turn would have ended, so a settlement left pending after the
    // close would show up in the stock.
    step(framesFor(1));
    EXPECT_EQ(stock(), before);
    GameUIManager::show_window("SearchBack");
    // Exploration 80 gives the full 8 flips again; the interrupted card has not cost one.
    EXPECT_EQ(s->search_count, 8);
    for (auto* card : s->pokers) {
        EXPECT_TRUE(card->isTouchEnabled());
        EXPECT_TRUE(faceDown(card));
        EXPECT_FLOAT_EQ(card->getRotation3D().y, 0);
    }
}

} // namespace
