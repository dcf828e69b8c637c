// The weapon upgrade hall over the shipped weapon table: what each page reads,
// prices by level, buying at once and through the top-up pack, the caps, gift
// pack 2 from its button and its offer on every third visit, page navigation
// by arrows, slider and drag, the way back, and broken saves and tables.
#include "ui/dlg/DlgBattleHall.h"

#include <gtest/gtest.h>

#include <climits>

#include "battle/BattleFixture.h"
#include "config/ContentTables.h"
#include "config/GunConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/gamePay.h"
#include "support/LayoutChecker.h"
#include "ui/dlg/DlgGift.h"

namespace {

using Record = RecordingTelemetry::Record;
// The icon beside a price is how these tests tell which currency it is in.
constexpr const char* kCoinIcon = "uix/common/icon_jinbi.png";
constexpr const char* kGemIcon = "uix/common/icon_baoshi.png";

// Works the hall through its window registry, simulated touches and the saved profile. Weapons,
// stats and pages are numbered from 1 in the helpers and the case tables, while the arrays inside
// the hall start at 0, hence the many "- 1" indexes. A stub stands in for the menu and reports its
// shows into the fixture's own members.
class DlgBattleHallTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<vtest::NotedScreen>(&menuShows, &menuData); });
    }

    // Looked up anew on each call, so the helpers hold no pointer to the window themselves.
    static DlgBattleHall* hall() { return GameUIManager::find<DlgBattleHall>("BattleHall"); }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    // The registry's own way in, as the main menu opens it.
    DlgBattleHall* open() {
        GameUIManager::show_window("BattleHall");
        return hall();
    }

    // Touches the widget at its anchor point in world coordinates. A null widget fails the test
    // and ends only this helper, before the pointer is used.
    void tap(eng::ui::Widget* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    // Turns to the weapon's page first, as a player must.
    void tapBuy(int weapon, int stat) {
        if (hall()->pointIndex != weapon) {
            hall()->changePoint(weapon);
            // The turn takes time; the two extra frames let it finish, so that the button has come
            // to rest before it is tapped.
            step(framesFor(eng::ui::PageView::kTurnTime) + 2);
        }
        tap(hall()->buyButtons[weapon - 1][stat - 1]->button);
    }

    // The search starts at the weapon's own page, because names such as "lv1" occur on all three
    // pages.
    static eng::ui::Widget* on(int weapon, const std::string& name) {
        return eng::ui::LayoutReader::seekWidgetByName(hall()->pageOf(weapon), name);
    }
    // A missing widget, or one that is not a text, reads as "?", so the comparison fails with a
    // visible value instead of crashing.
    static std::string text(int weapon, const std::string& name) {
        auto* t = dynamic_cast<eng::ui::Text*>(on(weapon, name));
        return t ? t->getString() : "?";
    }
    static std::string icon(int weapon, int stat) {
        auto* img = dynamic_cast<eng::ui::ImageView*>(on(weapon, "icon" + std::to_string(stat)));
        return img ? img->getImageFile() : "?";
    }
    static std::string label(eng::ui::Widget* w) {
        auto* t = dynamic_cast<eng::ui::Text*>(w);
        return t ? t->getString() : "?";
    }
    // Keeps only the player records, in the order sent, so that other kinds of telemetry do not
    // disturb the comparisons.
    std::vector<Record> playerEvents() const {
        std::vector<Record> out;
        for (const auto& r : telemetry_->records)
            if (r.kind == Record::Player) out.push_back(r);
        return out;
    }
    int guideCount(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }
    static void setRatings(int weapon, int a, int b, int c) {
        if (weapon == 1) user().setMachineGunRating(a, b, c);
        if (weapon == 2) user().setRocketRating(a, b, c);
        if (weapon == 3) user().setConnonRating(a, b, c);
    }
    // Turns the profile's tuple into the hall's level array so that both compare directly; a
    // number other than 1 or 2 reads weapon 3.
    static DlgBattleHall::Levels ratings(int weapon) {
        auto r = weapon == 1 ? user().getMachineGunRating()
                             : weapon == 2 ? user().getRocketRating() : user().getConnonRating();
        return {std::get<0>(r), std::get<1>(r), std::get<2>(r)};
    }
    // The hall's tutorial has run.
    static void tutorialDone() { store().setBool(DlgBattleHall::kFirstKey, false); }
    // Gives the page number of the one lit dot, 0 if none is lit and -1 if several are. With dots
    // 1 and 3 lit, the first sets 1 and the third turns it into -1.
    static int visibleDot(DlgBattleHall* h) {
        int lit = 0;
        for (int k = 0; k < 3; ++k)
            if (h->points[static_cast<size_t>(k)]->isVisible()) lit = lit ? -1 : k + 1;
        return lit;
    }

    int menuShows = 0;
    ScreenData menuData;
};

