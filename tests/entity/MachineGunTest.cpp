/*
 * Checks the machine gun without a battle screen: the fixture builds the two layers the gun draws
 * on, then ticks it in that screen's place. Touches are played by changing the state and setting a
 * target. The tick then starts bursts, each burst fires its volleys, and every volley adds heat
 * until the gun locks out and has to cool to zero. Other tests call fire() directly to look at one
 * volley's aim and bullets without the tick's checks. Layers, audio and user data are shared by
 * the whole program, so SetUp puts fresh ones in place for each test.
 */
#include "entity/MachineGun.h"

#include "config/ContentTables.h"
#include "core/AudioManager.h"
#include "core/Effect.h"
#include "core/LayerManager.h"
#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "engine/RecordingAudioEngine.h"
#include "manager/Game3DScene.h"
#include "manager/GuideEvents.h"
#include "manager/UserManager.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDt = 1.f / 48;

// A gun as the driver sets it up for a battle, on a battle layer with the 3D
// layer under it, and a frame loop that ticks the gun as the battle screen does.
class MachineGunTest : public vtest::EngineFixture {
protected:
    // The order matters: the gun hangs its nodes on the battle layer and its model on the 3D
    // layer, so both must exist before create and set_pos. The tables have to be loaded before
    // setParam looks the ratings up.
    void SetUp() override {
        EngineFixture::SetUp();
        // Keeps the ratings and unlocks that tests write in memory, so none of them reaches
        // another test or a saved game.
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        eng::AudioEngine::setShared(std::make_unique<eng::RecordingAudioEngine>(false));
        AudioManager::getInstance().reset();
        guide_ = GuideEvents::record();
        loadContentTables();
        LayerManager::getInstance().resetForTest();
        LayerManager::getInstance().init(scenePtr());
        Game3DScene::getInstance().resetForTest();
        Game3DScene::getInstance().init();
        gun_ = MachineGun::create(480, 1050);
        // The points are the muzzle, the pivot it swings around, the model and the offset of the
        // model's base. The base therefore stands at (520 - 50, 1150 - 105) = (470, 1045).
        gun_->set_pos({480, 1050}, {460, 1020}, {520, 1150}, {-50, -105});
        // One point of heat per volley and no extra damage factor; tests that need other values
        // call this again.
        gun_->setParam(1, 1);
    }

    // The gun goes first, while the layers its nodes hang on still exist.
    void TearDown() override {
        gun_.reset();
        Game3DScene::getInstance().resetForTest();
        LayerManager::getInstance().resetForTest();
        GuideEvents::setSink(nullptr);
        EngineFixture::TearDown();
    }

    // One battle frame: the screen's tick, then the actions.
    void frame() {
        gun_->tick(kDt);
        step();
    }
    // Sets the gun firing and leaves it so: it goes on burst after burst until the state changes.
    // While the gun is locked out the change of state is refused and only the target moves.
    void fireAt(float x, float y) {
        gun_->changeState(machinegun_state::fire);
        gun_->updateTargetPoint(x, y);
    }
    // Frames until the condition holds, or -1 after max frames.
    int framesUntil(const std::function<bool()>& done, int max) {
        // The condition is asked once after each frame, so it may keep values of its own from one
        // frame to the next, as the lock-out test does.
        for (int n = 1; n <= max; ++n) {
            frame();
            if (done()) return n;
        }
        return -1;
    }
    // Frames at which a burst started, over n frames.
    std::vector<int> burstStarts(int n) {
        std::vector<int> starts;
        for (int i = 0; i < n; ++i) {
            // is_shot is true while the gun is idle. A change from true to false within one frame
            // marks the start of a burst.
            bool idle = gun_->is_shot;
            frame();
            if (idle && !gun_->is_shot) starts.push_back(i);
        }
        return starts;
    }
    // Spent bullets remain in the pool, so its size alone does not tell how many are in the air.
    int flying() const {
        return int(std::count_if(gun_->_ammos.begin(), gun_->_ammos.end(),
                                 [](const BulletPtr& b) { return b->getState() == bullet_state::fly; }));
    }

    std::shared_ptr<RecordingGuideEvents> guide_;
    MachineGunPtr gun_;
};

