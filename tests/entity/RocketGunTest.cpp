/*
 * Drives the rocket launcher through aiming, salvo, cool-down and reset, first by direct calls and
 * at the end through touches on a running battle screen. A shot goes in steps: isSelected()
 * accepts the grab, updateTargetPoint() moves the aim, the fire state releases it, and the next
 * tick() starts the salvo or refuses the target and returns to ready. State and cool-down each bar
 * a new selection on their own, so they are checked apart. Day, ratings and buffs go into the user
 * data before init() sets the launcher up.
 */
#include "entity/RocketGun.h"

#include "battle/BattleFixture.h"
#include "entity/Connon.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr float kDt = 1.f / 48;

// The launcher as the driver sets it up for a battle on the front line; the
// battle screen exists but is not shown, so only the test ticks the gun.
class RocketGunTest : public vtest::BattleFixture {
protected:
    // A second call stands for the next battle: the window is kept, while init() runs again and
    // the launcher is fetched anew. A fatal failure here ends only this helper, not the test that
    // called it.
    void setUpDay(int day) {
        user().setDays(day);
        user().setTypeID(1);
        if (!fight()) GameUIManager::create_window("Fight");
        driver().init();
        gun_ = driver().rocket_gun.get();
        ASSERT_TRUE(gun_);
    }
    void frame() {
        gun_->tick(kDt);
        step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A drag from the launcher to (x, y) and the release, as the screen does.
    void release(float x, float y) {
        // The grab is a real step of the drag and must be accepted; 50 points below the launcher
        // is the middle of its selection square.
        ASSERT_TRUE(gun_->isSelected(gun_->startX, gun_->startY - 50));
        gun_->updateTargetPoint(x, y);
        gun_->changeState(rocketgun_state::fire);
    }
    RocketGun* gun_ = nullptr;
};

TEST_F(RocketGunTest, ParametersByRatingWithAndWithoutBuff4) {
    struct Case {
        int rating;
        bool buff4;
        int survivors;
        double damage;
        int count;
        double cd;
    };
    // The figures fit damage 94 + 6r, count 2 + 2r and cd 55 - 5r for rating r: rating 5 gives
    // 124, 12 and 30. Buff 4 takes 99 off cd, so 50 becomes -49, which leaves no wait at all. Two
    // survivors lift the damage at rating 1 from 100 to 120.
    const Case cases[] = {
        {1, false, 0, 100, 4, 50},    {10, false, 0, 154, 22, 5}, {5, false, 0, 124, 12, 30},
        {1, true, 0, 100, 4, -49},    {10, true, 0, 154, 22, -94}, {1, false, 2, 120, 4, 50},
    };
    for (const Case& c : cases) {
        user().setRocketRating(c.rating, c.rating, c.rating);
        user().setBuffPro({0, 0, 0, c.buff4 ? 1 : 0});
        UserManager::Chart heroes(9, 0);
        for (int i = 0; i < c.survivors; ++i) heroes[i] = 1;
        user().setHerolock(heroes);
        setUpDay(2);
        EXPECT_DOUBLE_EQ(gun_->damage, c.damage) << "rating " << c.rating;
        EXPECT_EQ(gun_->count, c.count) << "rating " << c.rating;
        EXPECT_DOUBLE_EQ(gun_->cd, c.cd) << "rating " << c.rating << (c.buff4 ? " with buff 4" : "");
    }
}

TEST_F(RocketGunTest, RefusedShotReturnsToReadyWithoutCoolDown) {
    setUpDay(2);
    // The launcher stands at (500, 860).
    struct Case {
        float x, y;
        bool fires;
    };
    // Straight below, 149 points (860 - 711) is too near and 150 is enough. Off to the side, a
    // target 10 points below the launcher is refused and one 11 points below it fires.
    const Case cases[] = {{300, 850, false}, {300, 849, true}, {500, 711, false}, {500, 710, true}, {0, 0, true}};
    for (const Case& c : cases) {
        // Each case has to start ready, as the cool-down of a shot that fired would refuse the
        // next grab. gun_ is not fetched again, so the loop relies on the same launcher object
        // being set up anew.
        driver().createRocketGun();
        release(c.x, c.y);
        frame();
        const std::string at = std::to_string(c.x) + ", " + std::to_string(c.y);
        if (c.fires) {
            EXPECT_EQ(gun_->getState(), rocketgun_state::cooling) << at;
            EXPECT_DOUBLE_EQ(gun_->curCD, gun_->cd) << at;
        } else {
            EXPECT_EQ(gun_->getState(), rocketgun_state::ready) << at;
            EXPECT_EQ(gun_->curCD, 0) << at;
            EXPECT_TRUE(gun_->isSelected(500, 800)) << at;
        }
        EXPECT_FALSE(gun_->heart->isVisible()) << at;
        EXPECT_TRUE(gun_->connector->imgs.empty()) << at;
    }
}

TEST_F(RocketGunTest, SelectionSquareBelowTheLauncher) {
    setUpDay(2);
    struct Case {
        float x, y;
        bool selected;
    };
    // The square reaches 50 points to each side of (500, 860) and 100 down, edges included: two
    // opposite corners are accepted, and points one beyond the left, upper and lower edges are
    // not.
    for (const Case& c : {Case{450, 760, true}, Case{550, 860, true}, Case{449, 800, false}, Case{500, 861, false},
                          Case{500, 759, false}}) {
        EXPECT_EQ(gun_->isSelected(c.x, c.y), c.selected) << c.x << ", " << c.y;
    }
    // An accepted selection plays the sound and a refused one is silent, so two of the five points
    // count.
    EXPECT_EQ(count("sounds/selected.mp3"), 2);

    // Cooling down, hidden on day 1, or busy with a salvo: not selectable.
    gun_->curCD = 1;
    EXPECT_FALSE(gun_->isSelected(500, 800));
    // Back to 0, so that the next refusal can come only from the state.
    gun_->curCD = 0;
    gun_->changeState(rocketgun_state::cooling);
    EXPECT_FALSE(gun_->isSelected(500, 800));
    setUpDay(1);
    EXPECT_FALSE(gun_->isSelected(500, 800));
}

TEST_F(RocketGunTest, AimTurnsTheLauncherOnlyTowardsPointsBelowIt) {
    setUpDay(2);
    gun_->updateTargetPoint(300, 660);
    // 45 degrees down to the left.
    EXPECT_NEAR(gun_->shot_rotation, 45, 1e-4);
    EXPECT_NEAR(gun_->view->getRotation(), 45, 1e-4);
    EXPECT_NEAR(gun_->_rg3d->rocketGun3D->getRotation3D().y, 0, 1e-4);
    EXPECT_TRUE(gun_->heart->isVisible());
    EXPECT_EQ(gun_->heart->getPosition(), eng::Vec2(300, 660));

    // Above the launcher the marker and line follow; the launcher keeps its turn.
    gun_->updateTargetPoint(100, 1000);
    EXPECT_EQ(gun_->heart->getPosition(), eng::Vec2(100, 1000));
    EXPECT_FALSE(gun_->connector->imgs.empty());
    EXPECT_NEAR(gun_->view->getRotation(), 45, 1e-4);

    // Straight below, and on the launcher itself: no NaN turns.
    gun_->updateTargetPoint(500, 500);
    EXPECT_NEAR(gun_->view->getRotation(), 0, 1e-4);
    gun_->updateTargetPoint(500, 860);
    EXPECT_NEAR(gun_->view->getRotation(), 0, 1e-4);
}

TEST_F(RocketGunTest, SalvoLeavesOneMissileAtATimeAndTheLauncherIsReadyAfterIt) {
    setUpDay(2);
    release(300, 400);
    frame();
    ASSERT_EQ(gun_->getState(), rocketgun_state::cooling);

    // The lid opens for 25/48 s before the first missile leaves.
    frames(23);
    EXPECT_TRUE(gun_->ammos.empty());
    // Four launches 17/64 s apart, each a new missile, all above the bullets.
    frames(48);
    // 72 frames are 1.5 s by now, and the fourth launch comes at 25/48 + 3 x 17/64 = 1.32 s.
    ASSERT_EQ(gun_->ammos.size(), 4u);
    EXPECT_EQ(count("sounds/rocket.wav"), 4);
    const float offsets[] = {-20, 0, 20, 40};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(gun_->ammos[i]->view->getPositionX(), 500 + offsets[i]) << i;
        EXPECT_GT(gun_->ammos[i]->view->getLocalZOrder(), 1000) << i;
        EXPECT_GT(gun_->ammos[i]->view->getPositionY(), 860) << "rising " << i;
    }

