// The survivor roster on the real content tables: its slots and entries, the
// selected hero's details, buying by coins or gems (at once, or through the
// top-up pack), selecting by touch, the pack-8 offer by visits, the gift
// screen's refresh and the back button.
#include "ui/dlg/DlgSurvivor.h"

#include <gtest/gtest.h>

#include <climits>

#include "battle/BattleFixture.h"
#include "config/SkillConfig.h"
#include "config/SurvinfoConfig.h"
#include "config/SurvivorConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/gamePay.h"
#include "support/LayoutChecker.h"
#include "ui/component/Gray_node.h"
#include "ui/dlg/DlgGift.h"

namespace {

using Record = RecordingTelemetry::Record;
// Ids run from 1 to 9 without 5, eight survivors in all. Lock lists are still indexed by id less
// one, so they keep a fifth place that belongs to no slot.
constexpr int kAllHeroes[] = {1, 2, 3, 4, 6, 7, 8, 9};

// Opens the roster over the battle fixture and checks it from two sides: the widgets, found by tag
// or by name, and the profile behind them. The helpers either send real touches through tap() or
// call the touch handler directly through select(). Window events are read from guide_, and the
// way back to the menu from menuShows.
class DlgSurvivorTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The noting screen writes through pointers to this fixture's members, so they must
        // outlive the window.
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<vtest::NotedScreen>(&menuShows, &menuData); });
    }

    static DlgSurvivor* roster() { return GameUIManager::find<DlgSurvivor>("Survivor"); }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
    // Puts the real gift screen behind the name, for tests that confirm or decline a pack. The
    // tests that read giftShows and giftData do not call it.
    static void useRealGift() {
        GameUIManager::registerWindow("gift", [] { return DlgGift::create(); });
    }

    DlgSurvivor* open() {
        GameUIManager::show_window("Survivor");
        return roster();
    }

    // Sends a press and a release at the widget's anchor point, so the touch must find its own way
    // to the widget. The assertion leaves just this helper: after a null widget the calling test
    // goes on.
    void tap(eng::ui::Widget* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    eng::ui::Widget* tagged(int tag) { return eng::ui::LayoutReader::seekWidgetByTag(roster()->_widget.get(), tag); }
    // Gives "?" for a missing widget or one that is not a text, so the comparison fails with a
    // readable value instead of a crash.
    static std::string textOf(eng::ui::Widget* w) {
        auto* t = dynamic_cast<eng::ui::Text*>(w);
        return t ? t->getString() : "?";
    }
    std::string label(int tag) { return textOf(tagged(tag)); }
    std::string imageOf(int tag) {
        auto* img = dynamic_cast<eng::ui::ImageView*>(tagged(tag));
        return img ? img->getImageFile() : "?";
    }
    // Each slot is a copy of one template and repeats its widget names, so the search starts at
    // the survivor's own slot rather than at the root.
    eng::ui::Widget* slotPart(int hero, const std::string& name) {
        return eng::ui::LayoutReader::seekWidgetByName(roster()->commtb.at(hero), name);
    }
    eng::Node* icon(int hero) { return roster()->commtb.at(hero)->getChildByName("herotext").get(); }

    // Owned: the owned mark and normal colours; locked: grey with the lock mark.
    void expectSlot(int hero, bool owned) {
        SCOPED_TRACE(testing::Message() << "survivor " << hero);
        EXPECT_EQ(slotPart(hero, "Label_14")->isVisible(), owned);
        EXPECT_EQ(slotPart(hero, "Image_14")->isVisible(), !owned);
        ASSERT_TRUE(icon(hero));
        EXPECT_EQ(Gray_node::getInstance().isGray(icon(hero)), !owned);
    }
    // Pass the icon and the price when shown is true; when it is false they are ignored, as the
    // panel and the button are hidden.
    void expectPrice(bool shown, const std::string& iconFile = "", int price = 0) {
        EXPECT_EQ(roster()->byPanle->isVisible(), shown);
        EXPECT_EQ(roster()->btnBuyHers->button->isVisible(), shown);
        if (!shown) return;
        EXPECT_EQ(imageOf(2241), iconFile);
        EXPECT_EQ(label(2243), std::to_string(price));
    }
    // Calls the handler as the end of a touch would, without going through touch routing. Asking
    // for the survivor already selected passes too, since the selection is what gets checked.
    void select(int hero) {
        roster()->onTouchHero(roster()->commtb.at(hero), eng::ui::TouchEventType::ENDED);
        ASSERT_EQ(roster()->selectIds, hero);
    }
    // The list may be shorter than the id, and a place in it may be empty; both read as locked.
    // With the list {1, 1}, survivor 2 gives 1 and survivor 6 gives 0.
    int lockOf(int hero) const {
        const auto locks = user().getHerolock();
        return static_cast<size_t>(hero) <= locks.size() ? locks[hero - 1].value_or(0) : 0;
    }
    // Counts exact matches of the event name among the events noted so far.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }

    int menuShows = 0;
    ScreenData menuData;
};