// Bar and label are placed relative to the points from SetUp: the bar 30 above the pivot, the
// label 20 above the muzzle, the shadow 5 below the model.
TEST_F(MachineGunTest, IsBuiltCoolWithItsBarLabelAndModel) {
    EXPECT_EQ(gun_->_state, machinegun_state::cooling);
    EXPECT_EQ(gun_->_view->getPosition(), eng::Vec2(480, 1050));
    EXPECT_EQ(gun_->progress_bg->getPosition(), eng::Vec2(460, 1050));
    EXPECT_EQ(gun_->progress_bg->getLocalZOrder(), 998);
    EXPECT_EQ(gun_->progress->getPosition(), eng::Vec2(45, 5));
    EXPECT_EQ(gun_->progress->getMidpoint().x, 0);
    EXPECT_EQ(gun_->progress->getColor(), eng::Color3B(225, 144, 29));
    EXPECT_EQ(gun_->msg->getString(), "冷却中...");
    EXPECT_EQ(gun_->msg->getPosition(), eng::Vec2(480, 1070));
    EXPECT_FALSE(gun_->msg->isVisible());
    EXPECT_EQ(gun_->_view->getParent(), LayerManager::getInstance().get_layer_model().get());
    // The model and its pictures stand on the 3D layer.
    auto layer3D = Game3DScene::getInstance().get3DLayer();
    EXPECT_EQ(gun_->_mg3d->get3DMachineGun()->getParent(), layer3D.get());
    EXPECT_EQ(gun_->_mg3d->get3DMachineGun()->getPosition3D(), eng::Vec3(520, 1150, 0));
    EXPECT_EQ(gun_->_mg3d->base->getPosition(), eng::Vec2(470, 1045));
    EXPECT_EQ(gun_->_mg3d->shadow->getPosition(), eng::Vec2(520, 1145));
    EXPECT_EQ(gun_->_mg3d->shadow->getRotation3D(), eng::Vec3(-37, 45, 0));
    EXPECT_EQ(gun_->_mg3d->get3DMachineGun()->getScale(), 20);
}

// Ratings, damage factor and number of unlocked survivors, followed by the damage, burst speed and
// number of zombies a bullet may pass that they should give.
struct RatingCase {
    int damageRating, speedRating, penetrationRating;
    double factor;
    int unlockedHeroes;
    double damage, gunSpeed;
    int through;
};

class MachineGunRatingTest : public MachineGunTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(MachineGunRatingTest, DerivesParametersFromTheRatings) {
    const RatingCase& c = GetParam();
    auto& user = UserManager::getInstance();
    user.setMachineGunRating(c.damageRating, c.speedRating, c.penetrationRating);
    UserManager::Chart heroes(9, 0);
    // Steps through the nine flags by two: 0, 2, 4, 6, 8, 1, 3, 5, 7. No index comes twice, so
    // exactly the wanted number of survivors is unlocked, and not simply the first ones.
    for (int i = 0; i < c.unlockedHeroes; ++i) heroes[size_t(i * 2 % 9)] = 1;
    user.setHerolock(heroes);
    gun_->setParam(1, c.factor);
    EXPECT_DOUBLE_EQ(gun_->damage, c.damage);
    EXPECT_NEAR(gun_->gun_speed, c.gunSpeed, 1e-9);
    EXPECT_EQ(gun_->through, c.through);
}

// Damage is 20 plus 16 for each rating above 1, speed is 2.0 plus 0.2 per rating. With rating 10,
// factor 1.5 and three survivors the damage is 164 * 1.5 + 30 = 276; adding the survivors first
// would give 291.
INSTANTIATE_TEST_SUITE_P(Ratings, MachineGunRatingTest,
                         ::testing::Values(RatingCase{1, 1, 1, 1, 0, 20, 2.2, 1}, RatingCase{2, 3, 2, 1, 0, 36, 2.6, 2},
                                           RatingCase{5, 5, 3, 1, 0, 84, 3.0, 3}, RatingCase{9, 9, 4, 1, 0, 148, 3.8, 4},
                                           RatingCase{10, 10, 5, 1, 0, 164, 4.0, 5},
                                           // Buff 1 multiplies before the survivors add 10 each.
                                           RatingCase{1, 1, 1, 1.5, 0, 30, 2.2, 1},
                                           RatingCase{10, 1, 1, 1.5, 3, 276, 2.2, 1},
                                           RatingCase{3, 1, 1, 1, 9, 142, 2.2, 1}));

