// The shop: what each pack card credits, the balances it reads at each
// refresh, the hero pack's button until pack 8 is granted anywhere, and the
// way back to the menu.
#include "ui/dlg/DlgShop.h"

#include <gtest/gtest.h>

#include "config/ContentTables.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "ui/dlg/DlgGift.h"

namespace {

using Record = RecordingTelemetry::Record;

class DlgShopTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        loadContentTables();
        GameUIManager::registerWindow("Menu", [] { return Dlgbase::create(); });
    }

    static UserManager& user() { return UserManager::getInstance(); }
    static DlgShop* shop() { return GameUIManager::find<DlgShop>("Shop"); }
    static DlgShop* open() {
        GameUIManager::show_window("Shop");
        return shop();
    }
    static std::string text(const std::string& name) {
        auto* t = dynamic_cast<eng::ui::Text*>(shop()->widget(name));
        return t ? t->getString() : "<missing " + name + ">";
    }
    static eng::ui::Widget* buyOn(const std::string& card) {
        auto* c = shop()->widget(card);
        return c ? eng::ui::LayoutReader::seekWidgetByName(c, "buy") : nullptr;
    }
    void tap(eng::ui::Widget* w) {
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    static bool giftButtonShown() { return shop()->gift && shop()->gift->button->isVisible(); }
};

TEST_F(DlgShopTest, LayoutHasEveryWidgetTheShopUses) {
    const std::vector<std::string> cards{"jbk_1", "jbk_2", "jbk_3", "bsk_1", "bsk_2", "bsk_3"};
    std::vector<std::string> names{"btn_back", "text_jinbi", "text_baoshi", "gift"};
    names.insert(names.end(), cards.begin(), cards.end());
    expectWidgets(DlgShop::kLayout, names);
    auto* dlg = open();
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(dlg->uid.has_value());
    EXPECT_TRUE(dlg->btn_back && dlg->gift && dlg->text_jinbi && dlg->text_baoshi);
    for (size_t i = 0; i < cards.size(); ++i) {
        ASSERT_TRUE(buyOn(cards[i])) << cards[i];
        ASSERT_TRUE(dlg->buys[i]) << cards[i];
        EXPECT_EQ(dlg->buys[i]->button, buyOn(cards[i])) << cards[i];
    }
    ASSERT_TRUE(dlg->giftShine);
    EXPECT_EQ(dlg->giftShine->getAnimation()->getCurrentMovementID(), "8");
    EXPECT_FLOAT_EQ(dlg->giftShine->getScale(), 1.5f);
    for (const auto& line : *lines_) EXPECT_EQ(line.find("layout"), std::string::npos) << line;
}

// Each card's buy button credits its pack at once, through the economy's
// player event, and the balances on screen follow.
TEST_F(DlgShopTest, EachBuyButtonCreditsItsPack) {
    struct Case {
        const char* card;
        int coins;
        int gems;
    };
    const Case cases[] = {{"jbk_1", 50000, 0}, {"jbk_2", 120000, 0}, {"jbk_3", 180000, 0},
                          {"bsk_1", 0, 200},   {"bsk_2", 0, 480},    {"bsk_3", 0, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        user().setGold(1500);
        user().setMineral(7);
        open();
        telemetry_->records.clear();

        tap(buyOn(c.card));

        EXPECT_EQ(user().getGold(), 1500 + c.coins);
        EXPECT_EQ(user().getMineral(), 7 + c.gems);
        EXPECT_EQ(text("text_jinbi"), std::to_string(1500 + c.coins));
        EXPECT_EQ(text("text_baoshi"), std::to_string(7 + c.gems));
        const Record credited = c.coins ? Record{Record::Player, 2, 1500 + c.coins} : Record{Record::Player, 5, 7 + c.gems};
        EXPECT_EQ(telemetry_->records, std::vector<Record>{credited});
    }
    // Buying again adds again.
    tap(buyOn("bsk_3"));
    EXPECT_EQ(user().getMineral(), 7 + 720 + 720);
}

TEST_F(DlgShopTest, EveryShowAndRefreshReadsTheProfileAgain) {
    user().setGold(321);
    user().setMineral(12);
    open();
    EXPECT_EQ(text("text_jinbi"), "321");
    EXPECT_EQ(text("text_baoshi"), "12");
    // Spent elsewhere while the shop was away.
    GameUIManager::hide_window("Shop");
    user().setGold(20);
    open();
    EXPECT_EQ(text("text_jinbi"), "20");
    user().setMineral(0);
    shop()->updateUI();
    EXPECT_EQ(text("text_baoshi"), "0");
}

// The hero pack: its button opens pack 8; once pack 8 is granted, here or on
// another screen, the gift screen's refresh takes the button away for good.
TEST_F(DlgShopTest, TheHeroPackButtonGoesOncePackEightIsGranted) {
    open();
    EXPECT_TRUE(giftButtonShown()) << "a fresh profile has not had pack 8";
    tap(shop()->gift->button);
    auto* gift = GameUIManager::find<DlgGift>("gift");
    ASSERT_TRUE(gift && gift->isBeShowing());
    EXPECT_EQ(gift->data.size(), 1u);
    EXPECT_EQ(gift->data.intAt(1), 8);
    // Declined: the button stays.
    gift->onClose();
    EXPECT_TRUE(giftButtonShown());

    // Granted from another screen while the shop is away.
    GameUIManager::hide_window("Shop");
    user().setGiftLock({0, 0, 0, 0, 0, 0, 0, 0, 0});
    GameUIManager::setshow_window("gift", ScreenData{8});
    gift->onbtnOK();
    EXPECT_EQ(user().getGiftLock()[7], 1);
    EXPECT_FALSE(giftButtonShown());
    open();
    EXPECT_FALSE(giftButtonShown());
}

TEST_F(DlgShopTest, TheBackButtonReturnsToTheMenu) {
    open();
    guide_->events.clear();
    tap(shop()->btn_back->button);
    EXPECT_FALSE(shop()->isBeShowing());
    EXPECT_FALSE(GameUIManager::get_win_status("Shop"));
    EXPECT_TRUE(GameUIManager::get_win_status("Menu"));
    EXPECT_EQ(guide_->events, (std::vector<std::string>{"ow_Menu", "hw_Shop"}));
}

} // namespace
