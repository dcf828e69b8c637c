#include "manager/gamePay.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FakeNativeHelper.h"
#include "engine/KeyValueStore.h"
#include "engine/MainQueue.h"
#include "manager/Telemetry.h"
#include "manager/UserManager.h"
#include "sdk/SdkMgr.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/Dlgbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Record = RecordingTelemetry::Record;

class GamePayTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        events_ = Telemetry::record();
        GameUIManager::resetForTest();
        // A bare screen stands in for the gift screen: it keeps the data it is shown with.
        GameUIManager::registerWindow("gift", [] { return Dlgbase::create(); });
        lines_.clear();
        previousSink_ = eng::Console::setSink([this](const std::string& line) { lines_.push_back(line); });
        eng::MainQueue::clear();
        SdkMgr::getInstance().reset();
    }
    void TearDown() override {
        eng::Console::setSink(previousSink_);
        eng::NativeHelper::setCurrent(nullptr);
        eng::MainQueue::clear();
        SdkMgr::getInstance().reset();
        GameUIManager::resetForTest();
        Telemetry::setSink(nullptr);
        eng::KeyValueStore::setShared(nullptr);
    }

    static gamePay& pay() { return pvx::pay(); }
    static UserManager& user() { return UserManager::getInstance(); }
    // The data the gift screen was last shown with; absent when never shown.
    static ScreenData giftData() {
        Dlgbase* gift = GameUIManager::find_window("gift");
        return gift ? gift->data : ScreenData();
    }
    bool printed(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

    std::shared_ptr<RecordingTelemetry> events_;
    std::vector<std::string> lines_;
    eng::Console::Sink previousSink_;
};

} // namespace

TEST_F(GamePayTest, TheEconomyIsOneObjectReachedThroughPvx) {
    EXPECT_EQ(&pvx::pay(), &gamePay::getIntense());
}