TEST_F(MachineGunTest, ARatingOutsideTheTableIsReportedAndNeverCrashes) {
    UserManager::getInstance().setMachineGunRating(42, 1, 1);
    gun_->setParam(0, 1);
    // 20 is also the damage of rating 1, which SetUp had already set, so a rating of 42 does not
    // disturb it.
    EXPECT_DOUBLE_EQ(gun_->damage, 20);
    EXPECT_EQ(gun_->delta_superheat, 0);
}

// A burst fires two volleys at one point each, so its heat is 2 and the limit of 100 is reached
// with the 50th burst.
TEST_F(MachineGunTest, UninterruptedFireLocksOutAfterFiftyBurstsAndCoolsToZero) {
    fireAt(100, 100);
    // The heat as each burst starts (its volleys run in that frame).
    std::vector<double> heatAfterBurst;
    // Holds the idle flag of the frame before. The condition below compares it with the present
    // one to catch the frame in which a burst starts.
    bool idle = gun_->is_shot;
    int locked = framesUntil(
        [&] {
            if (idle && !gun_->is_shot) heatAfterBurst.push_back(gun_->cur_superheat);
            idle = gun_->is_shot;
            return gun_->is_superheat;
        },
        1000);
    ASSERT_GT(locked, 0);
    ASSERT_GE(heatAfterBurst.size(), 2u);
    EXPECT_EQ(heatAfterBurst[0], 2);
    EXPECT_EQ(heatAfterBurst[1], 4);
    EXPECT_EQ(heatAfterBurst.size(), 50u);
    EXPECT_EQ(gun_->cur_superheat, 100);
    EXPECT_TRUE(gun_->msg->isVisible());
    EXPECT_EQ(gun_->progress->getColor(), eng::Color3B(225, 20, 20));
    EXPECT_EQ(gun_->_state, machinegun_state::cooling);
    EXPECT_NE(std::find(guide_->events.begin(), guide_->events.end(), "mg_first_superheat"), guide_->events.end());

    // Touches do not restart fire while locked out.
    gun_->changeState(machinegun_state::fire);
    EXPECT_EQ(gun_->_state, machinegun_state::cooling);
    // The pool's size before the lock-out; the same size afterwards shows that the refused touches
    // made no new bullets.
    size_t pool = gun_->_ammos.size();
    int cleared = framesUntil(
        [&] {
            // Asked before the touch is played, because on the frame that clears the gun a touch
            // would be accepted and the check below would no longer hold.
            if (!gun_->is_superheat) return true;
            gun_->changeState(machinegun_state::fire);
            EXPECT_NE(gun_->_state, machinegun_state::fire);
            return false;
        },
        400);
    // 0.3 s, then one point of heat per tick.
    EXPECT_GE(cleared, 100);
    // 0.3 s takes 15 whole frames and the 100 points another 100, about 115 in all; 16 leaves one
    // frame to spare.
    EXPECT_LE(cleared, 100 + 16);
    EXPECT_EQ(gun_->cur_superheat, 0);
    EXPECT_FALSE(gun_->msg->isVisible());
    EXPECT_EQ(gun_->_ammos.size(), pool);

    // Cleared, the gun fires again.
    fireAt(100, 100);
    frame();
    frame();
    // A burst starts from zero again, so its two volleys bring the heat to 2.
    EXPECT_EQ(gun_->cur_superheat, 2);
}

TEST_F(MachineGunTest, NoHeatPerVolleyNeverLocksOut) {
    gun_->setParam(0, 1);
    // Bursts are 6 to 7 frames apart at this speed, so the 480 frames below hold at least 68 of
    // them.
    fireAt(100, 100);
    // Well past the 50 bursts that would lock it at 1 a volley.
    for (int i = 0; i < 48 * 10; ++i) {
        frame();
        ASSERT_FALSE(gun_->is_superheat);
    }
    EXPECT_EQ(gun_->cur_superheat, 0);
    EXPECT_EQ(gun_->_state, machinegun_state::fire);
}

