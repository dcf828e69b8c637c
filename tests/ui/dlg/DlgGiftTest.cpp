// The gift popup: what each pack grants, the revive and the big-move pack in
// battle, the top-up that completes a short payment, a broken pack, and
// declining a pack from the battle.
#include "battle/BattleFixture.h"
#include "config/ContentReader.h"
#include "config/PopupConfig.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/gamePay.h"
#include "support/LayoutChecker.h"
#include "ui/dlg/DlgGift.h"

#include <nlohmann/json.hpp>

namespace {

// Opens the gift popup for a pack, confirms or closes it by calling onbtnOK or onClose directly,
// and compares the user's stock, the pack flags and the battle before and after. The pack number
// is the first entry of the screen data, read with intAt(1), and a second entry of 1 marks an
// offer made during a battle. Tests that need a fight start one, then either pause it by hand or
// let a front line with one hit point fall until pack 7 is offered. The fixture's settleShows and
// settleData tell whether the battle was decided and how.
class DlgGiftTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameUIManager::registerWindow("gift", [] { return DlgGift::create(); });
    }
    static DlgGift* gift() { return GameUIManager::find<DlgGift>("gift"); }

    // The defaulted comparison covers all four amounts, so a pack that adds something it should
    // not fails as surely as one that adds too little.
    struct Stock {
        int gold, gems, ll, hz;
        bool operator==(const Stock&) const = default;
    };
    Stock stock() const { return {user().getGold(), user().getMineral(), user().getLLCount(), user().getHZCount()}; }
    // Packs count from 1 and the list from 0, so pack 4 reads index 3. An entry without a value
    // counts as 0, while a list that is too short makes at() throw.
    int giftLock(int pack) const { return user().getGiftLock().at(static_cast<size_t>(pack - 1)).value_or(0); }
    std::string counter(const std::string& name) const {
        auto* t = dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::seekWidgetByName(fight()->widget(name), "count"));
        return t ? t->getString() : "";
    }
};

TEST_F(DlgGiftTest, LayoutAndShow) {
    expectWidgets(DlgGift::kLayout, {"Button_6", "Button_8", "Label_7_0", "Label_7_1", "Label_7_2", "bg_star",
                                     "bg_star2", "Panel_96"});
    GameUIManager::setshow_window("gift", ScreenData{4});
    ASSERT_TRUE(gift()->btnOK && gift()->btnhides && gift()->pan && gift()->packAnimation && gift()->pointer);
    EXPECT_EQ(gift()->uid, 13);
    EXPECT_EQ(gift()->packAnimation->getAnimation()->getCurrentMovementID(), "4");
    EXPECT_TRUE(gift()->pointer->isVisible());
    // The panel springs open in half a second.
    EXPECT_FLOAT_EQ(gift()->pan->getScale(), 0);
    step(30);
    EXPECT_NEAR(gift()->pan->getScale(), 1, 1e-3);
    // Packs 5 and 6 record no telemetry.
    GameUIManager::hide_window("gift");
    GameUIManager::setshow_window("gift", ScreenData{5});
    // Pack 4 set the id to 13 a moment ago, so this also shows that the earlier id does not
    // linger.
    EXPECT_FALSE(gift()->uid.has_value());
}