    // 25/48 + 4 x 17/64 + 8/3 = 4.25 s in all.
    frames(200 - 72);
    EXPECT_EQ(gun_->getState(), rocketgun_state::cooling);
    frames(6);
    EXPECT_EQ(gun_->getState(), rocketgun_state::ready);
    EXPECT_FALSE(gun_->isSelected(500, 800)) << "still cooling down";

    // Every missile has burst by now and serves no second flight.
    frames(framesFor(2));
    EXPECT_EQ(count("sounds/expro1.wav"), 4);
    // Burst missiles stay in the list. Their state reads ready while isReady() is false, so the
    // state alone does not tell whether a missile can fly.
    for (const auto& m : gun_->ammos) {
        EXPECT_EQ(m->getState(), Missile::State(bullet_state::ready));
        EXPECT_FALSE(m->isReady());
    }
}

TEST_F(RocketGunTest, WithBuff4TheLauncherIsSelectableOnceTheSalvoHasEnded) {
    user().setBuffPro({0, 0, 0, 1});
    setUpDay(2);
    release(300, 400);
    frame();
    // The buff makes cd negative, so from the first frame only the state holds the launcher back.
    EXPECT_LE(gun_->curCD, 0);
    EXPECT_FALSE(gun_->isSelected(500, 800)) << "salvo under way";
    frames(framesFor(4.25) + 2);
    EXPECT_TRUE(gun_->isSelected(500, 800));
    EXPECT_TRUE(gun_->cooldown->isVisible());
}