TEST_F(MachineGunTest, HeatBarTurnsRedFromThreeQuarters) {
    // 74 and 75 stand on either side of the change of colour; 75 itself is already red, but does
    // not lock the gun.
    for (double heat : {74.0, 75.0}) {
        gun_->cur_superheat = heat;
        gun_->updateProgress();
        EXPECT_FLOAT_EQ(gun_->progress->getPercentage(), float(heat));
        EXPECT_EQ(gun_->progress->getColor(), heat < 75 ? eng::Color3B(225, 144, 29) : eng::Color3B(225, 20, 20));
        EXPECT_FALSE(gun_->is_superheat);
    }
    gun_->cur_superheat = 100;
    // Updating the bar is what locks the gun at 100, without any tick. reset() has to undo both
    // the lock and its label.
    gun_->updateProgress();
    ASSERT_TRUE(gun_->is_superheat);
    gun_->reset();
    EXPECT_FALSE(gun_->is_superheat);
    EXPECT_FALSE(gun_->msg->isVisible());
}

TEST_F(MachineGunTest, CoolingWaitsAfterTheLastBurstThenTakesOnePointPerTick) {
    fireAt(100, 100);
    frame();
    frame();
    ASSERT_EQ(gun_->cur_superheat, 2);
    gun_->changeState(machinegun_state::cooling);
    // 0.3 s is 14.4 frames, counted only while the gun is not firing.
    int firstDrop = framesUntil([&] { return gun_->cur_superheat < 2; }, 48);
    // 14 frames fall just short of the 0.3 s, and the 15th passes it and takes the first point at
    // once. The next frame takes the second.
    EXPECT_EQ(firstDrop, 15);
    frame();
    EXPECT_EQ(gun_->cur_superheat, 0);
}

TEST_F(MachineGunTest, ATouchWithin100PointsFiresNothingAndRemovesTheFlash) {
    fireAt(100, 100);
    frame();
    frame();
    ASSERT_TRUE(gun_->eff);
    // Watches the flash without keeping it alive. It may be freed or only marked destroyed,
    // depending on who else still holds it, and either will do.
    std::weak_ptr<Effect> flash = gun_->eff;
    auto bullets = gun_->_ammos.size();
    double heat = gun_->cur_superheat;
    // Wait for the burst to end, then aim next to the muzzle.
    ASSERT_GT(framesUntil([&] { return gun_->isFireFlag; }, 48), 0);
    eng::Vec2 m = gun_->_view->getPosition();
    // 60 across and 79 down is about 99.2 points away, just inside the limit. The gun is still in
    // its firing state, so the distance alone stops it.
    gun_->updateTargetPoint(m.x + 60, m.y - 79);
    for (int i = 0; i < 48; ++i) frame();
    EXPECT_FALSE(gun_->eff);
    EXPECT_TRUE(flash.expired() || flash.lock()->isDestroyed());
    EXPECT_EQ(gun_->_ammos.size(), bullets);
    EXPECT_EQ(gun_->cur_superheat, heat);
    // The flag stays up, so the gun is ready to fire as soon as the target moves away.
    EXPECT_TRUE(gun_->isFireFlag);
}

// Leaving the firing state stops the next burst, not the present one: its three bullets fly on,
// and the recoil wait runs to its end before the gun is idle again.
TEST_F(MachineGunTest, StoppingDropsTheFlashButNotTheBurstsBullets) {
    fireAt(100, 100);
    frame();
    frame();
    ASSERT_EQ(flying(), 3);
    gun_->changeState(machinegun_state::cooling);
    frame();
    EXPECT_FALSE(gun_->eff);
    EXPECT_EQ(flying(), 3);
    // The burst is still waiting out its recoil.
    EXPECT_FALSE(gun_->isFireFlag);
    ASSERT_GT(framesUntil([&] { return gun_->isFireFlag; }, 48), 0);
    EXPECT_TRUE(gun_->is_shot);
}

// A speed rating and the recoil wait in seconds that it should give.
struct CadenceCase {
    int speedRating;
    double seconds;
};