TEST_F(DlgGiftTest, ConfirmingGrantsEachPackItsContentsAndFlagsIt) {
    struct Case {
        int pack;
        Stock added;
        UserManager::Chart herolock;  // expected flags after the grant
        bool capsWeapons;
    };
    const UserManager::Chart none{0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Each row gives the pack, what it adds as gold, gems, ll and hz, the hero flags expected
    // afterwards, and whether weapon ratings are raised. Pack 9, for example, adds 5000 gold and 2
    // each of ll and hz. Pack 7 is left to the battle test below.
    const Case cases[] = {
        {2, {0, 0, 0, 0}, none, true},
        {3, {5000, 0, 0, 1}, none, false},
        {4, {10000, 0, 2, 2}, none, false},
        {5, {95000, 0, 0, 0}, none, false},
        {6, {0, 390, 0, 0}, none, false},
        {8, {10000, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0, 0}, false},
        {9, {5000, 0, 2, 2}, none, false},
    };
    for (const Case& c : cases) {
        // Hero flags and ratings go back to their start for each pack, or the grants of pack 2 and
        // pack 8 would show up in later rounds.
        user().setHerolock(none);
        user().setMachineGunRating(1, 1, 1);
        user().setRocketRating(1, 1, 1);
        user().setConnonRating(1, 1, 1);
        user().setDays(6);
        // Gold and the counts are not reset and pile up from round to round, so the grant is
        // measured as a difference from this snapshot.
        const Stock before = stock();
        GameUIManager::setshow_window("gift", ScreenData{c.pack});
        ASSERT_TRUE(gift()->isBeShowing()) << c.pack;

        gift()->onbtnOK();

        const Stock after = stock();
        EXPECT_EQ((Stock{after.gold - before.gold, after.gems - before.gems, after.ll - before.ll,
                         after.hz - before.hz}),
                  c.added)
            << "pack " << c.pack;
        EXPECT_EQ(user().getHerolock(), c.herolock) << "pack " << c.pack;
        const UserManager::Rating capped = c.capsWeapons ? UserManager::Rating{10, 10, 5} : UserManager::Rating{1, 1, 1};
        EXPECT_EQ(user().getMachineGunRating(), capped) << "pack " << c.pack;
        EXPECT_EQ(giftLock(c.pack), 1) << "pack " << c.pack;
        EXPECT_FALSE(gift()->isBeShowing()) << "pack " << c.pack;
    }
    EXPECT_EQ(user().getRocketRating(), (UserManager::Rating{1, 1, 1}));
    // The deluxe pack also puts off the preparation screen's next offer.
    EXPECT_EQ(eng::KeyValueStore::shared().getInt("readyFightCount", 0), 6 + 3);
}

// A stored list cut short still takes the pack's flag: it is filled up to
// the nine packs, and the positions it had keep their values.
TEST_F(DlgGiftTest, AShortStoredGiftLockIsFilledUpAndFlagged) {
    // Pack 2 already has its flag in the stored list, pack 3 is the first position past its end,
    // and pack 8 leaves a gap from 3 to 7 that must be filled with zeros.
    for (int pack : {2, 3, 4, 8}) {
        // Written again for every pack, since the grant before has already filled the list up to
        // nine.
        eng::KeyValueStore::shared().setString("GiftLock", "0,1");
        GameUIManager::setshow_window("gift", ScreenData{pack});
        gift()->onbtnOK();
        const auto locks = user().getGiftLock();
        // The size is asserted first because giftLock reads with at(), which throws past the end.
        ASSERT_EQ(locks.size(), 9u) << "pack " << pack;
        EXPECT_EQ(giftLock(pack), 1) << "pack " << pack;
        EXPECT_EQ(locks[0], 0) << "pack " << pack;
        EXPECT_EQ(locks[1], 1) << "pack " << pack << ": the stored flag of pack 2 stays";
        for (int other = 3; other <= 9; ++other) {
            if (other != pack) {
                EXPECT_EQ(giftLock(other), 0) << "pack " << pack << ", position " << other;
            }
        }
    }
}

TEST_F(DlgGiftTest, ConfirmingTheRevivePackBringsTheLineBackAndTheBattleOn) {
    // With a single hit point left the front line falls early, and that is what brings up the
    // revive pack.
    user().setFrontCurHP(1);
    startBattle(2);
    // gift() is null until the popup has been created, hence the double check. The limit of 4320
    // frames ends the loop if the pack is never offered, and the assertion after it then fails.
    for (int frames = 0; !(gift() && gift()->isBeShowing()) && frames < 48 * 90; ++frames) step();
    ASSERT_TRUE(gift() && gift()->isBeShowing());
    ASSERT_EQ(gift()->data.intAt(1), 7);
    ASSERT_TRUE(fight()->game_pause);
    const int ll = user().getLLCount();

    gift()->onbtnOK();

    EXPECT_EQ(user().getLLCount(), ll + 1);
    EXPECT_EQ(giftLock(7), 1);
    // The hit points live in two places, the running battle and the stored user data, and the
    // revive has to restore both.
    EXPECT_EQ(driver().curHP, 200);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_FALSE(fight()->game_pause);
    // A running tick and no settlement show that the battle goes on instead of being decided as
    // lost.
    EXPECT_TRUE(fight()->isTickScheduled());
    EXPECT_EQ(settleShows, 0);
    EXPECT_FALSE(gift()->isBeShowing());
}

TEST_F(DlgGiftTest, ConfirmingTheBigMovePackInBattleRefreshesTheCountersAndGoesOn) {
    // Starting from zero makes the counters read exactly what pack 9 grants, 2 of each.
    user().setHZCount(0);
    user().setLLCount(0);
    startBattle(3);
    // The line is damaged on purpose, so that the refill to 200 can be seen at the end.
    driver().curHP = 120;
    driver().onPause();
    GameUIManager::setshow_window("gift", ScreenData{9, 1});

    gift()->onbtnOK();

    EXPECT_EQ(counter("hongjiang"), "2");
    EXPECT_EQ(counter("luolei"), "2");
    EXPECT_FALSE(fight()->game_pause);
    // Every grant refills the line, this one too.
    EXPECT_EQ(driver().curHP, 200);
}

TEST_F(DlgGiftTest, TheCoinPackOfAShortPaymentCompletesIt) {
    struct Case {
        bool confirm;
        int gold;
        int grants;
    };
    // Confirming gives 1000 + 95000 - 3000 = 93000 gold and one callback. Closing leaves the 1000
    // untouched and runs no callback.
    for (const Case c : {Case{true, 1000 + 95000 - 3000, 1}, Case{false, 1000, 0}}) {
        user().setGold(1000);
        int grants = 0;
        // 1000 gold cannot cover 3000, so the call returns false and opens pack 5. The callback is
        // kept until the popup is answered.
        EXPECT_FALSE(pvx::pay().payGameGold(1, 3000, [&grants] { ++grants; }));
        ASSERT_TRUE(gift()->isBeShowing());
        ASSERT_EQ(gift()->data.intAt(1), 5);

        if (c.confirm) {
            gift()->onbtnOK();
        } else {
            gift()->onClose();
        }

        EXPECT_EQ(user().getGold(), c.gold) << (c.confirm ? "confirmed" : "closed");
        EXPECT_EQ(grants, c.grants) << (c.confirm ? "confirmed" : "closed");
        EXPECT_FALSE(gift()->isBeShowing());
    }
}

TEST_F(DlgGiftTest, AnUnknownItemKindStopsTheGrantThere) {
    // A pack of coins, a kind the game does not know, then gems.
    const auto record = nlohmann::json::parse(
        R"({"id": 10, "costtype": 3, "dollar": 0, "gold": 0, "type": 2, "name": "", "popupinfo": "", "png": "",
            "item": [[2, 6, 3], [100, 1, 5]]})");
    // The item lists are read in columns: kind 2 with 100, kind 6 with 1, kind 3 with 5. The
    // unknown kind 6 therefore sits between the coins and the gems.
    popupConfig(PopupConfig::read(ContentReader("test", "data_popupConfigs", record, 1)));
    const Stock before = stock();
    const auto locks = user().getGiftLock();
    GameUIManager::setshow_window("gift", ScreenData{10});

    gift()->onbtnOK();

    EXPECT_TRUE(printed("错误的道具类型"));
    EXPECT_EQ(user().getGold(), before.gold + 100) << "what came before the bad kind stays granted";
    // The gems come after the bad kind and are never reached.
    EXPECT_EQ(user().getMineral(), before.gems);
    EXPECT_EQ(user().getGiftLock(), locks);
    EXPECT_TRUE(gift()->isBeShowing());
    // The popup stays open with its confirm button dead to touches, so another tap cannot grant
    // the coins again.
    EXPECT_FALSE(gift()->btnOK->button->isTouchEnabled());
    // The close button still works.
    gift()->onClose();
    EXPECT_FALSE(gift()->isBeShowing());
}