TEST_F(DlgBattleHallTest, LayoutHasEveryWidgetTheScreenUses) {
    // Asks for the widgets by name in the layout itself, before a hall is opened on it.
    expectWidgets(DlgBattleHall::kLayout,
                  {"btn_back", "text_jinbi", "text_baoshi", "btn_buy_jinbi", "btn_buy_baoshi", "PageView", "leftButton",
                   "rightButton", "gundong", "btn_sjlb", "point1", "point2", "point3", "Panel_1", "Panel_2", "Panel_3"});
    auto* h = open();
    ASSERT_TRUE(h);
    for (int w = 1; w <= 3; ++w) {
        ASSERT_TRUE(h->pageOf(w)) << w;
        for (int k = 1; k <= 3; ++k)
            for (const char* name : {"buy", "lv", "jinbi", "icon", "cur", "next"})
                EXPECT_TRUE(on(w, name + std::to_string(k))) << w << " " << name << k;
        for (auto& b : h->buyButtons[static_cast<size_t>(w - 1)]) EXPECT_TRUE(b);
    }
    // Two members name the page view, and both must point to the same widget.
    EXPECT_TRUE(h->pageView && h->pageView == h->PageView && h->gundon);
    EXPECT_TRUE(h->btn_back && h->btn_buy_jinbi && h->btn_buy_baoshi && h->leftButton && h->rightButton && h->btn_sjlb);
    for (auto* dot : h->points) EXPECT_TRUE(dot);
    EXPECT_FALSE(h->uid.has_value());
    // A rfind from position 0 is a prefix test: no console line may start with "layout".
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;
}