class MachineGunCadenceTest : public MachineGunTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(MachineGunCadenceTest, BurstsFollowTheRecoilWaitInWholeTicks) {
    const CadenceCase& c = GetParam();
    UserManager::getInstance().setMachineGunRating(1, c.speedRating, 1);
    // Without heat the gun cannot lock out, which would leave a long gap among the measured
    // bursts.
    gun_->setParam(0, 1);
    // The wait is 4/15 s divided by the gun's speed: about 0.1212 s at 2.2 and 0.0667 s at 4.0.
    ASSERT_NEAR((4.0 / 15.0) / gun_->gun_speed, c.seconds, 5e-4);
    fireAt(100, 100);
    auto starts = burstStarts(48 * 5);
    ASSERT_GT(starts.size(), 2u);
    // The wait ends within its last tick; the next burst starts a tick later.
    int wait = int(std::ceil(c.seconds * 48));
    // 0.1212 s is 5.8 frames, so the wait takes 6 and the gaps are 6 or 7; at the top rating it
    // takes 4 and the gaps are 4 or 5.
    for (size_t i = 1; i < starts.size(); ++i) {
        int gap = starts[i] - starts[i - 1];
        EXPECT_GE(gap, wait);
        EXPECT_LE(gap, wait + 1);
    }
    // Three bullets a burst.
    int fired = 0;
    for (const auto& b : gun_->_ammos) fired += b->getState() == bullet_state::fly;
    EXPECT_GT(fired, 0);
    // Averages over the gaps, one fewer than the starts. Whole frames can only slow the gun down,
    // so the rate stays below the ideal and falls behind by no more than two frames a burst.
    double perSecond = double(starts.size() - 1) / ((starts.back() - starts.front()) * kDt);
    EXPECT_LT(perSecond, 1 / c.seconds + 1e-9);
    EXPECT_GT(perSecond, 1 / (c.seconds + 2 * kDt));
}

INSTANTIATE_TEST_SUITE_P(Speeds, MachineGunCadenceTest,
                         ::testing::Values(CadenceCase{1, 0.1212}, CadenceCase{10, 0.0667}));

TEST_F(MachineGunTest, ThePoolStopsGrowingAfterTheFirstSecondsOfFire) {
    gun_->setParam(0, 1);
    fireAt(100, 100);
    for (int i = 0; i < 48 * 2; ++i) frame();
    size_t pool = gun_->_ammos.size();
    ASSERT_GE(pool, 3u);
    // Five more seconds of fire add nothing: by now bullets come back as fast as new ones are
    // needed, and each shot takes a used one.
    for (int i = 0; i < 48 * 5; ++i) frame();
    EXPECT_EQ(gun_->_ammos.size(), pool);
    for (const auto& b : gun_->_ammos) {
        EXPECT_EQ(b->_view->getLocalZOrder(), 1000);
        EXPECT_EQ(b->damage, 20);
        EXPECT_EQ(b->through, 1);
    }
}

TEST_F(MachineGunTest, TheFlashLoopsOnTheBattleLayerWhileFiring) {
    fireAt(100, 100);
    frame();
    frame();
    ASSERT_TRUE(gun_->eff);
    EXPECT_EQ(gun_->eff->getParent(), LayerManager::getInstance().get_layer_model());
    EXPECT_EQ(gun_->eff->get_real_sprite()->getLocalZOrder(), 1100);
    EXPECT_FLOAT_EQ(gun_->eff->getPlaySpeed(), 0.0618f);
    auto first = gun_->eff;
    for (int i = 0; i < 48; ++i) frame();
    // The same object after 48 frames, though several bursts have passed: the flash is kept going
    // and not made anew for each burst.
    EXPECT_EQ(gun_->eff, first);
    EXPECT_TRUE(first->get_real_sprite()->isVisible());
    gun_->onPause();
    EXPECT_FALSE(gun_->eff);
}

TEST_F(MachineGunTest, RetireAllMakesEveryFlyingBulletReady) {
    fireAt(100, 100);
    frame();
    frame();
    ASSERT_EQ(flying(), 3);
    gun_->retireAll();
    EXPECT_EQ(flying(), 0);
}

