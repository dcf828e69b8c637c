/*
 * Follows one missile from launch to burst: the planned curve, the rise, the timed fall, the
 * splash and the removal by dispose(). The rise and the trail's shut-off move on with step(),
 * while the fall advances only when the test calls tick(). A test that wants a burst must
 * therefore run the rise with step() first and then tick the fall. The splash takes its damage
 * from the driver's launcher, not from the missile.
 */
#include "entity/Missile.h"

#include "battle/BattleFixture.h"
#include "entity/RocketGun.h"

#include <string>

namespace {

constexpr float kDt = 1.f / 48;

// Missiles on the battle layer of a day-2 battle that is set up but not
// shown, so only the test ticks them.
class MissileTest : public vtest::BattleFixture {
protected:
    // The day and the window are in place before init(), and the missile is made last, once there
    // is a battle to fly in.
    void SetUp() override {
        BattleFixture::SetUp();
        user().setDays(2);
        GameUIManager::create_window("Fight");
        driver().init();
        missile_ = Missile::create();
    }
    void TearDown() override {
        missile_.reset();
        BattleFixture::TearDown();
    }
    // The worked example: drop start (300, 1136), target (300, 400), start
    // angle 30, swinging to the right.
    void planExample() { missile_->plan({300, 1136}, {300, 400}, 1, 30); }

    // EXPECT and not ASSERT, because the fatal macros cannot be used in a function that returns a
    // value; callers must check for null themselves.
    std::shared_ptr<StupidZombie> zombieAt(float x, float y) {
        auto z = driver().createMonster(fight()->zombies);
        EXPECT_TRUE(z);
        if (z) z->set_position(x, y);
        return z;
    }
    MissilePtr missile_;
};

TEST_F(MissileTest, WorkedExampleOfAFall) {
    planExample();
    // The drop is 1136 - 400 = 736 points, and 736 points in 0.92 s is 800 points a second.
    EXPECT_NEAR(missile_->flyTime, 0.92, 1e-9);
    EXPECT_NEAR(missile_->offsetY, 765, 1e-9);

    const eng::Vec2 mid = missile_->pathPoint(0.46);
    EXPECT_NEAR(mid.x, 512.3, 0.05);
    EXPECT_NEAR(mid.y, 784.1, 0.05);
    const eng::Vec2 end = missile_->pathPoint(0.92);
    EXPECT_NEAR(end.x, 386.9, 0.05);
    EXPECT_NEAR(end.y, 432.2, 0.05);

    ASSERT_TRUE(missile_->heartbeat);
    // The heartbeat node sits 40 points below the end of the path (432.2 - 40 = 392.2), not at the
    // target (300, 400).
    EXPECT_NEAR(missile_->heartbeat->getPositionX(), 386.9, 0.05);
    EXPECT_NEAR(missile_->heartbeat->getPositionY(), 392.2, 0.05);
    EXPECT_TRUE(missile_->heartbeat->isVisible());

    EXPECT_NEAR(missile_->pathRotation(0), -30, 1e-9);
    EXPECT_NEAR(missile_->pathRotation(0.92), 60, 1e-9);
}

TEST_F(MissileTest, RisesThenFallsInTicksAndBurstsWhereItStands) {
    missile_->fly(300, 1136, 300, 400, 0);
    // Planned again after fly(), so that the fall follows the known curve whatever fly() has
    // chosen.
    planExample();
    EXPECT_EQ(missile_->getState(), Missile::State(missile_state::fly1));
    ASSERT_TRUE(missile_->emitter);
    EXPECT_EQ(missile_->emitter->getParent(), missile_->view.get());

    // Out of the launcher: turned over, 500 points up in 2 s.
    missile_->setMoveUp(520, 860);
    EXPECT_FLOAT_EQ(missile_->view->getRotation(), 180);
    step(framesFor(2) + 1);
    EXPECT_NEAR(missile_->view->getPositionY(), 1360, 1);
    EXPECT_EQ(missile_->getState(), Missile::State(missile_state::fly2));

    // 0.92 s of fall: the 45th tick bursts at the 44th tick's place.
    eng::Vec2 last;
    // 44 ticks are 44/48 = 0.917 s, just short of 0.92 s; the 45th makes 0.9375 s and is past it.
    for (int n = 1; n <= 44; ++n) {
        missile_->tick(kDt);
        last = missile_->view->getPosition();
    }
    EXPECT_EQ(missile_->getState(), Missile::State(missile_state::fly2));
    EXPECT_NEAR(last.y, missile_->pathPoint(44 * double(kDt)).y, 0.01);
    missile_->tick(kDt);
    EXPECT_EQ(missile_->getState(), Missile::State(bullet_state::ready));
    EXPECT_EQ(missile_->view->getPosition(), last);
    EXPECT_FALSE(missile_->missile->isVisible());
    EXPECT_FALSE(missile_->heartbeat->isVisible());
    EXPECT_EQ(count("sounds/expro1.wav"), 1);
    // At 800 points a second one tick of 1/48 s covers 16.7 points, hence the limit of 17.
    EXPECT_LT(last.y - 432.2f, 17) << "at most one tick's fall above the end of the path";

    // The trail stops emitting 0.2 s later; the missile flies no more.
    step(framesFor(0.25));
    EXPECT_FALSE(missile_->emitter->isActive());
    missile_->tick(kDt);
    EXPECT_EQ(count("sounds/expro1.wav"), 1);
}

TEST_F(MissileTest, SplashCoversItsRectangleEdgesIncluded) {
    // Enough to kill with one splash, so blood at or below zero below means the zombie was inside
    // the rectangle.
    driver().rocket_gun->damage = 1e9;
    const float bx = 320, by = 500;
    struct Case {
        float dx, dy;
        bool hit;
    };
    // 80 to each side, 80 below and 40 above the burst point.
    const Case cases[] = {{-80, -80, true}, {80, 40, true},  {-79, 39, true},   {0, 0, true},
                          {0, 41, false},   {-81, 0, false}, {81, 0, false},    {0, -81, false},
                          {80.5f, 40, false}, {0, 40.5f, false}};
    std::vector<std::shared_ptr<StupidZombie>> zs;
    for (const Case& c : cases) zs.push_back(zombieAt(bx + c.dx, by + c.dy));
    missile_->hit(bx, by);
    for (size_t i = 0; i < zs.size(); ++i) {
        ASSERT_TRUE(zs[i]);
        EXPECT_EQ(zs[i]->_blood <= 0, cases[i].hit) << cases[i].dx << ", " << cases[i].dy;
    }
}

TEST_F(MissileTest, DisposeTakesTheMissileAndItsGlowOff) {
    missile_->fly(300, 1136, 300, 400, 0);
    missile_->setMoveUp(500, 860);
    missile_->dispose();
    EXPECT_EQ(missile_->view->getParent(), nullptr);
    EXPECT_EQ(missile_->view->getChildrenCount(), 0u);
    EXPECT_EQ(missile_->heartbeat->getParent(), nullptr);
    // 2.5 s outlasts the 2 s rise, so a rise that had survived dispose() would have ended by the
    // tick that follows.
    step(framesFor(2.5));
    missile_->tick(kDt);
    EXPECT_EQ(count("sounds/expro1.wav"), 0);
}

} // namespace