// A fresh profile against the shipped table: every label of every page.
TEST_F(DlgBattleHallTest, FreshPagesReadTheWeaponTable) {
    // The two balances differ from each other, so labels that were swapped would show up.
    user().setGold(4321);
    user().setMineral(17);
    open();
    struct Row {
        int weapon, stat;
        const char *cur, *next, *price;
    };
    // The third column is the change the next level brings, with its sign; the third stat of
    // weapons 2 and 3 improves by going down, from 50 by 5.
    const Row rows[] = {
        {1, 1, "20", "+16", "1000"}, {1, 2, "2.2", "+0.2", "1000"}, {1, 3, "1", "+1", "1000"},
        {2, 1, "100", "+6", "1000"}, {2, 2, "4", "+2", "1000"},     {2, 3, "50", "-5", "1000"},
        {3, 1, "150", "+32", "2000"}, {3, 2, "240", "+40", "2000"}, {3, 3, "50", "-5", "2000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "weapon " << r.weapon << " stat " << r.stat);
        const std::string k = std::to_string(r.stat);
        EXPECT_EQ(text(r.weapon, "lv" + k), "1");
        EXPECT_EQ(text(r.weapon, "cur" + k), r.cur);
        EXPECT_EQ(text(r.weapon, "next" + k), r.next);
        EXPECT_EQ(text(r.weapon, "jinbi" + k), r.price);
        EXPECT_EQ(icon(r.weapon, r.stat), kCoinIcon);
    }
    EXPECT_EQ(label(hall()->text_jinbi), "4321");
    EXPECT_EQ(label(hall()->text_baoshi), "17");
}

// Coins below the gem threshold, gems from it; the price of the level above.
TEST_F(DlgBattleHallTest, PricesAndValuesFollowTheLevel) {
    struct Case {
        int weapon, stat, level;
        const char *lv, *price, *iconFile, *cur, *next;
    };
    // Values grow by steps from level 1: weapon 1, stat 1 at level 4 is 20 + 3 * 16 = 68. Where
    // the currency changes depends on the stat: weapon 1 asks gems for its first stat from level
    // 5, but for its third from level 2.
    const Case cases[] = {
        {1, 1, 4, "4", "8000", kCoinIcon, "68", "+16"},    // coin list position 5
        {1, 1, 5, "5", "32", kGemIcon, "84", "+16"},       // gem list position 6
        {1, 1, 10, "MAX", "128", kGemIcon, "164", "+0"},   // a cap still shows a price
        {1, 2, 7, "7", "128", kGemIcon, "3.4", "+0.2"},
        {1, 3, 1, "1", "1000", kCoinIcon, "1", "+1"},
        {1, 3, 2, "2", "4", kGemIcon, "2", "+1"},
        {1, 3, 5, "MAX", "32", kGemIcon, "5", "+0"},
        {2, 2, 4, "4", "8000", kCoinIcon, "10", "+2"},
        {2, 3, 10, "MAX", "128", kGemIcon, "5", "-5"},
        {3, 2, 5, "5", "32", kGemIcon, "400", "+40"},
        {3, 3, 3, "3", "8000", kCoinIcon, "40", "-5"},
    };
    auto* h = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " stat " << c.stat << " level " << c.level);
        DlgBattleHall::Levels l{1, 1, 1};
        l[static_cast<size_t>(c.stat - 1)] = c.level;
        setRatings(c.weapon, l[0], l[1], l[2]);
        // The ratings were changed behind an open page. With three zeros level_up raises nothing
        // and returns the saved levels, and the label checks below rely on it having redrawn the
        // page.
        EXPECT_EQ(h->level_up(h->pageOf(c.weapon), c.weapon, 0, 0, 0), l);
        const std::string k = std::to_string(c.stat);
        EXPECT_EQ(text(c.weapon, "lv" + k), c.lv);
        EXPECT_EQ(text(c.weapon, "jinbi" + k), c.price);
        EXPECT_EQ(icon(c.weapon, c.stat), c.iconFile);
        EXPECT_EQ(text(c.weapon, "cur" + k), c.cur);
        EXPECT_EQ(text(c.weapon, "next" + k), c.next);
        // Back to level 1, so that no case sees the levels of the one before.
        setRatings(c.weapon, 1, 1, 1);
    }
}

// Paid at once: the price off the right currency, one level up, the page
// refreshed and the weapon's upgrade count sent.
TEST_F(DlgBattleHallTest, BuyingWithEnoughRaisesOneLevelAndCountsIt) {
    struct Case {
        int weapon, stat, level, costType, price, event;
    };
    // Cost type 1 is coins and 2 is gems; the last number is the telemetry event of the weapon's
    // upgrade count.
    const Case cases[] = {{1, 1, 1, 1, 1000, 21}, {1, 3, 2, 2, 4, 21}, {2, 2, 5, 2, 32, 22}, {3, 3, 4, 1, 16000, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " stat " << c.stat);
        DlgBattleHall::Levels l{1, 1, 1};
        l[static_cast<size_t>(c.stat - 1)] = c.level;
        setRatings(c.weapon, l[0], l[1], l[2]);
        user().setGold(50000);
        user().setMineral(100);
        store().setInt(DlgBattleHall::kUpgradeKeys[c.weapon - 1], 6);
        open();
        // Emptied after opening, so that only what the purchase sends is compared.
        telemetry_->records.clear();
        tapBuy(c.weapon, c.stat);

        auto after = l;
        after[static_cast<size_t>(c.stat - 1)] += 1;
        EXPECT_EQ(ratings(c.weapon), after);
        EXPECT_EQ(user().getGold(), c.costType == 1 ? 50000 - c.price : 50000);
        EXPECT_EQ(user().getMineral(), c.costType == 2 ? 100 - c.price : 100);
        EXPECT_EQ(text(c.weapon, "lv" + std::to_string(c.stat)), std::to_string(c.level + 1));
        EXPECT_EQ(label(hall()->text_jinbi), std::to_string(user().getGold()));
        EXPECT_EQ(label(hall()->text_baoshi), std::to_string(user().getMineral()));
        EXPECT_EQ(store().getInt(DlgBattleHall::kUpgradeKeys[c.weapon - 1], 0), 7);
        // The spending record carries the balance left, not the price: 50000 - 1000 = 49000 in the
        // first case. It comes before the upgrade count, which goes from 6 to 7.
        const Record spent{Record::Player, c.costType == 1 ? 2 : 5, c.costType == 1 ? 50000 - c.price : 100 - c.price};
        const std::vector<Record> wanted{spent, {Record::Player, c.event, 7}};
        EXPECT_EQ(playerEvents(), wanted);
        // No pack window may open when the balance covers the price.
        EXPECT_EQ(giftShows, 0);
        GameUIManager::hide_window("BattleHall");
        setRatings(c.weapon, 1, 1, 1);
    }
}