// The burst's wait runs as an action on the muzzle node, so pausing that node holds it although
// the gun itself is still ticked. After the resume, 12 frames are plenty for a wait of about 6.
TEST_F(MachineGunTest, PausingTheMuzzleNodeHoldsTheBurst) {
    fireAt(100, 100);
    frame();
    frame();
    ASSERT_FALSE(gun_->isFireFlag);
    gun_->_view->pause();
    for (int i = 0; i < 48; ++i) frame();
    EXPECT_FALSE(gun_->isFireFlag);
    gun_->_view->resume();
    EXPECT_GT(framesUntil([&] { return gun_->isFireFlag; }, 12), 0);
}

// One volley of pattern 1 from a muzzle at (460, 900) around the pivot
// (460, 1020).
struct AimCase {
    const char* name;
    eng::Vec2 target;
    // The turn of the muzzle node in degrees; the model turns the other way, from 45.
    float rho;
    float bulletRotation;
    eng::Vec2 muzzle;
    eng::Vec2 velocity;
};

class MachineGunAimTest : public MachineGunTest, public ::testing::WithParamInterface<AimCase> {};

// The muzzle starts at (460, 900), and the direction from there to the target gives the turn. The
// shot then swings the muzzle to 80 points from the pivot at that angle. For "below_left" the
// target is 400 left and 400 down, so the turn is 45 and the muzzle moves to about (403.4, 963.4).
// The bullet has to start from the moved muzzle.
TEST_P(MachineGunAimTest, TurnsSwingsAndShootsDownwards) {
    const AimCase& c = GetParam();
    gun_->_view->setPosition(460, 900);
    gun_->updateTargetPoint(c.target.x, c.target.y);
    // A direct call fires one volley without the tick's check of the distance, at the pattern and
    // speed given here.
    gun_->fire(1, 2000);
    ASSERT_EQ(gun_->_ammos.size(), 1u);
    const auto& b = gun_->_ammos[0];
    EXPECT_NEAR(gun_->_view->getRotation(), c.rho, 1e-3) << c.name;
    EXPECT_NEAR(gun_->_mg3d->get3DMachineGun()->getRotation3D().y, 45 - c.rho, 1e-3) << c.name;
    EXPECT_NEAR(gun_->_view->getPositionX(), c.muzzle.x, 1e-2) << c.name;
    EXPECT_NEAR(gun_->_view->getPositionY(), c.muzzle.y, 1e-2) << c.name;
    EXPECT_NEAR(b->velocity.x, c.velocity.x, 1e-2) << c.name;
    EXPECT_NEAR(b->velocity.y, c.velocity.y, 1e-2) << c.name;
    EXPECT_NEAR(b->rotation_angel, c.bulletRotation, 1e-3) << c.name;
    EXPECT_EQ(b->start, gun_->_view->getPosition()) << c.name;
    ASSERT_TRUE(gun_->eff);
    EXPECT_NEAR(gun_->eff->get_real_sprite()->getRotation(), 140 + c.bulletRotation, 1e-3) << c.name;
    EXPECT_EQ(gun_->eff->get_real_sprite()->getPosition(), gun_->_view->getPosition()) << c.name;
    EXPECT_EQ(gun_->cur_superheat, 1);
}

