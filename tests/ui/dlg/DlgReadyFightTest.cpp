// The preparation screen on a real battle set-up: buys by cost type with the
// grant, shortfalls into the top-up pack, the pack offers by day, the two
// modes, Start into the battle and the close button back to the menu.
#include "ui/dlg/DlgReadyFight.h"

#include <gtest/gtest.h>

#include <climits>

#include "battle/BattleFixture.h"
#include "config/ItemConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "manager/gamePay.h"
#include "support/LayoutChecker.h"

namespace {

using Record = RecordingTelemetry::Record;

// Opens the screen through the window manager on top of the battle fixture and presses its widgets
// with real touches. Results are read from the profile, the labels and the records that the base
// fixture keeps of telemetry, guide events and gift screen shows.
class DlgReadyFightTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The Menu registered here only writes its shows and data into the two fields below, which
        // lets the close test count them.
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<vtest::NotedScreen>(&menuShows, &menuData); });
    }

    static DlgReadyFight* ready() { return GameUIManager::find<DlgReadyFight>("readyfight"); }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    // Shows the screen in a mode; a fresh profile has the screen's tutorial
    // still to run, so no pack is offered.
    DlgReadyFight* open(int mode = 0) {
        // Mode 0 shows Start; mode 1 shows the pack 9 button instead.
        GameUIManager::setshow_window("readyfight", ScreenData{mode});
        return ready();
    }

    // Touches the widget's anchor point in world coordinates instead of calling its handler, so a
    // hidden button does not react. The assertion leaves only this helper when the widget is null;
    // the test itself runs on.
    void release(eng::ui::Widget* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    eng::ui::Widget* tagged(int tag) { return eng::ui::LayoutReader::seekWidgetByTag(ready()->_widget.get(), tag); }
    // A missing widget or one of another type gives "?", so the comparison fails with a readable
    // value instead of a crash.
    std::string label(int tag) {
        if (auto* t = dynamic_cast<eng::ui::Text*>(tagged(tag))) return t->getString();
        return "?";
    }
    // Searches below one row only, because the four rows use the same widget names. The row counts
    // from 0, and the price is a bitmap-font label, hence the two casts.
    std::string rowText(int row, const std::string& name) {
        auto* w = eng::ui::LayoutReader::seekWidgetByName(ready()->ProT[row], name);
        if (auto* t = dynamic_cast<eng::ui::Text*>(w)) return t->getString();
        if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) return b->getString();
        return "?";
    }
    // Keeps the order of recording, which the buy test compares.
    std::vector<Record> playerEvents() const {
        std::vector<Record> out;
        for (const auto& r : telemetry_->records)
            if (r.kind == Record::Player) out.push_back(r);
        return out;
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }

    // The gift data is the pack alone, without an extra.
    void expectPack(int pack) {
        // ScreenData is read from index 1. A size of 1 therefore means that no pending purchase
        // follows at index 2.
        EXPECT_EQ(giftData.size(), 1u);
        EXPECT_EQ(giftData.intAt(1), pack);
    }

    int menuShows = 0;
    ScreenData menuData;
};

// Names are checked in the layout file, tags and member pointers on the opened screen, since the
// code finds its widgets in both ways.
TEST_F(DlgReadyFightTest, LayoutHasEveryWidgetTheScreenUses) {
    expectWidgets(DlgReadyFight::kLayout, {"Image_110_0", "Image_110_1", "Image_110_2", "Image_110_3", "Label_113",
                                           "Label_114", "BitmapLabel_104", "Image_103", "Button_102_0", "Button_157",
                                           "bg_star", "duang", "bg_star2"});
    auto* dlg = open();
    for (int tag : {6394, 7194, 7196, 7144, 7143, 7195, 7197, 6401, 6400, 7142, 6399, 7188, 7191, 7193, 7189, 7192,
                    10541})
        EXPECT_TRUE(tagged(tag)) << tag;
    for (auto* row : dlg->ProT) {
        ASSERT_TRUE(row);
        for (const char* name : {"Label_113", "Label_114", "BitmapLabel_104", "Image_103", "Button_102_0"})
            EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(row, name)) << name;
    }
    EXPECT_TRUE(dlg->btnhide && dlg->btnStart && dlg->buygift);
    EXPECT_TRUE(dlg->bg_star && dlg->bg_star2);
    // rfind from position 0 tests for a prefix: no console line may begin with "layout".
    for (const auto& line : *lines_) EXPECT_EQ(line.rfind("layout", 0), std::string::npos) << line;
}