TEST_F(GamePayTest, SpendingByCostType) {
    struct Case {
        const char* what;
        int costType;
        int coins, gems, price;
        bool paid;
        int coinsAfter, gemsAfter;
        int packShown; // 0: the gift screen stays closed
    };
    const Case cases[] = {
        {"coins spent to the last", 1, 100, 0, 100, true, 0, 0, 0},
        {"one coin short", 1, 99, 0, 100, false, 99, 0, 5},
        {"gems spent", 2, 0, 30, 10, true, 0, 20, 0},
        {"gems short", 2, 50, 5, 10, false, 50, 5, 6},
        {"free", 0, 0, 0, 1000000, true, 0, 0, 0},
        {"a pack grant is no spending", 3, 500, 500, 1, false, 500, 500, 0},
        {"unknown cost type", 7, 500, 500, 1, false, 500, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameUIManager::destroy_window("gift");
        user().setGold(c.coins);
        user().setMineral(c.gems);
        events_->records.clear();
        lines_.clear();
        bool granted = false;

        EXPECT_EQ(pay().payGameGold(c.costType, c.price, [&] { granted = true; }), c.paid);

        EXPECT_FALSE(granted) << "the caller grants, never the economy";
        EXPECT_EQ(user().getGold(), c.coinsAfter);
        EXPECT_EQ(user().getMineral(), c.gemsAfter);
        EXPECT_EQ(giftData().intAt(1), c.packShown);
        EXPECT_EQ(printed("支付异常"), c.costType == 3);
        if (c.paid && c.costType != 0)
            EXPECT_EQ(events_->records.size(), 1u);
        else
            EXPECT_TRUE(events_->records.empty());

        // The same without the top-up pack.
        GameUIManager::destroy_window("gift");
        user().setGold(c.coins);
        user().setMineral(c.gems);
        EXPECT_EQ(pay().payGameGolds(c.costType, c.price), c.paid);
        EXPECT_EQ(user().getGold(), c.coinsAfter);
        EXPECT_EQ(user().getMineral(), c.gemsAfter);
        EXPECT_FALSE(GameUIManager::find_window("gift"));
    }
}

TEST_F(GamePayTest, AShortfallCarriesThePurchaseToTheTopUpPack) {
    user().setGold(99);
    int grants = 0;
    ASSERT_FALSE(pay().payGameGold(1, 100, [&] { ++grants; }));

    ScreenData gift = giftData();
    ASSERT_EQ(gift.size(), 2u);
    EXPECT_EQ(gift.intAt(1), 5);
    const ScreenData& pending = gift.at(2);
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_TRUE(pending.at(1).isCallback());
    EXPECT_EQ(pending.intAt(2), 1);
    EXPECT_EQ(pending.intAt(3), 100);
    EXPECT_EQ(grants, 0);

    // The pack's coins arrive, then the gift screen completes the purchase.
    pay().addGameGold(1, 2000);
    EXPECT_TRUE(pay().completePendingPurchase(pending));
    EXPECT_EQ(user().getGold(), 1999);
    EXPECT_EQ(grants, 1);
}

TEST_F(GamePayTest, APendingPurchaseIsOnlyPaidWhenAffordableAndGrantable) {
    struct Case {
        const char* what;
        bool withGrant;
        int packCoins;
    };
    const Case cases[] = {
        {"the pack is still not enough", true, 0},
        {"no grant to give", false, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().setGold(99);
        int grants = 0;
        gamePay::Grant grant;
        if (c.withGrant) grant = [&] { ++grants; };
        ASSERT_FALSE(pay().payGameGold(1, 100, grant));
        ScreenData pending = giftData().at(2);
        ASSERT_EQ(pending.intAt(3), 100);

        pay().addGameGold(1, c.packCoins);
        int coins = user().getGold();
        EXPECT_FALSE(pay().completePendingPurchase(pending));
        EXPECT_EQ(user().getGold(), coins);
        EXPECT_EQ(grants, 0);
    }
}

TEST_F(GamePayTest, BrokenPendingPurchasesGrantNothing) {
    user().setGold(5000);
    int grants = 0;
    ScreenData::Callback grant = [&] { ++grants; };
    const ScreenData cases[] = {
        ScreenData(),
        ScreenData(7),
        ScreenData{grant},
        ScreenData{grant, 0, 100},
        ScreenData{grant, 3, 100},
        ScreenData{grant, "1", 100},
        ScreenData{grant, 1, "lots"},
    };
    for (const auto& pending : cases) EXPECT_FALSE(pay().completePendingPurchase(pending));
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(user().getGold(), 5000);
}

TEST_F(GamePayTest, CreditsGoToCoinsOrGemsOnly) {
    struct Case {
        int kind;
        int coinsAfter, gemsAfter;
        std::vector<Record> events;
    };
    const Case cases[] = {
        {1, 150, 10, {{Record::Player, 2, 150}}},
        {2, 100, 60, {{Record::Player, 5, 60}}},
        {3, 100, 10, {}},
        {0, 100, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        user().setGold(100);
        user().setMineral(10);
        events_->records.clear();
        pay().addGameGold(c.kind, 50);
        EXPECT_EQ(user().getGold(), c.coinsAfter);
        EXPECT_EQ(user().getMineral(), c.gemsAfter);
        EXPECT_EQ(events_->records, c.events);
    }
}

TEST_F(GamePayTest, HugePricesNeitherOverflowNorPay) {
    user().setGold(-2147483000);
    EXPECT_FALSE(pay().payGameGolds(1, 2147483000));
    user().setGold(2147483000);
    EXPECT_FALSE(pay().payGameGolds(1, -2147483000)) << "the balance would leave the int range";
    EXPECT_EQ(user().getGold(), 2147483000);
}

TEST_F(GamePayTest, LockHerosSetsTheFlagsAndStoresOnce) {
    user().setHerolock({0, 0, 1});
    events_->records.clear();
    pay().lockHeros(std::vector<int>{2, 9, 0, 12});
    EXPECT_EQ(eng::KeyValueStore::shared().getString("herolock"), "0,1,1,0,0,0,0,0,1");
    EXPECT_EQ(events_->records, (std::vector<Record>{{Record::Player, 30, 3}}));
    pay().lockHeros(4);
    EXPECT_EQ(user().getHerolock(), (UserManager::Chart{0, 1, 1, 1, 0, 0, 0, 0, 1}));
}

TEST_F(GamePayTest, NativeQueries) {
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    user().setBgSongState(false);
    user().setMoreGame(true);

    pay().preExitGame();
    ASSERT_EQ(fake.callCount(), 1u);
    EXPECT_EQ(fake.calls()[0].kind, "Pay");
    EXPECT_EQ(fake.calls()[0].text, "exit");
    fake.replyTo(0, {"bye"});
    eng::MainQueue::drain();

    pay().setMusic();
    ASSERT_EQ(fake.callCount(), 2u);
    EXPECT_EQ(fake.calls()[1].text, "music");
    fake.replyTo(1, {"1", "0"});
    eng::MainQueue::drain();
    EXPECT_TRUE(user().getBgSongState());
    EXPECT_FALSE(user().isShowMoreGame());
    ASSERT_EQ(fake.callCount(), 3u);
    EXPECT_EQ(fake.calls()[2].kind, "Stat");
    EXPECT_EQ(fake.calls()[2].text, "activate");

    // A reply of anything but "1" or "2" leaves the music switch alone.
    pay().setMusic();
    fake.replyTo(3, {"x", "1"});
    eng::MainQueue::drain();
    EXPECT_TRUE(user().getBgSongState());
    EXPECT_TRUE(user().isShowMoreGame());

    pay().more();
    EXPECT_EQ(fake.calls().back().text, "more");
}

TEST_F(GamePayTest, WithoutTheNativeHelperNothingIsSentAndExitStillEndsTheLoop) {
    pay().preExitGame();
    pay().setMusic();
    pay().more();
    EXPECT_FALSE(SdkMgr::getInstance().isPending());

    eng::Director::getInstance().resetForTest();
    pay().exitGame();
    EXPECT_TRUE(eng::Director::getInstance().isEnding());
    eng::Director::getInstance().resetForTest();
}