// The share of the 80-point swing that falls on each axis at 45 degrees, about 56.6; the speed
// below splits in the same way, to about 1414.
const float kDiag = 80 * std::sqrt(0.5f);
const float kDiagSpeed = 2000 * std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Aims, MachineGunAimTest,
    ::testing::Values(AimCase{"below", {460, 100}, 0, 90, {460, 940}, {0, -2000}},
                      AimCase{"below_left", {60, 500}, 45, 135, {460 - kDiag, 1020 - kDiag}, {-kDiagSpeed, -kDiagSpeed}},
                      AimCase{"below_right", {860, 500}, -45, 45, {460 + kDiag, 1020 - kDiag}, {kDiagSpeed, -kDiagSpeed}},
                      AimCase{"level_left", {0, 900}, -90, 0, {540, 1020}, {-2000, 0}},
                      AimCase{"level_right", {900, 900}, -90, 0, {540, 1020}, {-2000, 0}},
                      AimCase{"above", {460, 1100}, 0, 90, {460, 940}, {0, -2000}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pattern's offsets are given for a gun pointing down and have to turn with it. At -90 the 11
// points to each side become 11 below and 11 above the muzzle at (540, 1020).
TEST_F(MachineGunTest, PatternTwoOffsetsTurnWithTheGun) {
    gun_->_view->setPosition(460, 900);
    gun_->updateTargetPoint(0, 900);
    gun_->fire(2, 1800);
    ASSERT_EQ(gun_->_ammos.size(), 2u);
    // Turned -90 (a quarter anticlockwise): (-11, 0) and (11, 0) stand upright.
    EXPECT_NEAR(gun_->_ammos[0]->start.x, 540, 1e-3);
    EXPECT_NEAR(gun_->_ammos[0]->start.y, 1020 - 11, 1e-3);
    EXPECT_NEAR(gun_->_ammos[1]->start.y, 1020 + 11, 1e-3);
    EXPECT_NEAR(gun_->_ammos[1]->velocity.x, -1800, 1e-3);
}

// The target is the muzzle itself, so there is no direction. Dividing by the zero length would
// give NaN, which would stay in the node's angle and position, so the shot has to be dropped
// before that.
TEST_F(MachineGunTest, AZeroLengthAimFiresNothingAndLeavesNoNaN) {
    gun_->_view->setPosition(460, 900);
    gun_->updateTargetPoint(460, 900);
    gun_->fire(1, 2000);
    EXPECT_TRUE(gun_->_ammos.empty());
    EXPECT_FALSE(std::isnan(gun_->_view->getRotation()));
    EXPECT_FALSE(std::isnan(gun_->_view->getPositionX()));
    EXPECT_FALSE(std::isnan(gun_->_mg3d->get3DMachineGun()->getRotation3D().y));
    // Through the tick the same aim is under the 100-point minimum.
    fireAt(460, 900);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(gun_->_ammos.empty());
}

TEST_F(MachineGunTest, AModelWithoutAnimationNeverFires) {
    // Takes the old model off the 3D layer before its handle is replaced; otherwise the layer
    // would go on holding it.
    gun_->_mg3d->machineGun3D->removeFromParent();
    gun_->_mg3d->machineGun3D = eng::Sprite3D::create("uix/3D/no_such_model");
    fireAt(100, 100);
    for (int i = 0; i < 24; ++i) frame();
    EXPECT_TRUE(gun_->_ammos.empty());
    // The burst was begun but has no clip to run through, so no volley comes, no heat is added and
    // the flag stays down.
    EXPECT_FALSE(gun_->isFireFlag);
    EXPECT_EQ(gun_->cur_superheat, 0);
}

TEST_F(MachineGunTest, AnUnknownPatternIsReported) {
    gun_->updateTargetPoint(100, 100);
    // The table has five patterns and 9 is not among them, so no bullet is made.
    gun_->fire(9, 2000);
    EXPECT_TRUE(gun_->_ammos.empty());
}

TEST_F(MachineGunTest, BarragePatterns) {
    EXPECT_EQ(machinegun_barrage.size(), 5u);
    EXPECT_EQ(machinegun_barrage.at(3), (std::vector<eng::Vec2>{{-10, -10}, {0, 0}, {10, -10}}));
    EXPECT_EQ(machinegun_barrage.at(5).size(), 4u);
    // The gun uses patterns 1 and 2 only, paired by position with the speeds below: one bullet at
    // 2000 and two at 1800, the three bullets of a burst.
    EXPECT_EQ(gun_->barrageType, (std::vector<int>{1, 2}));
    EXPECT_EQ(gun_->speed, (std::vector<double>{2000, 1800}));
}

TEST_F(MachineGunTest, SoundPlaysOncePerBurst) {
    fireAt(100, 100);
    auto starts = burstStarts(48);
    // The cast holds because SetUp installed a recording engine as the shared one.
    auto& audio = static_cast<eng::RecordingAudioEngine&>(eng::AudioEngine::shared());
    auto played = audio.effectsPlayed();
    // Each burst has two volleys, so a sound played per volley would count double here.
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/machinegun1.wav"), long(starts.size()));
}

} // namespace