TEST_F(DlgBattleHallTest, TheUpgradeCountStopsAtTheLargestInt) {
    user().setGold(50000);
    // One more would overflow the int, so the count stays put while the level still rises and the
    // event is still sent.
    store().setInt("levelupmg", INT_MAX);
    open();
    telemetry_->records.clear();
    tapBuy(1, 1);
    EXPECT_EQ(std::get<0>(user().getMachineGunRating()), 2);
    EXPECT_EQ(store().getInt("levelupmg", 0), INT_MAX);
    EXPECT_EQ(playerEvents().back(), (Record{Record::Player, 21, INT_MAX}));
}

TEST_F(DlgBattleHallTest, TheCapReadsMaxAndFurtherTapsChangeNothing) {
    // One level short of the caps, which are 10 for the first stat and 5 for the third.
    user().setMachineGunRating(9, 1, 4);
    user().setMineral(1000);
    auto* h = open();
    tapBuy(1, 1);
    tapBuy(1, 3);
    EXPECT_EQ(ratings(1), (DlgBattleHall::Levels{10, 1, 5}));
    EXPECT_EQ(text(1, "lv1"), "MAX");
    EXPECT_EQ(text(1, "lv3"), "MAX");
    const int gems = user().getMineral();
    // The step from 9 to 10 costs 128 gems and the step from 4 to 5 costs 16.
    EXPECT_EQ(gems, 1000 - 128 - 16);
    // Still on screen until the next full refresh; tapping it charges nothing.
    ASSERT_TRUE(h->buyButtons[0][0]->button->isVisible());
    telemetry_->records.clear();
    for (int i = 0; i < 3; ++i) {
        tapBuy(1, 1);
        tapBuy(1, 3);
    }
    EXPECT_EQ(ratings(1), (DlgBattleHall::Levels{10, 1, 5}));
    EXPECT_EQ(user().getMineral(), gems);
    EXPECT_TRUE(playerEvents().empty());
    // Only the two purchases that went through are counted, not the six taps at the cap.
    EXPECT_EQ(store().getInt("levelupmg", 0), 2);

    h->updateUI();
    EXPECT_FALSE(h->buyButtons[0][0]->button->isVisible());
    EXPECT_FALSE(h->buyButtons[0][2]->button->isVisible());
    // Stat 2 is still at level 1, so the full refresh leaves its button in place.
    EXPECT_TRUE(h->buyButtons[0][1]->button->isVisible());
    // Nothing brings a hidden button back.
    GameUIManager::hide_window("BattleHall");
    user().setMachineGunRating(3, 1, 1);
    // The pointer h is used again below, so this relies on the registry keeping the same hall
    // object through a hide.
    open();
    EXPECT_FALSE(h->buyButtons[0][0]->button->isVisible());
}

