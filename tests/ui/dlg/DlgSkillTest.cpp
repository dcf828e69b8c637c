// The older big-move screen over a paused battle: the thunder strike's bolt,
// flashes and single hit, the air raid's crossing, sixteen rockets and single
// hit, the sword that plays nothing, and the survivor splash.
#include "ui/dlg/DlgSkill.h"

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "config/ItemConfig.h"
#include "config/SurvivorConfig.h"
#include "entity/StupidZombie.h"
#include "ui/dlg/DlgFight.h"

namespace {

// Runs the big moves against three zombies in a paused battle and measures the damage by what is
// missing from their blood. The screen's first value picks the move, and step() then plays it out
// frame by frame.
class DlgSkillTest : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameUIManager::registerWindow("skll", [] { return DlgSkill::create(); });
        // Zombies held still and hard to kill; the battle canvas keeps running.
        startBattle(3);
        int frames = 0;
        // The limit of 20 * 48 = 960 frames ends the loop even if three zombies never turn up.
        while (fight()->zombies.size() < 3 && frames < 20 * 48) {
            step();
            ++frames;
        }
        fight()->game_pause = true;
        // taken() subtracts from this same 1e6, so the two figures must stay equal.
        for (auto& [id, z] : fight()->zombies) z->_blood = 1e6;
    }
    static DlgSkill* skill() { return GameUIManager::find<DlgSkill>("skll"); }
    double taken() const {
        double t = 0;
        for (auto& [id, z] : fight()->zombies) t += 1e6 - z->_blood;
        return t;
    }
};

TEST_F(DlgSkillTest, ThunderStrikeFlashesThenHitsEveryZombieOnce) {
    ASSERT_GE(fight()->zombies.size(), 3u);
    GameUIManager::setshow_window("skll", ScreenData{1, 200, 300});
    auto* s = skill();
    ASSERT_TRUE(s->lightning);
    EXPECT_EQ(s->lightning->getPosition(), eng::Vec2(200, 300));
    EXPECT_EQ(s->lightning->getAnimation()->getCurrentMovementID(), "dg_5");
    EXPECT_EQ(count("sounds/thunder.mp3"), 1);
    step(framesFor(3.0));
    EXPECT_EQ(s->flashes, 4);
    // The hit is expected to take the full damage of item 5 from each zombie, so with three of
    // them taken() reads three times that value.
    const double each = *data_itemConfigs[5].damage;
    EXPECT_DOUBLE_EQ(taken(), each * static_cast<double>(fight()->zombies.size()));
    EXPECT_FALSE(s->lightning->isVisible());
    // Another three seconds must leave the total as it was, which shows that the strike does not
    // hit again.
    step(framesFor(3.0));
    EXPECT_DOUBLE_EQ(taken(), each * static_cast<double>(fight()->zombies.size()));
    EXPECT_EQ(s->skillLayer->getOpacity(), 0);
}

TEST_F(DlgSkillTest, AirRaidDropsSixteenRocketsAndHitsOnce) {
    GameUIManager::setshow_window("skll", ScreenData{2, 0, 0});
    auto* s = skill();
    EXPECT_EQ(count("sounds/airraid.mp3"), 1);
    step(framesFor(DlgSkill::kFlight) + 2);
    EXPECT_EQ(s->rocketsDropped, DlgSkill::kRockets);
    EXPECT_FLOAT_EQ(s->bomber->getPositionX(), -300.f);
    const double each = *data_itemConfigs[6].damage;
    EXPECT_DOUBLE_EQ(taken(), each * static_cast<double>(fight()->zombies.size()));
    // The explosion sounds are counted a second after the flight, when the last rockets have had
    // time to land.
    step(framesFor(1.0));
    EXPECT_EQ(count("sounds/expro1.wav"), DlgSkill::kRockets);
}

TEST_F(DlgSkillTest, SwordPlaysNothing) {
    GameUIManager::setshow_window("skll", ScreenData{0, 0, 0});
    step(framesFor(3.0));
    // The printed number is one above the value passed in: 0 reads as move 1.
    EXPECT_TRUE(printed("DlgSkill: move 1 has no animation"));
    EXPECT_DOUBLE_EQ(taken(), 0);
}

TEST_F(DlgSkillTest, SurvivorSplashHoldsTheFlagWhileItShows) {
    int withPicture = 0;
    // Keeps the last id whose record names a splash picture; 0 means that none does, and the
    // assertion below then ends the test.
    for (int id : {1, 2, 3, 4, 6, 7, 8, 9})
        if (!data_survivorConfigs[id].skillpng.empty()) withPicture = id;
    ASSERT_NE(withPicture, 0);
    // Builds the window without showing it, which is the state the first setHeroId call needs.
    GameUIManager::create_window("skll");
    // Not on screen: no splash, and the flag stays down.
    skill()->setHeroId(withPicture);
    EXPECT_FALSE(fight()->isShowSkill());
    GameUIManager::setshow_window("skll", ScreenData{0, 0, 0});
    skill()->setHeroId(withPicture);
    EXPECT_TRUE(fight()->isShowSkill());
    step(framesFor(2.5) + 2);
    EXPECT_FALSE(fight()->isShowSkill());
}

} // namespace