// The profile is set before the screen opens, because the show is what copies it into the labels.
TEST_F(DlgReadyFightTest, ShowFillsRowsFromTheItemTableAndTheProfile) {
    user().setHZCount(3);
    user().setLLCount(7);
    user().setGold(12345);
    user().setMineral(66);
    open();
    EXPECT_EQ(label(7194), "3");
    EXPECT_EQ(label(7195), "7");
    EXPECT_EQ(label(7188), "12345");
    EXPECT_EQ(label(7191), "66");
    // The air raid is item 6 and the thunder strike item 5, both in gems.
    EXPECT_EQ(label(7196), data_itemConfigs[6].name);
    EXPECT_EQ(label(7197), data_itemConfigs[5].name);
    EXPECT_EQ(label(7144), std::to_string(data_itemConfigs[6].gold));
    EXPECT_EQ(label(6401), std::to_string(data_itemConfigs[5].gold));
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(tagged(7143))->getImageFile(), "uix/common/icon_baoshi.png");
    // Row i shows item i + 1.
    for (int i = 0; i < 4; ++i) {
        const auto& item = data_itemConfigs[i + 1];
        EXPECT_EQ(rowText(i, "Label_113"), item.name);
        EXPECT_EQ(rowText(i, "Label_114"), item.effect);
        // The field names mislead: dollar is the price in the player's gold, used for cost type 1,
        // and gold is the price in gems, used otherwise. The icon checked below follows the same
        // choice.
        EXPECT_EQ(rowText(i, "BitmapLabel_104"), std::to_string(item.costtype == 1 ? item.dollar : item.gold));
        auto* icon = dynamic_cast<eng::ui::ImageView*>(eng::ui::LayoutReader::seekWidgetByName(ready()->ProT[i], "Image_103"));
        EXPECT_EQ(icon->getImageFile(), item.costtype == 1 ? "uix/common/icon_jinbi.png" : "uix/common/icon_baoshi.png");
    }
}