// Short of coins: the coin pack opens with the level pending; confirming the
// pack (its coins, then the pending price) raises the level the stat had at
// the tap, without counting it as paid at once.
TEST_F(DlgBattleHallTest, ShortfallLeavesTheLevelToTheTopUpPack) {
    // The real pack window is needed here because its purchase gets confirmed; tests that only
    // look at what was asked for read giftShows and giftData.
    GameUIManager::registerWindow("gift", [] { return DlgGift::create(); });
    // One coin less than the price of 1000.
    user().setGold(999);
    store().setInt("levelupmg", 3);
    auto* h = open();
    tapBuy(1, 2);

    auto* gift = GameUIManager::find<DlgGift>("gift");
    ASSERT_TRUE(gift && gift->isShowing);
    EXPECT_EQ(gift->data.intAt(1), 5);
    // Entry 2 of the window's data holds the pending purchase, itself a list, with the price of
    // 1000 at position 3. Nothing is charged or raised until the pack is confirmed.
    EXPECT_EQ(gift->data.at(2).intAt(2), 1);
    EXPECT_EQ(gift->data.at(2).intAt(3), 1000);
    EXPECT_EQ(ratings(1), (DlgBattleHall::Levels{1, 1, 1}));
    EXPECT_EQ(user().getGold(), 999);
    EXPECT_EQ(text(1, "lv2"), "1");

    telemetry_->records.clear();
    gift->onbtnOK();
    EXPECT_EQ(ratings(1), (DlgBattleHall::Levels{1, 2, 1}));
    // The pack adds 95000 coins and the pending price then comes off, leaving 94999.
    EXPECT_EQ(user().getGold(), 999 + 95000 - 1000);
    EXPECT_EQ(text(1, "lv2"), "2");
    EXPECT_EQ(text(1, "jinbi2"), "2000");
    EXPECT_EQ(label(h->text_jinbi), std::to_string(user().getGold()));
    // A level gained through the pack leaves the stored upgrade count alone, and the loop below
    // checks that event 21 is not sent either.
    EXPECT_EQ(store().getInt("levelupmg", 0), 3);
    for (const auto& r : playerEvents()) EXPECT_NE(r.a, 21);
    EXPECT_FALSE(gift->isShowing);
    EXPECT_TRUE(h->isShowing);
}

// A pending level never takes a stat below what it reached meanwhile.
TEST_F(DlgBattleHallTest, APendingLevelNeverLowersTheStat) {
    user().setGold(0);
    open();
    tapBuy(2, 1);
    ASSERT_EQ(giftShows, 1);
    // Kept as a copy so it can be completed later. It was made at level 1 and so aims at level 2;
    // the stat is then put at 6, and completing the purchase must leave it there.
    const ScreenData pending = giftData.at(2);
    user().setRocketRating(6, 1, 1);
    // Enough to cover the pending price of 1000, so completion is not held up by the balance.
    user().setGold(5000);
    ASSERT_TRUE(pvx::pay().completePendingPurchase(pending));
    EXPECT_EQ(ratings(2), (DlgBattleHall::Levels{6, 1, 1}));
    EXPECT_EQ(text(2, "lv1"), "6");
}

TEST_F(DlgBattleHallTest, PackTwoFromItsButtonPutsEveryWeaponAtItsCaps) {
    GameUIManager::registerWindow("gift", [] { return DlgGift::create(); });
    // Uneven levels to start from: the pack has to lift each stat to its own cap, not by a fixed
    // number of levels.
    user().setMachineGunRating(3, 2, 1);
    auto* h = open();
    ASSERT_TRUE(h->btn_sjlb->button->isVisible());
    tap(h->btn_sjlb->button);
    auto* gift = GameUIManager::find<DlgGift>("gift");
    ASSERT_TRUE(gift && gift->isShowing);
    EXPECT_EQ(gift->data.intAt(1), 2);
    gift->onbtnOK();

    for (int w = 1; w <= 3; ++w)
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(text(w, "lv" + std::to_string(k)), "MAX") << w << k;
            EXPECT_FALSE(h->buyButtons[static_cast<size_t>(w - 1)][static_cast<size_t>(k - 1)]->button->isVisible());
        }
    EXPECT_FALSE(h->btn_sjlb->button->isVisible());
    // Locks are stored from index 0, so pack 2 is entry 1; an unset entry counts as 0.
    EXPECT_EQ(user().getGiftLock()[1].value_or(0), 1);
}