TEST_F(DlgSurvivorTest, LayoutHoldsEveryWidgetAndTheSlotsStandInTwoRows) {
    expectWidgets(DlgSurvivor::kLayout, {"btn_back", "Image_191", "Label_14", "Image_14", "Image_97_0", "Image_97_1",
                                         "Image_97_2", "Image_97_3", "Image_100", "Label_101", "Label_102"});
    expectWidgets(HeroInfo::kLayout, {});
    auto* dlg = open();
    ASSERT_TRUE(dlg);
    for (int tag : {2196, 2222, 2228, 2232, 3037, 2272, 2237, 2241, 2243, 2254, 3612, 3613, 265, 9548})
        EXPECT_TRUE(tagged(tag)) << tag;
    EXPECT_TRUE(dlg->btn_back && dlg->btnBuyHers);
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;

    // The template stays hidden; its copies stand by the row arithmetic.
    EXPECT_FALSE(dlg->imgcommon->isVisible());
    // The unscaled template size is what both rows are worked out from.
    const auto size = dlg->imgcommon->getContentSize();
    ASSERT_EQ(dlg->commtb.size(), 8u);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        auto* top = dlg->commtb.at(DlgSurvivor::kTopRow[c]);
        auto* bottom = dlg->commtb.at(DlgSurvivor::kBottomRow[c]);
        // The top row is drawn at 1.3 times the template, so its step uses the scaled width plus a
        // gap of 17. With a template 100 wide the step is 147, and column 2 stands at 132 + 294 =
        // 426.
        EXPECT_EQ(top->getPosition(), eng::Vec2(132 + c * (1.3f * size.width + 17), 610));
        EXPECT_FLOAT_EQ(top->getScale(), 1.3f);
        // The bottom row keeps the template's size: for the same width of 100 the step is 143, and
        // column 2 stands at 130 + 286 = 416. Its height is the template's height plus 40 below
        // 600.
        EXPECT_EQ(bottom->getPosition(), eng::Vec2(130 + c * (size.width + 43), 600 - (size.height + 40)));
        EXPECT_FLOAT_EQ(bottom->getScale(), 1.0f);
    }
    // Every slot is on the screen and none overlaps another.
    for (int a : kAllHeroes) {
        const auto box = dlg->commtb.at(a)->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0) << a;
        EXPECT_LE(box.getMaxX(), 640) << a;
        for (int b : kAllHeroes) {
            // Takes each pair once and never a slot with itself, which makes 28 pairs for eight
            // slots.
            if (a < b) {
                EXPECT_FALSE(box.intersectsRect(dlg->commtb.at(b)->getBoundingBox())) << a << " " << b;
            }
        }
    }
    for (int hero : kAllHeroes) {
        SCOPED_TRACE(hero);
        auto* sprite = dynamic_cast<eng::Sprite*>(icon(hero));
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0, 0));
        EXPECT_EQ(sprite->getPosition(), eng::Vec2(7, 7));
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.9f);
    }

    // The explanation entries, in the order of their table.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The table's ids start at 1 while the entries on screen start at 0.
        const auto& row = data_survinfoConfigs[i + 1];
        auto* entry = dlg->infoT[i];
        ASSERT_TRUE(entry);
        EXPECT_EQ(textOf(eng::ui::LayoutReader::seekWidgetByName(entry, "Label_101")), row.name);
        EXPECT_EQ(textOf(eng::ui::LayoutReader::seekWidgetByName(entry, "Label_102")), row.info);
        auto* img = dynamic_cast<eng::ui::ImageView*>(eng::ui::LayoutReader::seekWidgetByName(entry, "Image_100"));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->getImageFile(), "uix/survivor_ui/" + row.png);
    }
}