// Each buy with enough in hand: price off the right currency, the grant, the
// purchase counter and its player event.
TEST_F(DlgReadyFightTest, BuyingWithEnoughPaysAndGrants) {
    struct Case {
        int buyId;
        int costType;
        int price;
        int counterEvent;
    };
    // Buys 1 to 4 are the buffs; 5 adds an HZ charge and 6 an LL charge. These ids are not the
    // item numbers: buy 5 is the air raid, which is item 6 in the table. The last column is 30
    // plus the buy id.
    const Case cases[] = {{1, 1, 2000, 31}, {2, 1, 2000, 32}, {3, 1, 1000, 33},
                          {4, 2, 50, 34},   {5, 2, 40, 35},   {6, 2, 40, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buyId);
        // Every pass starts from the same purse, charges and cleared buffs, so an earlier buy
        // cannot hide a button or shift a total.
        user().setGold(5000);
        user().setMineral(100);
        user().setBuffPro({0, 0, 0, 0});
        user().setHZCount(1);
        user().setLLCount(1);
        auto* dlg = open();
        // Cleared after the show, so that only records made by the buy are compared.
        telemetry_->records.clear();
        release(dlg->buyButtons[c.buyId - 1]);

        // Only the currency of the cost type moves: buy 1 leaves 5000 - 2000 = 3000 gold and all
        // 100 gems, buy 5 leaves all the gold and 60 gems.
        EXPECT_EQ(user().getGold(), c.costType == 1 ? 5000 - c.price : 5000);
        EXPECT_EQ(user().getMineral(), c.costType == 2 ? 100 - c.price : 100);
        EXPECT_EQ(label(7188), std::to_string(user().getGold()));
        EXPECT_EQ(label(7191), std::to_string(user().getMineral()));
        const auto buffs = user().getBuffPro();
        for (int k = 1; k <= 4; ++k) {
            // For buys 5 and 6 no k matches, so all four buffs must stay 0 and their buttons
            // visible.
            EXPECT_EQ(buffs[k - 1].value_or(0), k == c.buyId ? 1 : 0) << k;
            EXPECT_EQ(dlg->buyButtons[k - 1]->isVisible(), k != c.buyId) << k;
        }
        EXPECT_EQ(user().getHZCount(), c.buyId == 5 ? 2 : 1);
        EXPECT_EQ(user().getLLCount(), c.buyId == 6 ? 2 : 1);
        EXPECT_EQ(label(7194), std::to_string(user().getHZCount()));
        EXPECT_EQ(label(7195), std::to_string(user().getLLCount()));
        // The first record carries the balance left, not the amount paid: event 2 for gold, event
        // 5 for gems. Buy 4 reports 100 - 50 = 50.
        const Record spent{Record::Player, c.costType == 1 ? 2 : 5, c.costType == 1 ? 5000 - c.price : 100 - c.price};
        const std::vector<Record> wanted{spent, {Record::Player, c.counterEvent, 1}};
        // The order counts too: first the balance, then the purchase counter, which is 1 after its
        // first buy.
        EXPECT_EQ(playerEvents(), wanted);
        EXPECT_EQ(giftShows, 0);
    }
}

// Charges can be bought again and again, unlike buffs. Three of buy 5 and one of buy 6 cost 4 x 40
// = 160 gems and leave 40.
TEST_F(DlgReadyFightTest, ChargesAndCountersGrowWithEveryBuy) {
    user().setMineral(200);
    user().setHZCount(0);
    user().setLLCount(0);
    auto* dlg = open();
    for (int i = 0; i < 3; ++i) release(dlg->buyButtons[4]);
    release(dlg->buyButtons[5]);
    EXPECT_EQ(user().getHZCount(), 3);
    EXPECT_EQ(user().getBugKXCount(), 3);
    EXPECT_EQ(user().getLLCount(), 1);
    EXPECT_EQ(user().getBugLLCount(), 1);
    EXPECT_EQ(user().getMineral(), 200 - 4 * 40);
    // The air-raid button is still there for the next one.
    EXPECT_TRUE(dlg->buyButtons[4]->isVisible());
}

// Adding 1 to INT_MAX would overflow a signed int, so charges and purchase counters must stay at
// that value. The buffs are still granted and the price is still taken.
TEST_F(DlgReadyFightTest, ChargesAndCountersStopAtTheLargestInt) {
    user().setGold(1000000);
    user().setMineral(1000);
    for (auto set : {&UserManager::setHZCount, &UserManager::setLLCount, &UserManager::setBugKXCount,
                     &UserManager::setBugLLCount, &UserManager::setBugBuff1Count, &UserManager::setBugBuff2Count,
                     &UserManager::setBugBuff3Count, &UserManager::setBugBuff4Count})
        (user().*set)(INT_MAX);
    auto* dlg = open();
    // One of each buy: 2000 + 2000 + 1000 gold and 50 + 40 + 40 gems, all covered by the purse, so
    // no top-up pack comes in between.
    for (size_t b = 0; b < 6; ++b) release(dlg->buyButtons[b]);
    for (auto get : {&UserManager::getHZCount, &UserManager::getLLCount, &UserManager::getBugKXCount,
                     &UserManager::getBugLLCount, &UserManager::getBugBuff1Count, &UserManager::getBugBuff2Count,
                     &UserManager::getBugBuff3Count, &UserManager::getBugBuff4Count})
        EXPECT_EQ((user().*get)(), INT_MAX);
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{1, 1, 1, 1}));
    // The buys were paid for all the same.
    EXPECT_LT(user().getGold() + user().getMineral(), 1000000 + 1000);
}