TEST_F(RocketGunTest, ResetEndsTheBattlesMissilesAndHidesTheAim) {
    setUpDay(2);
    release(300, 400);
    frames(framesFor(1.5));
    ASSERT_FALSE(gun_->ammos.empty());
    std::vector<eng::NodePtr> views;
    for (const auto& m : gun_->ammos) views.push_back(m->view);
    // Brings the marker and the line up again, so that finding them gone below shows the reset
    // removed them.
    gun_->updateTargetPoint(200, 300);

    // The next battle's set-up.
    setUpDay(2);
    EXPECT_TRUE(gun_->ammos.empty());
    for (const auto& v : views) EXPECT_EQ(v->getParent(), nullptr);
    EXPECT_TRUE(driver().particles.empty()) << "trails freed with their missiles";
    EXPECT_EQ(gun_->getState(), rocketgun_state::ready);
    EXPECT_EQ(gun_->curCD, 0);
    EXPECT_FALSE(gun_->heart->isVisible());
    EXPECT_TRUE(gun_->connector->imgs.empty());
    // The cancelled salvo launches nothing more.
    frames(framesFor(4));
    EXPECT_TRUE(gun_->ammos.empty());
}

TEST_F(RocketGunTest, DayRulesShowTheLauncherFromDay2) {
    setUpDay(1);
    EXPECT_FALSE(gun_->_rg3d->isVisible());
    EXPECT_FALSE(gun_->progress_bg->isVisible());
    frame();
    EXPECT_FALSE(gun_->cooldown->isVisible()) << "a hidden launcher does not tick";
    setUpDay(2);
    EXPECT_TRUE(gun_->_rg3d->isVisible());
    // The cool-down view is shown by the launcher's tick and not by the set-up, so it appears only
    // with the first frame.
    EXPECT_FALSE(gun_->cooldown->isVisible());
    frame();
    EXPECT_TRUE(gun_->cooldown->isVisible());
}

} // namespace