TEST_F(DlgSurvivorTest, FirstRunShowsEveryHeroLockedAndSurvivorOneForGems) {
    auto* dlg = open();
    EXPECT_EQ(dlg->selectIds, 1);
    EXPECT_TRUE(slotPart(1, "Image_191")->isVisible());
    for (int hero : kAllHeroes) {
        expectSlot(hero, false);
        if (hero != 1) {
            EXPECT_FALSE(slotPart(hero, "Image_191")->isVisible()) << hero;
        }
    }
    const auto& hero = data_survivorConfigs[1];
    EXPECT_EQ(imageOf(2196), "uix/heroIco/half/c1.png");
    EXPECT_EQ(label(2222), hero.name);
    EXPECT_EQ(label(2228), "100");
    // Written out as plain numbers, unlike the name and info around them, so a change of survivor
    // 1's values in the table fails here.
    EXPECT_EQ(label(2232), "20");
    EXPECT_EQ(label(2272), hero.info);
    // Each skill name is followed by two spaces, the last one as well.
    EXPECT_EQ(label(3037), data_skillConfigs[1].name + "  " + data_skillConfigs[3].name + "  ");
    expectPrice(true, "uix/common/icon_baoshi.png", 100);
    // A fresh profile holds 2000 coins and no gems; tag 3612 shows the coins and 3613 the gems.
    EXPECT_EQ(label(3612), "2000");
    EXPECT_EQ(label(3613), "0");
}