// A shortfall opens the top-up pack of the missing currency with the purchase
// pending and grants nothing; completing the pack's payment grants it.
TEST_F(DlgReadyFightTest, ShortfallOpensTheTopUpPackWithThePendingPurchase) {
    struct Case {
        int buyId;
        int pack;
        int price;
    };
    // Buy 1 lacks gold and leads to pack 5; buy 6 lacks gems and leads to pack 6.
    for (const Case c : {Case{1, 5, 2000}, Case{6, 6, 40}}) {
        SCOPED_TRACE(c.buyId);
        // One short in each currency: 1999 against a price of 2000, and 39 against 40.
        user().setGold(1999);
        user().setMineral(39);
        user().setBuffPro({0, 0, 0, 0});
        user().setLLCount(0);
        user().setBugLLCount(0);
        auto* dlg = open();
        giftShows = 0;
        release(dlg->buyButtons[c.buyId - 1]);

        ASSERT_EQ(giftShows, 1);
        EXPECT_EQ(giftData.intAt(1), c.pack);
        // The pending purchase travels as nested data: the callback that grants it at 1, the
        // currency at 2 and the price at 3. The currency is the cost type, which pack - 4 yields
        // here: 5 gives 1 for gold, 6 gives 2 for gems.
        const ScreenData& pending = giftData.at(2);
        EXPECT_TRUE(pending.at(1).isCallback());
        EXPECT_EQ(pending.intAt(2), c.pack - 4);
        EXPECT_EQ(pending.intAt(3), c.price);
        EXPECT_EQ(user().getGold(), 1999);
        EXPECT_EQ(user().getMineral(), 39);
        EXPECT_EQ(user().getBuffPro()[0].value_or(0), 0);
        EXPECT_EQ(user().getLLCount(), 0);
        EXPECT_TRUE(dlg->buyButtons[c.buyId - 1]->isVisible());

        // The pack's credit arrives, then the pending purchase is paid.
        if (c.pack == 5) user().setGold(1999 + 95000);
        else user().setMineral(39 + 100);
        // The credit has to be in the profile before this call, since the price is taken from it.
        // For buy 1: 1999 + 95000 = 96999, less 2000 leaves 94999; for buy 6: 39 + 100 - 40 = 99.
        ASSERT_TRUE(pvx::pay().completePendingPurchase(pending));
        if (c.buyId == 1) {
            EXPECT_EQ(user().getGold(), 1999 + 95000 - 2000);
            EXPECT_EQ(user().getBuffPro()[0].value_or(0), 1);
            EXPECT_EQ(user().getBugBuff1Count(), 1);
            EXPECT_FALSE(dlg->buyButtons[0]->isVisible());
        } else {
            EXPECT_EQ(user().getMineral(), 39 + 100 - 40);
            EXPECT_EQ(user().getLLCount(), 1);
            EXPECT_EQ(user().getBugLLCount(), 1);
        }
    }
}

// Whether a buff button shows is read from the profile at each show, so hiding and reopening the
// screen does not bring it back while the buff is set.
TEST_F(DlgReadyFightTest, BoughtBuffStaysHiddenUntilTheBattleClearsIt) {
    user().setGold(10000);
    auto* dlg = open();
    release(dlg->buyButtons[1]);
    // Hidden, so a second tap on its place buys nothing.
    release(dlg->buyButtons[1]);
    // One price of 2000 is gone, not two.
    EXPECT_EQ(user().getGold(), 8000);
    EXPECT_EQ(user().getBugBuff2Count(), 1);
    dlg->onhides();
    open();
    EXPECT_FALSE(dlg->buyButtons[1]->isVisible());
    EXPECT_TRUE(dlg->buyButtons[0]->isVisible());
    // Zeroes the buffs in the profile; the button returns with the next show.
    user().setBuffPro({0, 0, 0, 0});
    dlg->onhides();
    open();
    EXPECT_TRUE(dlg->buyButtons[1]->isVisible());
}

