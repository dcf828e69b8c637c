// Whole days played by a scripted player with every weapon: the machine gun
// swept over the field, the rocket launcher and the cannon dragged onto the
// densest spot whenever ready (the cannon from day 3, when it joins the
// line), all eight survivors on the line and both big moves with charges in
// stock. The bulk of each day is killed on spawn; in
// the windows between, the zombies walk and the weapons have work.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/BattleFixture.h"
#include "entity/Connon.h"
#include "entity/Hero.h"
#include "entity/RocketGun.h"

namespace {

class ScriptedDaysTest : public vtest::BattleFixture, public ::testing::WithParamInterface<int> {
protected:
    // The live zombie with the most live fellows within 60 points, among
    // those a drag from either gun can reach.
    std::optional<eng::Vec2> densestPoint() const {
        std::optional<eng::Vec2> best;
        int bestFellows = -1;
        const auto& zombies = fight()->zombies;
        for (auto& [id, z] : zombies) {
            if (z->getState() == zombie_state::DIE || !z->isVisible() || z->_posY >= 760) continue;
            int fellows = 0;
            for (auto& [otherId, other] : zombies) {
                if (other->getState() == zombie_state::DIE) continue;
                if (std::hypot(other->_posX - z->_posX, other->_posY - z->_posY) <= 60) ++fellows;
            }
            if (fellows > bestFellows) {
                bestFellows = fellows;
                best = eng::Vec2{z->_posX, z->_posY};
            }
        }
        return best;
    }

    // Press on the gun's square, drag to the target over a few frames, let go.
    void dragGun(const eng::Rect& square, eng::Vec2 target) {
        const eng::Vec2 from{square.getMidX(), square.getMidY()};
        touch(eng::TouchPhase::Began, from);
        step();
        touch(eng::TouchPhase::Moved, {(from.x + target.x) / 2, (from.y + target.y) / 2});
        step();
        touch(eng::TouchPhase::Moved, target);
        step();
        touch(eng::TouchPhase::Ended, target);
        step();
    }

    void pressButton(const std::string& name) {
        auto* w = fight()->widget(name);
        ASSERT_TRUE(w);
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }

    bool heroesShot() const {
        for (auto& hero : fight()->heros)
            if (hero && hero->isVisible() && !hero->_ammos.empty()) return true;
        return false;
    }
};

TEST_P(ScriptedDaysTest, DayIsWonWithEveryWeapon) {
    const int day = GetParam();
    // Nine flags, by survivor id (there is no survivor 5).
    user().setHerolock(UserManager::Chart(9, 1));
    user().setHZCount(3);
    user().setLLCount(3);
    startBattle(day);
    ASSERT_FALSE(fight()->game_pause);

    bool rocketShot = false, cannonShot = false, shot = false;
    bool airRaid = false, thunder = false;
    // The window in which zombies are left alone: 2.5 s of every 5 s.
    constexpr int kCycle = 240, kHelpUntil = 120;
    int frame = 0;
    for (; frame < 48 * 400 && settleShows == 0; ++frame) {
        // The big-move offer of day 5 pauses the battle behind the gift
        // screen; a player closing it goes back to the battle.
        if (giftShows > 0 && fight()->game_pause && !fight()->warningNode) driver().onResume();
        if (fight()->game_pause || driver().isBattleOver()) {
            step();
            continue;
        }
        const int phase = frame % kCycle;
        if (phase < kHelpUntil) {
            killAll();
            step();
            continue;
        }
        auto target = densestPoint();
        if (target && phase == kHelpUntil + 30 && fight()->rocketGun->isSelected(
                                                       fight()->rocketGun->getRect().getMidX(),
                                                       fight()->rocketGun->getRect().getMidY())) {
            dragGun(fight()->rocketGun->getRect(), *target);
            frame += 4;
            step();
            rocketShot = rocketShot || fight()->rocketGun->curCD > 0;
            continue;
        }
        if (target && phase == kHelpUntil + 60 && fight()->connon->isSelected(
                                                       fight()->connon->getRect().getMidX(),
                                                       fight()->connon->getRect().getMidY())) {
            dragGun(fight()->connon->getRect(), *target);
            frame += 4;
            cannonShot = cannonShot || fight()->connon->getState() != connon_state::ready;
            continue;
        }
        if (phase == kHelpUntil + 90 && (!airRaid || !thunder)) {
            pressButton(airRaid ? "skill2" : "skill1");
            (airRaid ? thunder : airRaid) = true;
        }
        // The machine gun sweeps the field between the other moves.
        if (phase == kHelpUntil + 95) touch(eng::TouchPhase::Began, {320, 500});
        if (phase > kHelpUntil + 95 && phase < kCycle - 1)
            touch(eng::TouchPhase::Moved, {320 + 200 * std::sin(frame * 0.05f), 500});
        if (phase == kCycle - 1) touch(eng::TouchPhase::Ended, {320, 500});
        step();
        shot = shot || heroesShot();
    }

    ASSERT_EQ(settleShows, 1) << "day " << day << " not won after " << frame << " frames";
    EXPECT_EQ(settleData.intAt(1), 1);
    EXPECT_TRUE(rocketShot);
    EXPECT_GE(user().getUseRocketCount(), 1);
    if (day >= 3) {
        EXPECT_TRUE(cannonShot);
        EXPECT_GE(user().getUseCononCount(), 1);
    } else {
        // The cannon joins the line on day 3: on day 2 it cannot be picked.
        EXPECT_FALSE(cannonShot);
        EXPECT_EQ(user().getUseCononCount(), 0);
    }
    EXPECT_TRUE(shot) << "no survivor fired";
    EXPECT_TRUE(airRaid && thunder);
    EXPECT_EQ(user().getHZCount(), 2);
    EXPECT_EQ(user().getLLCount(), 2);
    EXPECT_GE(user().getUseKXCount(), 1);
    EXPECT_GE(user().getUseLLCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Days, ScriptedDaysTest, ::testing::Values(2, 3, 5));

}  // namespace