namespace {

TEST_F(RocketGunTest, BattleScreenTouchTriesTheLauncherThenTheCannonThenTheMachineGun) {
    // The screen fetches the guns when it shows.
    startBattle(3);
    gun_ = driver().rocket_gun.get();
    DlgFight* screen = fight();
    ASSERT_TRUE(screen);
    const int uses = user().getUseRocketCount();

    screen->onTouchBegan({500, 800});
    EXPECT_EQ(screen->state, dlgfight_state::rocketGun);
    screen->onTouchMoved({300, 400});
    EXPECT_EQ(gun_->heart->getPosition(), eng::Vec2(300, 400));
    screen->onTouchEnded({300, 400});
    EXPECT_EQ(gun_->getState(), rocketgun_state::fire);
    // The use is counted at the release, before any tick has accepted the target or a missile has
    // left.
    EXPECT_EQ(user().getUseRocketCount(), uses + 1);
    EXPECT_EQ(screen->state, dlgfight_state::normal);

    const int cannonUses = user().getUseCononCount();
    screen->onTouchBegan({295, 1000});
    EXPECT_EQ(screen->state, dlgfight_state::connon);
    screen->onTouchMoved({300, 500});
    screen->onTouchEnded({300, 500});
    EXPECT_EQ(driver().connon->getState(), connon_state::fire);
    EXPECT_EQ(user().getUseCononCount(), cannonUses + 1);

    screen->onTouchBegan({100, 300});
    EXPECT_EQ(screen->state, dlgfight_state::mechineGun);
    screen->onTouchEnded({100, 300});
}

} // namespace

namespace {

// A touch the system takes back gives the aim up: nothing fires and no use is
// counted, the line and the marker go, and the gun is ready for the next drag.
TEST_F(RocketGunTest, ACancelledTouchGivesTheAimUpInsteadOfFiring) {
    startBattle(3);
    gun_ = driver().rocket_gun.get();
    Connon* cannon = driver().connon.get();
    ASSERT_TRUE(gun_ && cannon);
    const eng::Vec2 cannonAt = cannon->view->getPosition();
    struct Case {
        const char* gun;
        eng::Vec2 grab;
        std::function<bool()> ready;
        std::function<bool()> marked;
        std::function<size_t()> segments;
    };
    const Case cases[] = {
        {"rocket launcher", {gun_->startX, gun_->startY - 50}, [&] { return gun_->getState() == rocketgun_state::ready; },
         [&] { return gun_->heart->isVisible(); }, [&] { return gun_->connector->imgs.size(); }},
        {"cannon", {cannonAt.x, cannonAt.y - 50}, [&] { return cannon->getState() == connon_state::ready; },
         [&] { return cannon->heart->isVisible(); }, [&] { return cannon->connector->imgs.size(); }},
    };
    for (const Case& c : cases) {
        const int rockets = user().getUseRocketCount(), cannons = user().getUseCononCount();
        touch(eng::TouchPhase::Began, c.grab);
        // A target the launcher would fire at if released: 860 - 450 = 410 points below it.
        touch(eng::TouchPhase::Moved, {320, 450});
        // Fatal, because a gun that was never aimed would pass the checks after the cancel without
        // proving anything.
        ASSERT_TRUE(c.marked()) << c.gun << " is aimed";
        ASSERT_GT(c.segments(), 0u) << c.gun;

        touch(eng::TouchPhase::Cancelled, {320, 450});
        step(48);

        EXPECT_TRUE(c.ready()) << c.gun;
        EXPECT_FALSE(c.marked()) << c.gun;
        EXPECT_EQ(c.segments(), 0u) << c.gun;
        EXPECT_EQ(user().getUseRocketCount(), rockets) << c.gun;
        EXPECT_EQ(user().getUseCononCount(), cannons) << c.gun;
        EXPECT_EQ(fight()->state, dlgfight_state::normal) << c.gun;
    }
}

} // namespace