// Calls the handler directly, because the touch helper cannot send a lone MOVED or CANCELED. A
// null sender is reported on the console and buys nothing.
TEST_F(DlgReadyFightTest, OnlyTheEndOfATouchBuys) {
    user().setGold(10000);
    auto* dlg = open();
    for (auto phase : {eng::ui::TouchEventType::BEGAN, eng::ui::TouchEventType::MOVED,
                       eng::ui::TouchEventType::CANCELED})
        dlg->onBuys(dlg->buyButtons[0], phase);
    EXPECT_EQ(user().getGold(), 10000);
    dlg->onBuys(nullptr, eng::ui::TouchEventType::ENDED);
    EXPECT_TRUE(printed("readyfight: not a buy button"));
    EXPECT_EQ(user().getGold(), 10000);
}

// Pack offers: none before the screen's tutorial, pack 4 until it is bought,
// then pack 9 from "readyFightCount" on, three days apart.
TEST_F(DlgReadyFightTest, PackOffersByTheDayRules) {
    struct Show {
        bool tutorialDone;
        int giftLock4;
        int day;
        int countBefore;
        int offered;  // 0 none
        int countAfter;
    };
    // The stored count is the first day on which pack 9 may be offered again. Each offer sets it
    // to the day plus 3: day 5 stores 8, day 7 is too early, day 8 offers again and stores 11.
    // Pack 4 ignores the count, so 99 does not hold it back, but it overwrites it with 8. Before
    // the tutorial is done, nothing is offered and the count stays.
    const Show shows[] = {
        {false, 0, 5, 0, 0, 0},  {false, 1, 5, 0, 0, 0},  {true, 0, 5, 0, 4, 8},  {true, 0, 5, 99, 4, 8},
        {true, 1, 5, 0, 9, 8},   {true, 1, 5, 5, 9, 8},   {true, 1, 7, 8, 0, 8},  {true, 1, 8, 8, 9, 11},
    };
    for (const auto& s : shows) {
        SCOPED_TRACE(testing::Message() << "day " << s.day << " count " << s.countBefore);
        user().setDays(s.day);
        // Slot 4 of the chart is the one that says whether pack 4 has been bought.
        user().setGiftLock({1, 0, 0, s.giftLock4, 0, 0, 0, 0, 0});
        store().setInt(DlgReadyFight::kCountKey, s.countBefore);
        giftShows = 0;
        giftData = {};
        // The key is true while the tutorial is still to run, hence the negation. It has to be
        // stored before open(), which decides on the offer.
        store().setBool(DlgReadyFight::kFirstKey, !s.tutorialDone);
        open();
        EXPECT_EQ(giftShows, s.offered ? 1 : 0);
        if (s.offered) expectPack(s.offered);
        EXPECT_EQ(store().getInt(DlgReadyFight::kCountKey, 0), s.countAfter);
        // Hidden again so that the next row is a new show.
        ready()->onhides();
    }
}

// The same screen object serves both modes; hiding and reopening it with the other mode swaps the
// two buttons.
TEST_F(DlgReadyFightTest, ModesShowStartOrThePackNineButton) {
    auto* dlg = open(0);
    EXPECT_TRUE(dlg->btnStart->button->isVisible());
    EXPECT_FALSE(dlg->buygift->button->isVisible());
    dlg->onhides();
    open(1);
    EXPECT_FALSE(dlg->btnStart->button->isVisible());
    EXPECT_TRUE(dlg->buygift->button->isVisible());
    giftShows = 0;
    release(dlg->buygift->button);
    EXPECT_EQ(giftShows, 1);
    expectPack(9);
}