TEST_F(DlgBattleHallTest, PackButtonsOpenTheirPacks) {
    auto* h = open();
    for (const auto& [button, pack] : {std::pair{h->btn_buy_jinbi.get(), 5}, std::pair{h->btn_buy_baoshi.get(), 6},
                                       std::pair{h->btn_sjlb.get(), 2}}) {
        giftShows = 0;
        tap(button->button);
        EXPECT_EQ(giftShows, 1) << pack;
        // A pack opened from its own button carries only the pack number; there is no pending
        // purchase behind it as there is after a shortfall.
        EXPECT_EQ(giftData.size(), 1u);
        EXPECT_EQ(giftData.intAt(1), pack);
        GameUIManager::hide_window("gift");
    }
}

// The offer opens on the visits counted 0, 3, 6, … once the hall's tutorial
// has run and while pack 2 is not granted; other visits are only counted.
TEST_F(DlgBattleHallTest, PackTwoIsOfferedOnEveryThirdVisit) {
    struct Visit {
        bool tutorialDone;
        int pack2;
        int countBefore;
        bool offered;
        int countAfter;
    };
    // The count moves only on visits that could bring an offer: before the tutorial has run, or
    // once pack 2 is granted, it stays as it was. INT_MAX leaves a remainder of 1 when divided by
    // 3 and cannot grow, so that visit brings no offer and the count keeps its value.
    const Visit visits[] = {
        {false, 0, 0, false, 0}, {true, 0, 0, true, 1},  {true, 0, 1, false, 2}, {true, 0, 2, false, 3},
        {true, 0, 3, true, 4},   {true, 0, 6, true, 7},  {true, 1, 0, false, 0}, {true, 1, 5, false, 5},
        {true, 0, INT_MAX, false, INT_MAX},
    };
    for (const auto& v : visits) {
        SCOPED_TRACE(testing::Message() << "count " << v.countBefore << " pack2 " << v.pack2);
        // The stored flag is true while the tutorial has still to run, hence the negation.
        store().setBool(DlgBattleHall::kFirstKey, !v.tutorialDone);
        user().setGiftLock({1, v.pack2, 0, 0, 0, 0, 0, 0, 0});
        store().setInt(DlgBattleHall::kVisitKey, v.countBefore);
        giftShows = 0;
        giftData = {};
        open();
        EXPECT_EQ(giftShows, v.offered ? 1 : 0);
        if (v.offered) {
            EXPECT_EQ(giftData.intAt(1), 2);
        }
        EXPECT_EQ(store().getInt(DlgBattleHall::kVisitKey, 0), v.countAfter);
        GameUIManager::hide_window("BattleHall");
    }
    // Every visit tells the tutorial, offer or not.
    EXPECT_EQ(guideCount("ow_BattleHall"), 9);
}

TEST_F(DlgBattleHallTest, ArrowsTurnThePagesAndLightTheirDot) {
    auto* h = open();
    EXPECT_EQ(h->pointIndex, 1);
    EXPECT_EQ(visibleDot(h), 1);
    EXPECT_FALSE(h->leftButton->button->isVisible());
    EXPECT_TRUE(h->rightButton->button->isVisible());

    struct Turn {
        bool right;
        int page;
        bool leftShown, rightShown;
        int slider;
    };
    // The first page hides the left arrow and the last page the right one; the slider rests at 18,
    // 50 and 84 for pages 1 to 3.
    for (const Turn t : {Turn{true, 2, true, true, 50}, Turn{true, 3, true, false, 84}, Turn{false, 2, true, true, 50},
                         Turn{false, 1, false, true, 18}}) {
        SCOPED_TRACE(t.page);
        tap(t.right ? h->rightButton->button : h->leftButton->button);
        // The page number, dot and arrows already name the target page right after the tap, while
        // the view is still turning. The view's own index, which starts at 0, is checked once the
        // turn is over.
        EXPECT_EQ(h->pointIndex, t.page);
        EXPECT_EQ(visibleDot(h), t.page);
        EXPECT_EQ(h->leftButton->button->isVisible(), t.leftShown);
        EXPECT_EQ(h->rightButton->button->isVisible(), t.rightShown);
        step(framesFor(eng::ui::PageView::kTurnTime) + 2);
        EXPECT_EQ(h->pageView->getCurrentPageIndex(), static_cast<size_t>(t.page - 1));
        EXPECT_FALSE(h->pageView->isTurning());
        EXPECT_EQ(h->gundon->getPercent(), t.slider);
    }
}

