// Declining a pack from the battle: the revive pack ends the battle with a
// defeat, the big-move pack lets the battle go on.
#include "battle/BattleFixture.h"
#include "ui/dlg/DlgGift.h"

namespace {

class DlgGiftTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameUIManager::registerWindow("gift", [] { return DlgGift::create(); });
    }
    static DlgGift* gift() { return GameUIManager::find<DlgGift>("gift"); }
};

TEST_F(DlgGiftTest, ClosingTheRevivePackEndsTheBattleWithADefeatOnTheFallenLine) {
    user().setFrontCurHP(1);
    startBattle(2);
    for (int frames = 0; !(gift() && gift()->isBeShowing()) && frames < 48 * 90; ++frames) step();
    ASSERT_TRUE(gift() && gift()->isBeShowing());
    ASSERT_EQ(gift()->data.intAt(1), 7);
    const int kills = driver().zombie_cur_kill_count;

    gift()->onClose();

    EXPECT_FALSE(gift()->isBeShowing());
    ASSERT_EQ(settleShows, 1);
    EXPECT_EQ(settleData.intAt(1), 2);
    EXPECT_EQ(settleData.intAt(2), kills);
    EXPECT_EQ(settleData.intAt(3), driver().zombie_max_count);
    EXPECT_EQ(settleData.intAt(6), 1);
    EXPECT_FALSE(fight()->isTickScheduled());
}

TEST_F(DlgGiftTest, ClosingTheBigMovePackOfferedInBattleResumesIt) {
    startBattle(2);
    driver().onPause();
    ASSERT_TRUE(fight()->game_pause);
    GameUIManager::setshow_window("gift", ScreenData{9, 1});

    gift()->onClose();

    EXPECT_FALSE(fight()->game_pause);
    EXPECT_EQ(settleShows, 0);
}

TEST_F(DlgGiftTest, ClosingTheBigMovePackOfferedInTheLobbyResumesNothing) {
    startBattle(2);
    driver().onPause();
    GameUIManager::setshow_window("gift", ScreenData{9});

    gift()->onClose();

    EXPECT_TRUE(fight()->game_pause);
}

} // namespace