TEST_F(DlgGiftTest, ClosingTheRevivePackEndsTheBattleWithADefeatOnTheFallenLine) {
    user().setFrontCurHP(1);
    startBattle(2);
    for (int frames = 0; !(gift() && gift()->isBeShowing()) && frames < 48 * 90; ++frames) step();
    ASSERT_TRUE(gift() && gift()->isBeShowing());
    ASSERT_EQ(gift()->data.intAt(1), 7);
    // Read before closing, to compare with the count handed to the settlement.
    const int kills = driver().zombie_cur_kill_count;

    gift()->onClose();

    EXPECT_FALSE(gift()->isBeShowing());
    ASSERT_EQ(settleShows, 1);
    EXPECT_EQ(settleData.intAt(1), 2);
    EXPECT_EQ(settleData.intAt(2), kills);
    EXPECT_EQ(settleData.intAt(3), driver().zombie_max_count);
    // Entry 6 is still 1, the front line's type id, although the next test finds the user's own
    // type id at 2 after the same defeat.
    EXPECT_EQ(settleData.intAt(6), 1);
    EXPECT_FALSE(fight()->isTickScheduled());
}

TEST_F(DlgGiftTest, APackGrantedInTheLobbyAfterALostFrontLineBringsTheFrontLineBack) {
    user().setFrontCurHP(1);
    startBattle(2);
    for (int frames = 0; !(gift() && gift()->isBeShowing()) && frames < 48 * 90; ++frames) step();
    ASSERT_TRUE(gift() && gift()->isBeShowing());
    gift()->onClose();
    // The defeat has moved the type id from 1 to 2. This is the state the lobby grant has to undo.
    ASSERT_EQ(user().getTypeID(), 2);

    GameUIManager::setshow_window("gift", ScreenData{3});
    gift()->onbtnOK();

    EXPECT_EQ(user().getTypeID(), 1);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    // The count of 1 comes from the defeat itself, so the later grant must not add to it.
    EXPECT_EQ(settleShows, 1) << "the lost battle is not decided again";
}

TEST_F(DlgGiftTest, ClosingTheBigMovePackOfferedInBattleResumesIt) {
    startBattle(2);
    driver().onPause();
    ASSERT_TRUE(fight()->game_pause);
    // The second entry marks the offer as made in battle, and closing then lifts the pause set by
    // hand above.
    GameUIManager::setshow_window("gift", ScreenData{9, 1});

    gift()->onClose();

    EXPECT_FALSE(fight()->game_pause);
    EXPECT_EQ(settleShows, 0);
}

TEST_F(DlgGiftTest, ClosingTheBigMovePackOfferedInTheLobbyResumesNothing) {
    startBattle(2);
    driver().onPause();
    // The same pack without the second entry counts as a lobby offer, so closing it must leave the
    // pause alone.
    GameUIManager::setshow_window("gift", ScreenData{9});

    gift()->onClose();

    EXPECT_TRUE(fight()->game_pause);
}

} // namespace