// The slider's value picks the page and snaps to that page's stop.
TEST_F(DlgBattleHallTest, TheSliderPicksAPageAndSnaps) {
    auto* h = open();
    EXPECT_EQ(h->gundon->getPercent(), 18);
    const eng::Size size = h->gundon->getContentSize();
    // Turns a percentage into a touch point on the bar: on a slider 200 wide, 45 lies 90 from its
    // left edge, at half its height.
    auto at = [&](int percent) {
        return h->gundon->convertToWorldSpace({size.width * float(percent) / 100.f, size.height / 2});
    };
    struct Move {
        int to, page, snap;
    };
    // Page 1 still holds at 40 and page 2 at 45; 61 is still page 2 and 62 is page 3. The step
    // from 70 to 40 also jumps from the last page straight to the first.
    for (const Move m : {Move{45, 2, 50}, Move{70, 3, 84}, Move{40, 1, 18}, Move{61, 2, 50}, Move{62, 3, 84}}) {
        SCOPED_TRACE(m.to);
        touch(eng::TouchPhase::Began, at(m.to));
        touch(eng::TouchPhase::Ended, at(m.to));
        EXPECT_EQ(h->pointIndex, m.page);
        // The snap comes with the touch, before the page has finished turning.
        EXPECT_EQ(h->gundon->getPercent(), m.snap);
        step(framesFor(eng::ui::PageView::kTurnTime) + 2);
        EXPECT_EQ(h->pageView->getCurrentPageIndex(), static_cast<size_t>(m.page - 1));
        EXPECT_EQ(visibleDot(h), m.page);
    }
}

// A drag of a little more than 10 points turns the page; the dots and slider follow.
TEST_F(DlgBattleHallTest, AShortDragTurnsThePage) {
    auto* h = open();
    const eng::Vec2 from = h->pageView->convertToWorldSpaceAR({0, 0}) + eng::Vec2(0, 200);
    struct Drag {
        float dx;
        int page;
    };
    // A drag to the left turns forward. From page 1, -14 goes to 2, -8 is too short and stays
    // there, -30 goes on by a single page to 3, and 14 comes back to 2.
    for (const Drag d : {Drag{-14, 2}, Drag{-8, 2}, Drag{-30, 3}, Drag{14, 2}}) {
        SCOPED_TRACE(d.dx);
        touch(eng::TouchPhase::Began, from);
        // The finger travels in quarters: for -14 it passes -3.5, -7 and -10.5 before it reaches
        // the end.
        for (int i = 1; i <= 4; ++i) touch(eng::TouchPhase::Moved, from + eng::Vec2(d.dx * float(i) / 4, 0));
        touch(eng::TouchPhase::Ended, from + eng::Vec2(d.dx, 0));
        step(framesFor(eng::ui::PageView::kTurnTime) + 2);
        EXPECT_EQ(h->pageView->getCurrentPageIndex(), static_cast<size_t>(d.page - 1));
        EXPECT_EQ(h->pointIndex, d.page);
        EXPECT_EQ(visibleDot(h), d.page);
        const int stops[] = {18, 50, 84};
        EXPECT_EQ(h->gundon->getPercent(), stops[d.page - 1]);
    }
}