// Tag 7189 leads to the gold pack and 7192 to the gem pack. A plain top-up has no purchase
// pending, unlike a shortfall.
TEST_F(DlgReadyFightTest, PackButtonsOpenTheirPackOnce) {
    auto* dlg = open();
    for (const auto& [tag, pack] : {std::pair{7189, 5}, std::pair{7192, 6}}) {
        giftShows = 0;
        guide_->events.clear();
        release(tagged(tag));
        EXPECT_EQ(giftShows, 1) << tag;
        expectPack(pack);
        EXPECT_EQ(count("ow_gift"), 1);
        // Closes the pack before the second button is pressed, so that each pass opens it anew.
        GameUIManager::hide_window("gift");
    }
    EXPECT_TRUE(dlg->isShowing);
}

// Start hides this screen, opens the battle with the profile's day and records one open event and
// one hide event.
TEST_F(DlgReadyFightTest, StartSwitchesToTheBattle) {
    user().setDays(3);
    auto* dlg = open(0);
    release(dlg->btnStart->button);
    ASSERT_TRUE(fight());
    EXPECT_TRUE(fight()->isShowing);
    EXPECT_FALSE(dlg->isShowing);
    EXPECT_FALSE(GameUIManager::get_win_status("readyfight"));
    EXPECT_EQ(driver().days, 3);
    EXPECT_EQ(count("ow_Fight"), 1);
    EXPECT_EQ(count("hw_readyfight"), 1);
}

// The menu comes up once and its open event is recorded, but this way out leaves no hw_readyfight,
// where Start leaves one.
TEST_F(DlgReadyFightTest, CloseGoesBackToTheMenuWithoutAHideEvent) {
    auto* dlg = open();
    release(dlg->btnhide->button);
    EXPECT_FALSE(dlg->isShowing);
    EXPECT_EQ(menuShows, 1);
    EXPECT_EQ(count("ow_Menu"), 1);
    EXPECT_EQ(count("hw_readyfight"), 0);
}

// The loop has three parts of 0.8 s: the sweep, the star growing to 1.2 and the star shrinking to
// 0.
TEST_F(DlgReadyFightTest, ShineLoopRunsEveryTwoPointFourSeconds) {
    auto* dlg = open();
    EXPECT_FLOAT_EQ(dlg->bg_star->getScale(), 0);
    EXPECT_EQ(dlg->bg_star2->getPosition(), eng::Vec2(-41, 92));
    int frames = 0;
    // Takes times counted from the show and steps only the frames still missing, so rounding in
    // framesFor does not add up from call to call.
    auto stepTo = [&frames](double seconds) {
        step(framesFor(seconds) - frames);
        frames = framesFor(seconds);
    };
    stepTo(0.4);
    EXPECT_NEAR(dlg->bg_star2->getPositionX(), -41 + 175, 4);
    // At 0.8 s the sweep jumps back and the star swells to 1.2, then shrinks to 0.
    stepTo(0.85);
    EXPECT_NEAR(dlg->bg_star2->getPositionX(), -41, 1);
    stepTo(1.6);
    EXPECT_NEAR(dlg->bg_star->getScale(), 1.2f, 0.05f);
    stepTo(2.4);
    EXPECT_NEAR(dlg->bg_star->getScale(), 0, 0.05f);
    // The next sweep starts at 2.4 s.
    stepTo(2.8);
    EXPECT_NEAR(dlg->bg_star2->getPositionX(), -41 + 175, 8);
    // A hide ends the loop; the next show starts it from the beginning.
    dlg->onhides();
    // Both the position and the loop start over with the show, although the hide came in the
    // middle of the second sweep.
    open();
    EXPECT_EQ(dlg->bg_star2->getPosition(), eng::Vec2(-41, 92));
}

}  // namespace
