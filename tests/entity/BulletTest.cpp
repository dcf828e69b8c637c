/*
 * Checks a bullet's cycle from ready to flying and back, along with its motion, its grid cell and
 * the damage it has left. Tests call fire, tick and hit directly instead of stepping the engine,
 * so time passes only in the amounts they choose. A bullet returns to ready and hides when it gets
 * far enough off the canvas or when its hits are used up, and the same object can then be fired
 * again.
 */
#include "entity/Bullet.h"

#include "support/EngineFixture.h"

namespace {

class BulletTest : public vtest::EngineFixture {
protected:
    static constexpr float kDt = 1.f / 48;
    void SetUp() override {
        EngineFixture::SetUp();
        bullet_ = Bullet::create("uix/bullet.png");
    }
    std::shared_ptr<Bullet> bullet_;
};

TEST_F(BulletTest, StartsReadyHiddenAndUnfiled) {
    EXPECT_EQ(bullet_->getState(), bullet_state::ready);
    EXPECT_FALSE(bullet_->_view->isVisible());
    EXPECT_EQ(bullet_->_rectID, 0);
    EXPECT_EQ(bullet_->_view->getAnchorPoint(), eng::Vec2(0.8f, 0.5f));
}

TEST_F(BulletTest, FliesInAStraightLineFromItsStartAndFilesItsCell) {
    // The arguments are start x and y, velocity x and y in points per second, and rotation in
    // degrees. After 48 ticks, one second, the bullet is at 320 - 200 = 120 and 1000 - 400 = 600,
    // in the left column and middle row: cell 4.
    bullet_->fire(320, 1000, -200, -400, 135);
    EXPECT_TRUE(bullet_->_view->isVisible());
    EXPECT_FLOAT_EQ(bullet_->_view->getRotation(), 135);
    EXPECT_FLOAT_EQ(bullet_->rotation_angel, 135);
    for (int i = 0; i < 48; ++i) {
        bullet_->tick(kDt);
    }
    EXPECT_NEAR(bullet_->get_position().x, 120, 1e-3);
    EXPECT_NEAR(bullet_->get_position().y, 600, 1e-3);
    EXPECT_EQ(bullet_->getState(), bullet_state::fly);
    EXPECT_EQ(bullet_->_rectID, 4);
}

TEST_F(BulletTest, ReadyBulletsDoNotMove) {
    bullet_->_view->setPosition(10, 10);
    // A whole second would show even a small leftover velocity.
    bullet_->tick(1);
    EXPECT_EQ(bullet_->get_position(), eng::Vec2(10, 10));
}

struct EdgeCase {
    const char* name;
    eng::Vec2 at;
    bool retired;
};

class BulletEdgeTest : public BulletTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BulletEdgeTest, LeavesFlight100PointsPastAnyEdge) {
    const EdgeCase& c = GetParam();
    // With no velocity the tick leaves the bullet where it is, so only the edge check decides. The
    // limits are inclusive: -100 retires and -99.5 does not.
    bullet_->fire(c.at.x, c.at.y, 0, 0, 0);
    bullet_->tick(kDt);
    EXPECT_EQ(bullet_->getState() == bullet_state::ready, c.retired) << c.name;
    EXPECT_EQ(bullet_->_view->isVisible(), !c.retired) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, BulletEdgeTest,
                         ::testing::Values(EdgeCase{"left", {-100, 500}, true},
                                           EdgeCase{"inside left", {-99.5f, 500}, false},
                                           EdgeCase{"right", {740, 500}, true},
                                           EdgeCase{"inside right", {739.5f, 500}, false},
                                           EdgeCase{"bottom", {320, -100}, true},
                                           EdgeCase{"inside bottom", {320, -99.5f}, false},
                                           EdgeCase{"top", {320, 1236}, true},
                                           EdgeCase{"inside top", {320, 1235.5f}, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the spaces are replaced.
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 if (ch == ' ') ch = '_';
                             }
                             return n;
                         });

TEST_F(BulletTest, AnUpwardBulletRetiresAboveTheCanvas) {
    bullet_->fire(320, 1000, 0, 1800, 90);
    int ticks = 0;
    // The cap ends the loop even if the bullet never retires.
    while (bullet_->getState() == bullet_state::fly && ticks < 480) {
        bullet_->tick(kDt);
        ++ticks;
    }
    EXPECT_EQ(bullet_->getState(), bullet_state::ready);
    EXPECT_GE(bullet_->get_position().y, 1236);
    // 1800 / 48 is 37.5 points a tick. Six ticks reach 1225, still below 1236, and the seventh
    // reaches 1262.5.
    EXPECT_EQ(ticks, 7);
    // Off the grid the bullet keeps the last cell it was filed in.
    EXPECT_EQ(bullet_->_rectID, 8);
}

struct HitCase {
    int through;
    double damage;
    std::vector<double> damageBeforeEachHit;
};

class BulletHitTest : public BulletTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHitTest, EachHitTakesOnePenetrationAndTenDamage) {
    const HitCase& c = GetParam();
    // Fired before its parameters are set, the bullet is already flying when the hits start.
    bullet_->fire(320, 500, 0, -100, 0);
    bullet_->setParam(c.through, c.damage);
    std::vector<double> dealt;
    while (bullet_->getState() == bullet_state::fly && dealt.size() < 20) {
        dealt.push_back(bullet_->damage);
        bullet_->hit();
    }
    EXPECT_EQ(dealt, c.damageBeforeEachHit);
    EXPECT_FALSE(bullet_->_view->isVisible());
}

// Whichever runs out first ends the flight: {3, 20} stops at zero damage with one penetration
// left, while {5, 100} stops after five hits with 50 damage left. In {4, 25} the third hit takes
// the damage from 5 to below zero.
INSTANTIATE_TEST_SUITE_P(Hits, BulletHitTest,
                         ::testing::Values(HitCase{3, 20, {20, 10}}, HitCase{1, 164, {164}},
                                           HitCase{5, 100, {100, 90, 80, 70, 60}}, HitCase{4, 25, {25, 15, 5}}));

TEST_F(BulletTest, ABulletIsReusedAfterRetiring) {
    bullet_->fire(320, 500, 0, 0, 0);
    bullet_->setParam(1, 20);
    bullet_->hit();
    ASSERT_EQ(bullet_->getState(), bullet_state::ready);
    // Set before firing this time: fire must leave the penetration count alone, which the last
    // check confirms.
    bullet_->setParam(2, 30);
    bullet_->fire(100, 100, 0, 0, 45);
    EXPECT_EQ(bullet_->getState(), bullet_state::fly);
    EXPECT_EQ(bullet_->time, 0);
    EXPECT_EQ(bullet_->through, 2);
}

} // namespace