TEST_F(DlgSurvivorTest, SelectingShowsEachHerosDetailsAndPrice) {
    // Survivor 2 is owned, so its case expects no price at all. The other three are locked and
    // cover both currencies.
    user().setHerolock({0, 1, 0, 0, 0, 0, 0, 0, 0});
    auto* dlg = open();
    struct Case {
        int hero;
        bool priced;
        const char* icon;
        int price;
    };
    const Case cases[] = {{2, false, "", 0},
                          {3, true, "uix/common/icon_baoshi.png", 300},
                          {6, true, "uix/common/icon_jinbi.png", 5000},
                          {9, true, "uix/common/icon_jinbi.png", 135000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        // Remembered so that the slot losing the selection can be checked for losing its mark as
        // well.
        const int before = dlg->selectIds;
        tap(dlg->commtb.at(c.hero));
        EXPECT_EQ(dlg->selectIds, c.hero);
        EXPECT_FALSE(slotPart(before, "Image_191")->isVisible());
        EXPECT_TRUE(slotPart(c.hero, "Image_191")->isVisible());
        const auto& hero = data_survivorConfigs[c.hero];
        EXPECT_EQ(imageOf(2196), "uix/heroIco/half/" + hero.png);
        EXPECT_EQ(label(2222), hero.name);
        EXPECT_EQ(label(2228), std::to_string(hero.forcevalue));
        EXPECT_EQ(label(2232), std::to_string(hero.explorevalue));
        // The first name comes from the survivor's own record; the second is skill 3 in all of
        // these cases.
        EXPECT_EQ(label(3037), data_skillConfigs[hero.skillID[1]].name + "  " + data_skillConfigs[3].name + "  ");
        expectPrice(c.priced, c.icon, c.price);
    }
    // Only the end of a touch selects, and not on the hero already selected.
    for (auto phase : {eng::ui::TouchEventType::BEGAN, eng::ui::TouchEventType::MOVED,
                       eng::ui::TouchEventType::CANCELED})
        dlg->onTouchHero(dlg->commtb.at(7), phase);
    // A release without a sender must be ignored, and the selection stays on 9 from the last case.
    dlg->onTouchHero(nullptr, eng::ui::TouchEventType::ENDED);
    EXPECT_EQ(dlg->selectIds, 9);
    // Touching the selected slot again must not take its mark away.
    dlg->onTouchHero(dlg->commtb.at(9), eng::ui::TouchEventType::ENDED);
    EXPECT_TRUE(slotPart(9, "Image_191")->isVisible());

    // Every show starts again from survivor 1.
    dlg->onhides();
    // dlg is used again after this, so the test relies on the registry keeping the same screen
    // object through a hide.
    open();
    EXPECT_EQ(dlg->selectIds, 1);
    EXPECT_FALSE(slotPart(9, "Image_191")->isVisible());
    EXPECT_TRUE(slotPart(1, "Image_191")->isVisible());
}

// Enough in hand: the price comes off the right currency and the survivor
// unlocks with its slot, the counters and the price redrawn.
TEST_F(DlgSurvivorTest, BuyingWithEnoughUnlocksAtOnce) {
    struct Case {
        int hero;
        int gold, gems;
        int goldAfter, gemsAfter;
    };
    // Survivor 7 costs 15000, so the first case has exactly enough and ends at 0. Survivor 1 takes
    // 100 of 150 gems. Survivor 9 leaves 200000 - 135000 = 65000 coins, and its 10 gems stay
    // untouched.
    const Case cases[] = {{7, 15000, 0, 0, 0}, {1, 0, 150, 0, 50}, {9, 200000, 10, 65000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        // Locks everyone again, as the case before has unlocked one survivor.
        user().setHerolock({0, 0, 0, 0, 0, 0, 0, 0, 0});
        user().setGold(c.gold);
        user().setMineral(c.gems);
        auto* dlg = open();
        select(c.hero);
        // Cleared after the selection, so the record looked for below can only come from the buy.
        telemetry_->records.clear();
        tap(dlg->btnBuyHers->button);

        EXPECT_EQ(user().getGold(), c.goldAfter);
        EXPECT_EQ(user().getMineral(), c.gemsAfter);
        for (int hero : kAllHeroes) {
            EXPECT_EQ(lockOf(hero), hero == c.hero ? 1 : 0) << hero;
            expectSlot(hero, hero == c.hero);
        }
        expectPrice(false);
        EXPECT_EQ(label(3612), std::to_string(c.goldAfter));
        EXPECT_EQ(label(3613), std::to_string(c.gemsAfter));
        // A search rather than a full comparison: the buy may report more than this one record.
        EXPECT_NE(std::find(telemetry_->records.begin(), telemetry_->records.end(), Record{Record::Player, 30, 1}),
                  telemetry_->records.end());
        EXPECT_EQ(giftShows, 0);
        // Hidden so that the next case begins with a proper show and its redraw.
        dlg->onhides();
    }
}

// Short of the price: the top-up pack of that currency opens with the
// purchase pending and nothing is taken or unlocked.
TEST_F(DlgSurvivorTest, ShortfallOpensTheTopUpPackWithThePurchasePending) {
    struct Case {
        int hero;
        int pack;
        int costType;
        int price;
    };
    // The 2000 coins and 0 gems set below fall short of both prices: survivor 1 asks 100 gems and
    // leads to pack 6, survivor 6 asks 5000 coins and leads to pack 5.
    for (const Case c : {Case{1, 6, 2, 100}, Case{6, 5, 1, 5000}}) {
        SCOPED_TRACE(c.hero);
        user().setGold(2000);
        user().setMineral(0);
        auto* dlg = open();
        select(c.hero);
        giftShows = 0;
        tap(dlg->btnBuyHers->button);

        // An assertion that ends the test, because giftData holds nothing worth reading if the
        // gift screen did not open.
        ASSERT_EQ(giftShows, 1);
        EXPECT_EQ(giftData.intAt(1), c.pack);
        // The second value is itself a list with the pending purchase: the callback that finishes
        // it, the currency (1 for coins, 2 for gems) and the price.
        const ScreenData& pending = giftData.at(2);
        EXPECT_TRUE(pending.at(1).isCallback());
        EXPECT_EQ(pending.intAt(2), c.costType);
        EXPECT_EQ(pending.intAt(3), c.price);
        EXPECT_EQ(user().getGold(), 2000);
        EXPECT_EQ(user().getMineral(), 0);
        EXPECT_EQ(lockOf(c.hero), 0);
        expectSlot(c.hero, false);
        dlg->onhides();
    }
}

// The coin pack confirmed: its coins arrive, the pending price is taken and
// the survivor whose price was asked unlocks, even after another was selected.
TEST_F(DlgSurvivorTest, ConfirmingTheTopUpPackUnlocksTheSurvivorAsked) {
    useRealGift();
    user().setGold(2000);
    auto* dlg = open();
    select(6);
    tap(dlg->btnBuyHers->button);
    auto* gift = GameUIManager::find<DlgGift>("gift");
    ASSERT_TRUE(gift && gift->isBeShowing());
    ASSERT_EQ(gift->data.intAt(1), 5);
    // The selection moves on while the purchase is pending, so the callback has to remember
    // survivor 6 instead of reading the selection when it runs.
    select(7);

    gift->onbtnOK();

    // 2000 in hand, 95000 from the pack and 5000 for the price leave 92000.
    EXPECT_EQ(user().getGold(), 2000 + 95000 - 5000);
    EXPECT_EQ(lockOf(6), 1);
    EXPECT_EQ(lockOf(7), 0);
    expectSlot(6, true);
    expectSlot(7, false);
    EXPECT_EQ(label(3612), std::to_string(2000 + 95000 - 5000));
    // Survivor 7 is still on show, locked, at its price.
    expectPrice(true, "uix/common/icon_jinbi.png", 15000);
    EXPECT_FALSE(gift->isBeShowing());
}

TEST_F(DlgSurvivorTest, DecliningTheTopUpPackUnlocksNothing) {
    useRealGift();
    user().setMineral(10);
    auto* dlg = open();
    // No selection is needed first: a show starts on survivor 1, whose 100 gems are more than the
    // 10 in hand.
    tap(dlg->btnBuyHers->button);
    auto* gift = GameUIManager::find<DlgGift>("gift");
    ASSERT_TRUE(gift && gift->isBeShowing());
    gift->onClose();
    EXPECT_EQ(user().getMineral(), 10);
    EXPECT_EQ(lockOf(1), 0);
    expectSlot(1, false);
    expectPrice(true, "uix/common/icon_baoshi.png", 100);
}

// Pack 8 granted while the roster is open redraws it: survivors 1 to 4 owned
// and 10000 coins more.
TEST_F(DlgSurvivorTest, TheGiftScreensRefreshRedrawsTheRoster) {
    useRealGift();
    auto* dlg = open();
    // Opened directly and not by a buy, so no purchase is pending and the redraw has to come from
    // the gift screen itself.
    GameUIManager::setshow_window("gift", ScreenData{8});
    GameUIManager::find<DlgGift>("gift")->onbtnOK();
    for (int hero : kAllHeroes) expectSlot(hero, hero <= 4);
    EXPECT_EQ(dlg->selectIds, 1);
    // Survivor 1 is still selected and now owned, so its price goes away.
    expectPrice(false);
    EXPECT_EQ(label(3612), "12000");
}

// An owned survivor, or one the table gives no price, costs nothing and
// unlocks nothing when the buy is pressed.
TEST_F(DlgSurvivorTest, BuyDoesNothingForAnOwnedOrUnpricedSurvivor) {
    user().setGold(100000);
    user().setMineral(1000);
    user().setHerolock({1, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* dlg = open();
    // Called directly because the buy button is hidden for an owned survivor and could not be
    // tapped.
    dlg->onBuyHero();
    EXPECT_EQ(user().getMineral(), 1000);

    // Works on a copy of the record. survivorConfig() puts it into the shared table, and the
    // second copy brings the old prices back afterwards.
    SurvivorConfig unpriced = data_survivorConfigs[9];
    const SurvivorConfig original = unpriced;
    unpriced.unlockdollar = 0;
    unpriced.unlockgold = 0;
    survivorConfig(unpriced);
    select(9);
    EXPECT_FALSE(dlg->byPanle->isVisible());
    dlg->onBuyHero();
    // Restored before the last checks, so later tests find the table with its real prices.
    survivorConfig(original);

    EXPECT_EQ(user().getGold(), 100000);
    EXPECT_EQ(user().getMineral(), 1000);
    EXPECT_EQ(lockOf(9), 0);
    EXPECT_EQ(giftShows, 0);
}

// Once the roster has been introduced, visits 0, 3, 6, ... offer pack 8
// until it is bought; before that, or after, nothing is offered or counted.
TEST_F(DlgSurvivorTest, PackEightIsOfferedOnEveryThirdVisit) {
    struct Visit {
        bool introduced;
        int pack8;
        int countBefore;
        bool offered;
        int countAfter;
    };
    // Counts 0, 3 and 6 offer the pack and go up by one; 1, 2 and 5 just go up. With the pack
    // bought, or the roster not yet introduced, the count stays put. INT_MAX leaves a remainder of
    // 1 when divided by 3, so it offers nothing, and it stays as it is because one more would
    // overflow.
    const Visit visits[] = {
        {false, 0, 0, false, 0}, {true, 0, 0, true, 1},  {true, 0, 1, false, 2}, {true, 0, 2, false, 3},
        {true, 0, 3, true, 4},   {true, 0, 5, false, 6}, {true, 0, 6, true, 7},  {true, 1, 0, false, 0},
        {true, 1, 3, false, 3},  {true, 0, INT_MAX, false, INT_MAX},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(testing::Message() << "count " << v.countBefore << " pack8 " << v.pack8);
        // The stored flag means that the first visit is still to come, so it is the opposite of
        // introduced.
        store().setBool(DlgSurvivor::kFirstKey, !v.introduced);
        store().setInt(DlgSurvivor::kVisitKey, v.countBefore);
        // Pack 8 has the eighth place in the list, index 7.
        user().setGiftLock({1, 0, 0, 0, 0, 0, 0, v.pack8, 0});
        giftShows = 0;
        giftData = {};
        open();
        EXPECT_EQ(giftShows, v.offered ? 1 : 0);
        if (v.offered) {
            EXPECT_EQ(giftData.size(), 1u);
            EXPECT_EQ(giftData.intAt(1), 8);
        }
        EXPECT_EQ(store().getInt(DlgSurvivor::kVisitKey, 0), v.countAfter);
        // Without the hide, the next open() would not be a new visit.
        roster()->onhides();
    }
}

// The first visit: the tutorial event comes after the show, so no offer yet.
TEST_F(DlgSurvivorTest, FirstVisitRaisesTheTutorialEventAndOffersNothing) {
    open();
    EXPECT_EQ(count("ow_Survivor"), 1);
    EXPECT_EQ(giftShows, 0);
    EXPECT_EQ(store().getInt(DlgSurvivor::kVisitKey, 0), 0);
}

TEST_F(DlgSurvivorTest, BackGoesToTheMenuWithoutAHideEvent) {
    auto* dlg = open();
    tap(dlg->btn_back->button);
    EXPECT_FALSE(dlg->isShowing);
    // Leaving takes the view out of the scene, while the screen object itself stays usable for the
    // second half of the test.
    EXPECT_FALSE(dlg->view->getParent());
    EXPECT_EQ(menuShows, 1);
    EXPECT_EQ(count("ow_Menu"), 1);
    EXPECT_EQ(count("hw_Survivor"), 0);
    // A hide through the registry names no window to go to.
    open();
    // Back to 0 after the visit to the menu above, so that a show caused by the registry's hide
    // would be noticed.
    menuShows = 0;
    GameUIManager::hide_window("Survivor");
    EXPECT_FALSE(dlg->isShowing);
    EXPECT_EQ(menuShows, 0);
}

TEST_F(DlgSurvivorTest, TheInfoPanelHangsHiddenOnTheLayout) {
    auto* dlg = open();
    ASSERT_TRUE(dlg->HEROINFOS && dlg->HEROINFOS->view);
    // The panel hangs on the roster's own layout, so it moves and leaves with it; its z order is
    // the constant from HeroInfo.
    EXPECT_EQ(dlg->HEROINFOS->view->getParent(), dlg->_widget.get());
    EXPECT_EQ(dlg->HEROINFOS->view->getLocalZOrder(), HeroInfo::kPanelZ);
    EXPECT_FALSE(dlg->HEROINFOS->view->isVisible());
    EXPECT_FALSE(dlg->isexami);
}

// --- the examine pages (nothing in the game opens them) --------------------

std::vector<int> heroesOnPage(DlgSurvivor* dlg, size_t page) {
    std::vector<int> out;
    // Follows the order of the page's children, which is the order the icons were added in, and
    // passes over children that are not widgets.
    for (const auto& child : dlg->examinePages->getPage(page)->getChildren())
        if (auto* w = dynamic_cast<eng::ui::Widget*>(child.get())) out.push_back(dlg->heroOfExamineIcon(w));
    return out;
}

std::vector<bool> litDots(DlgSurvivor* dlg) {
    std::vector<bool> out;
    // A dot is lit when its "Image_dot_on" part is visible, so the result has one value per page,
    // in page order.
    for (const auto& dot : dlg->examineDots)
        out.push_back(eng::ui::LayoutReader::seekWidgetByName(dot.get(), "Image_dot_on")->isVisible());
    return out;
}

TEST_F(DlgSurvivorTest, ExaminePagesListTheOwnedSurvivorsInIdOrder) {
    // The ones stand at indexes 1, 6 and 8, which are survivors 2, 7 and 9.
    UserManager::getInstance().setHerolock({0, 1, 0, 0, 0, 0, 1, 0, 1});
    auto* dlg = open();
    for (int tag : {681, 1944, 1963, 1978, 1980, 1990}) EXPECT_TRUE(tagged(tag)) << tag;
    // While closed, the holder is parked far below the screen; opening moves it up to 463 and
    // leaves its x alone.
    EXPECT_EQ(tagged(681)->getPosition(), eng::Vec2(243, -800));
    dlg->openExamine();
    ASSERT_TRUE(dlg->isexami);
    EXPECT_EQ(tagged(681)->getPosition(), eng::Vec2(243, 463));
    ASSERT_TRUE(dlg->examinePages);
    EXPECT_TRUE(dlg->examinePages->isVisible());
    ASSERT_EQ(dlg->examinePages->getPageCount(), 1u);
    EXPECT_EQ(heroesOnPage(dlg, 0), (std::vector<int>{2, 7, 9}));
    auto* first = dynamic_cast<eng::ui::Widget*>(dlg->examinePages->getPage(0)->getChildren().front().get());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    auto* img = dynamic_cast<eng::ui::ImageView*>(eng::ui::LayoutReader::seekWidgetByName(first, "Image_76"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getImageFile(), "uix/heroIco/" + data_survivorConfigs.at(2).icon);
    EXPECT_EQ(litDots(dlg), (std::vector<bool>{true}));
    // The templates stay hidden.
    for (int tag : {1944, 1963, 1978, 1990}) EXPECT_FALSE(tagged(tag)->isVisible()) << tag;
    dlg->openExamine();
    EXPECT_EQ(dlg->examinePages->getPageCount(), 1u) << "opening twice builds once";
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;
}

TEST_F(DlgSurvivorTest, ExaminePagesHoldFifteenIconsInThreeRowsOfFive) {
    // Sixteen more survivors in the table: 24 owned, two pages.
    struct Restore {
        // A copy of the whole table, put back by the destructor, which also runs when an assertion
        // ends the test early.
        ContentTable<SurvivorConfig> saved = data_survivorConfigs;
        ~Restore() {
            // Adding the saved records again would not remove ids 10 to 25, so the table is
            // emptied first.
            clearSurvivorConfigs();
            for (const auto& [id, record] : saved) survivorConfig(record);
        }
    } restore;
    SurvivorConfig extra = data_survivorConfigs.at(1);
    for (int id = 10; id <= 25; ++id) {
        extra.id = id;
        survivorConfig(extra);
    }
    // Marks 25 places as owned, but place 5 has no survivor. That leaves 24 icons: 15 on the first
    // page and 9 on the second.
    UserManager::Chart all(25, 1);
    UserManager::getInstance().setHerolock(all);
    auto* dlg = open();
    dlg->openExamine();
    ASSERT_EQ(dlg->examinePages->getPageCount(), 2u);
    const auto page1 = heroesOnPage(dlg, 0), page2 = heroesOnPage(dlg, 1);
    EXPECT_EQ(page1, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(page2, (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24, 25}));
    // Rows of five from the top, left to right.
    const auto& icons = dlg->examinePages->getPage(0)->getChildren();
    // Index 5 is the first icon of the second row, so it shares its x with index 0 and stands
    // lower.
    const eng::Vec2 a = icons[0]->getPosition(), b = icons[1]->getPosition(), f = icons[5]->getPosition();
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_GT(b.x, a.x);
    EXPECT_FLOAT_EQ(f.x, a.x);
    EXPECT_LT(f.y, a.y);
    // Index 14 ends the third row and index 4 the first; both are in the fifth column.
    EXPECT_FLOAT_EQ(icons[14]->getPosition().x, icons[4]->getPosition().x);
    // The dots follow the page turned to.
    EXPECT_EQ(litDots(dlg), (std::vector<bool>{true, false}));
    dlg->examinePages->scrollToPage(1);
    // The page turn takes kTurnTime, and the extra frame lets it finish before the dots are read.
    step(framesFor(eng::ui::PageView::kTurnTime) + 1);
    EXPECT_EQ(litDots(dlg), (std::vector<bool>{false, true}));
    // Closed while the added survivors are still in the table; restore puts the old one back only
    // when the test returns.
    dlg->closeExamine();
}

TEST_F(DlgSurvivorTest, HoldingAnExamineIconShowsTheInfoPanelAndLettingGoHidesIt) {
    // Two owned survivors give two icons in id order, so the last child of the page is survivor 2.
    UserManager::getInstance().setHerolock({1, 1});
    auto* dlg = open();
    dlg->openExamine();
    auto* icon = dynamic_cast<eng::ui::Widget*>(dlg->examinePages->getPage(0)->getChildren().back().get());
    ASSERT_TRUE(icon);
    EXPECT_EQ(dlg->heroOfExamineIcon(icon), 2);
    const auto p = icon->convertToWorldSpaceAR({0, 0});
    // Only the press is sent, so the finger is still down while the panel is checked.
    touch(eng::TouchPhase::Began, p);
    EXPECT_TRUE(dlg->HEROINFOS->view->isVisible());
    EXPECT_EQ(textOf(dlg->HEROINFOS->name), data_survivorConfigs.at(2).name);
    touch(eng::TouchPhase::Ended, p);
    EXPECT_FALSE(dlg->HEROINFOS->view->isVisible());
    // A hold the system cancels hides it as well.
    touch(eng::TouchPhase::Began, p);
    EXPECT_TRUE(dlg->HEROINFOS->view->isVisible());
    touch(eng::TouchPhase::Cancelled, p);
    EXPECT_FALSE(dlg->HEROINFOS->view->isVisible());
}

TEST_F(DlgSurvivorTest, ClosingOrLeavingTakesTheExaminePagesAway) {
    UserManager::getInstance().setHerolock({1});
    auto* dlg = open();
    // A copy of the child list taken before the pages are built, so it can show later that closing
    // leaves exactly these children behind.
    const auto templates = tagged(681)->getChildren();
    dlg->openExamine();
    EXPECT_GT(tagged(681)->getChildren().size(), templates.size());
    tap(tagged(1980));
    EXPECT_FALSE(dlg->isexami);
    EXPECT_FALSE(dlg->examinePages);
    EXPECT_TRUE(dlg->examineDots.empty());
    EXPECT_EQ(tagged(681)->getPosition(), eng::Vec2(243, -800));
    // Only the templates are left under the holder.
    EXPECT_EQ(tagged(681)->getChildren(), templates);
    // Open again, then leave by the back button: the pages go with the roster.
    dlg->openExamine();
    EXPECT_TRUE(dlg->isexami);
    // Leaves without closing the pages first, so the hide itself has to take them down.
    dlg->onhides();
    EXPECT_FALSE(dlg->isexami);
    EXPECT_FALSE(dlg->examinePages);
    // With nothing owned there are no pages and no dots.
    UserManager::getInstance().setHerolock({});
    open();
    dlg->openExamine();
    // The page view is still built when nobody is owned; it simply has no pages, so callers must
    // not reach for page 0.
    EXPECT_EQ(dlg->examinePages->getPageCount(), 0u);
    EXPECT_TRUE(dlg->examineDots.empty());
}

}  // namespace