// Hidden in the middle of a turn, the hall comes back on the page its dots name.
TEST_F(DlgBattleHallTest, AHideDuringATurnShowsAWholePageNextTime) {
    auto* h = open();
    tap(h->rightButton->button);
    step(3);
    // Makes sure the hide really falls within a turn; otherwise the checks below would prove
    // nothing.
    ASSERT_TRUE(h->pageView->isTurning());
    GameUIManager::hide_window("BattleHall");
    step(30);
    open();
    EXPECT_FALSE(h->pageView->isTurning());
    EXPECT_EQ(h->pageView->getCurrentPageIndex(), 1u);
    // Page 2 is fully in view when the inner container lies exactly one page width to the left.
    EXPECT_EQ(h->pageView->getInnerContainerPosition(), eng::Vec2(-h->pageView->getContentSize().width, 0));
}

TEST_F(DlgBattleHallTest, BackTellsTheTutorialThenReturnsToTheMenu) {
    auto* h = open();
    // Drops what opening the hall reported, since the whole list is compared next.
    guide_->events.clear();
    tap(h->btn_back->button);
    // The order counts: the tutorial hears of the tap first, then of the menu, and last of the
    // hall going away.
    EXPECT_EQ(guide_->events, (std::vector<std::string>{"back", "ow_Menu", "hw_BattleHall"}));
    EXPECT_EQ(menuShows, 1);
    EXPECT_FALSE(h->isShowing);
    EXPECT_FALSE(GameUIManager::get_win_status("BattleHall"));
}

// Ratings outside their range in a broken save read as the nearest level the
// tables hold, and are stored so.
TEST_F(DlgBattleHallTest, BrokenRatingsAreShownAndStoredWithinTheirRange) {
    user().setMachineGunRating(0, -4, 99);
    user().setConnonRating(12, 5, 10);
    user().setGold(10000);
    auto* h = open();
    // Opening the hall is enough to repair the save: 0 and -4 become 1, 99 becomes 5 and 12
    // becomes 10, while values within range stay.
    EXPECT_EQ(ratings(1), (DlgBattleHall::Levels{1, 1, 5}));
    EXPECT_EQ(ratings(3), (DlgBattleHall::Levels{10, 5, 10}));
    EXPECT_EQ(text(1, "lv1"), "1");
    EXPECT_EQ(text(1, "cur1"), "20");
    EXPECT_EQ(text(1, "lv3"), "MAX");
    EXPECT_FALSE(h->buyButtons[0][2]->button->isVisible());
    tapBuy(1, 1);
    EXPECT_EQ(ratings(1), (DlgBattleHall::Levels{2, 1, 5}));
    // The purchase starts from the repaired level, so it costs the level 1 price of 1000.
    EXPECT_EQ(user().getGold(), 9000);
}

// A weapon row whose price lists are short: a console line, nothing sold,
// the other pages as usual.
TEST_F(DlgBattleHallTest, ABrokenWeaponRowSellsNothing) {
    // The shipped tables come back for the tests after this one.
    struct Reload {
        // As a destructor this also runs when an assertion ends the test early. The tables are
        // cleared before they are loaded again, which takes the altered row out.
        ~Reload() {
            clearContentTables();
            loadContentTables();
        }
    } reload;
    GunConfig broken = data_gunConfigs[2];
    // Only this one list is cut, to a single entry; the rest of the row is a copy of the shipped
    // one.
    broken.updatedollarArray = ContentList<int>("data_gunConfigs[2].updatedollarArray", {0});
    gunConfig(broken);
    user().setGold(10000);
    user().setRocketRating(1, 1, 1);
    open();
    tapBuy(2, 2);
    EXPECT_EQ(user().getGold(), 10000);
    EXPECT_EQ(ratings(2), (DlgBattleHall::Levels{1, 1, 1}));
    bool told = false;
    // Only the start of the line is compared, so the wording after the weapon number may change.
    for (const auto& l : *lines_) told = told || l.rfind("DlgBattleHall: weapon 2", 0) == 0;
    EXPECT_TRUE(told);
    // The fault must stay with its own weapon: weapon 1 still sells at 1000.
    tapBuy(1, 1);
    EXPECT_EQ(user().getGold(), 9000);
    EXPECT_EQ(text(1, "lv1"), "2");
}

}  // namespace
