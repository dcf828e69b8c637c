/*
 * Drives the cannon through whole shots in frames of 1/48 s and checks what each frame leaves
 * behind. The fixture sets the day, has the driver set the battle up and borrows its cannon. A
 * shot then goes through select, aim and fire, in that order, and frames() carries it past the
 * flash to the burst. Ratings and buffs are written before setUpDay, so that they are in place
 * when the driver initialises.
 */
#include "entity/Connon.h"

#include "battle/BattleFixture.h"

#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.f / 48;

// The cannon as the driver sets it up for a battle; the battle screen exists
// but is not shown, so only the test ticks the gun. It stands at (295, 1080).
class ConnonTest : public vtest::BattleFixture {
protected:
    // Opens the fight window only when there is none, so a test may call this again for its next
    // battle. The day has to be set before init. gun_ is a borrowed pointer and does not keep the
    // cannon alive.
    void setUpDay(int day) {
        user().setDays(day);
        if (!fight()) GameUIManager::create_window("Fight");
        driver().init();
        gun_ = driver().connon.get();
        ASSERT_TRUE(gun_);
    }
    // The gun ticks before the engine steps, so one counted frame holds both the gun's own clock
    // and the actions it started.
    void frame() {
        gun_->tick(kDt);
        step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Plays a whole touch: pick the gun up 80 points below where it stands, aim, let go. Selection
    // must succeed, so the gun has to be ready and cooled down. A failed ASSERT leaves only this
    // helper, not the calling test.
    void release(float x, float y) {
        ASSERT_TRUE(gun_->isSelected(295, 1000));
        gun_->updateTargetPoint(x, y);
        gun_->fire();
    }
    // Returns null after recording a failure, so callers check the pointer before reading it.
    std::shared_ptr<StupidZombie> zombieAt(float x, float y) {
        auto z = driver().createMonster(fight()->zombies);
        EXPECT_TRUE(z);
        if (z) z->set_position(x, y);
        return z;
    }
    Connon* gun_ = nullptr;
};

// The expected figures rise evenly with the rating: damage by 32, side by 40, cool-down by -5.
// Rating 5 gives 150 + 4 * 32 = 278, 240 + 4 * 40 = 400 and 50 - 4 * 5 = 30. Buff 4 takes 99 off
// the cool-down alone, so 50 becomes -49.
TEST_F(ConnonTest, ParametersByRatingWithAndWithoutBuff4) {
    struct Case {
        int rating;
        bool buff4;
        double damage;
        float side;
        double cd;
    };
    for (const Case& c : {Case{1, false, 150, 240, 50}, Case{5, false, 278, 400, 30}, Case{10, false, 438, 600, 5},
                          Case{1, true, 150, 240, -49}, Case{10, true, 438, 600, -94}}) {
        user().setConnonRating(c.rating, c.rating, c.rating);
        user().setBuffPro({0, 0, 0, c.buff4 ? 1 : 0});
        setUpDay(3);
        EXPECT_DOUBLE_EQ(gun_->damage, c.damage) << "rating " << c.rating;
        EXPECT_EQ(gun_->range, eng::Size(c.side, c.side)) << "rating " << c.rating;
        EXPECT_DOUBLE_EQ(gun_->cd, c.cd) << "rating " << c.rating << (c.buff4 ? " with buff 4" : "");
    }
}

TEST_F(ConnonTest, RecoilAtOnceFlashAt0_3sBurstAt1_5sCountedInFrames) {
    setUpDay(3);
    release(300, 500);
    EXPECT_EQ(gun_->getState(), connon_state::fire);
    EXPECT_GT(gun_->connon3D->connon3D->getNumberOfRunningActions(), 0u) << "recoil at once";
    EXPECT_FALSE(gun_->heart->isVisible());
    EXPECT_TRUE(gun_->connector->imgs.empty());

    int flashAt = -1, burstAt = -1;
    // 80 frames leave a margin of 8 past the expected burst, so a late burst shows as a wrong
    // number and a lost one as -1.
    for (int n = 1; n <= 80 && burstAt < 0; ++n) {
        frame();
        if (flashAt < 0 && count("sounds/cannon.mp3") == 1) flashAt = n;
        if (count("sounds/cannonend.mp3") == 1) burstAt = n;
        if (flashAt < 0 || burstAt < 0) {
            EXPECT_DOUBLE_EQ(gun_->curCD, gun_->cd) << "held full at frame " << n;
        }
    }
    // 0.3 s is 14.4 frames, 1.5 s exactly 72.
    EXPECT_EQ(flashAt, 15);
    EXPECT_EQ(burstAt, 72);
    EXPECT_EQ(gun_->getState(), connon_state::ready);
    EXPECT_FALSE(gun_->heartbeat->isVisible());
    // The cool-down runs from the tick after the burst.
    frame();
    // One frame takes exactly kDt off, so curCD counts in seconds.
    EXPECT_NEAR(gun_->curCD, gun_->cd - kDt, 1e-6);
    EXPECT_FALSE(gun_->isSelected(295, 1000));
}

TEST_F(ConnonTest, TheGlowMarksTheTargetAtTheFlash) {
    user().setConnonRating(1, 5, 1);
    setUpDay(3);
    release(200, 400);
    // 14 frames are 0.29 s, just short of the flash; the 15th passes 0.3 s.
    frames(14);
    EXPECT_FALSE(gun_->heartbeat->isVisible());
    frame();
    EXPECT_TRUE(gun_->heartbeat->isVisible());
    EXPECT_EQ(gun_->heartbeat->getPosition(), eng::Vec2(200, 400));
    EXPECT_FLOAT_EQ(gun_->heartbeat->getScale(), 1.5f);
    ASSERT_TRUE(gun_->eff);
}

// Each zombie stands on the edge of the square or one point beyond it. For a side of 240 the reach
// is 120 to each side, 80 down and 160 up, edges included; for 600 it is 300, 200 and 400.
TEST_F(ConnonTest, BurstSquareGrowsWithTheRangeRating) {
    struct Zombie {
        float dx, dy;
        bool hit;
    };
    struct Case {
        int rating;
        std::vector<Zombie> zombies;
    };
    // Half the side to each side, a third below and two thirds above the aim.
    const Case cases[] = {
        {1, {{-120, -80, true}, {120, 160, true}, {-119, 159, true}, {0, 161, false}, {-121, 0, false},
             {0, -81, false}}},
        {10, {{-300, -200, true}, {300, 400, true}, {0, 401, false}, {301, 0, false}, {0, -201, false}}},
    };
    const float ax = 320, ay = 400;
    for (const Case& c : cases) {
        user().setConnonRating(1, c.rating, 1);
        setUpDay(3);
        // With this much damage a hit always kills, so blood at or below 0 tells hit from miss.
        gun_->damage = 1e9;
        release(ax, ay);
        frames(71);
        // Placed just before the burst, so no zombie walks off its spot.
        std::vector<std::shared_ptr<StupidZombie>> zs;
        for (const Zombie& z : c.zombies) zs.push_back(zombieAt(ax + z.dx, ay + z.dy));
        frame();
        ASSERT_EQ(gun_->getState(), connon_state::ready);
        for (size_t i = 0; i < zs.size(); ++i) {
            ASSERT_TRUE(zs[i]);
            EXPECT_EQ(zs[i]->_blood <= 0, c.zombies[i].hit)
                << "rating " << c.rating << ": " << c.zombies[i].dx << ", " << c.zombies[i].dy;
        }
    }
}

TEST_F(ConnonTest, RefusedShotLeavesTheCannonReadyWithoutCoolDown) {
    setUpDay(3);
    // The cannon stands at (295, 1080), so y 780 is exactly 300 away and refused, while 779 is 301
    // away and fires. (100, 800) is about 341 away, so only its height can refuse it.
    struct Case {
        float x, y;
        bool fires;
    };
    // 300 points from the cannon is too close; y 800 is too high.
    for (const Case& c : {Case{295, 780, false}, Case{295, 779, true}, Case{100, 800, false}, Case{100, 799, true},
                          Case{0, 0, true}}) {
        // Makes the gun selectable again after a case that fired; otherwise release() would fail
        // on its first line.
        driver().createConnon();
        release(c.x, c.y);
        frame();
        const std::string at = std::to_string(c.x) + ", " + std::to_string(c.y);
        EXPECT_EQ(gun_->getState(), c.fires ? connon_state::fire : connon_state::ready) << at;
        EXPECT_DOUBLE_EQ(gun_->curCD, c.fires ? gun_->cd : 0) << at;
        EXPECT_FALSE(gun_->heart->isVisible()) << at;
        EXPECT_TRUE(gun_->connector->imgs.empty()) << at;
    }
    // A shot under way is ended by the next battle's reset and never bursts.
    setUpDay(3);
    // The last case fired, so its shot was under way at the reset. Two seconds run well past the
    // 1.5 s at which it would have burst.
    frames(framesFor(2));
    EXPECT_EQ(count("sounds/cannonend.mp3"), 0);
}

TEST_F(ConnonTest, WithBuff4SelectableOnTheTickAfterTheBurst) {
    user().setBuffPro({0, 0, 0, 1});
    setUpDay(3);
    release(300, 500);
    frames(72);
    ASSERT_EQ(gun_->getState(), connon_state::ready);
    EXPECT_TRUE(gun_->isSelected(295, 1000));
}

TEST_F(ConnonTest, HiddenBeforeDay3AndItsTickDoesNothing) {
    setUpDay(2);
    EXPECT_FALSE(gun_->connon3D->isVisible());
    EXPECT_FALSE(gun_->isSelected(295, 1000));
    // A running cool-down would fall by 3/48 = 0.0625 in these frames, so an unchanged 5 shows
    // that the tick did not count.
    gun_->curCD = 5;
    frames(3);
    EXPECT_FALSE(gun_->cooldown->isVisible());
    EXPECT_FALSE(gun_->msg->isVisible());
    EXPECT_EQ(gun_->curCD, 5);
}

} // namespace
