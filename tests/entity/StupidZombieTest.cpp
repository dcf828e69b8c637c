/*
 * Checks one zombie's life against the real content tables: stats by kind and day, walking,
 * attacking, staggering, dying, knock-back and crowding. Tests create zombies through the entity
 * registry, give them a path and advance them by hand, one tick and one engine step per frame, so
 * the expected values come from frame counts. The battle driver singleton carries the shared
 * state: line hit points, speed and reward multipliers, effect counters and the pointer to the
 * fight window. Multipliers have to be set before a zombie is spawned, while the fight window has
 * to be attached before a death that should clear its table.
 */
#include "entity/StupidZombie.h"

#include "config/ContentTables.h"
#include "core/AudioManager.h"
#include "core/Effect.h"
#include "core/Model.h"
#include "engine/Console.h"
#include "core/EntityManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "engine/RecordingAudioEngine.h"
#include "entity/BattleGrid.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "support/EngineFixture.h"
#include "ui/dlg/DlgFight.h"
#include "utils/Random.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// Length of one battle frame in seconds. The frame counts below rest on it: at 60 points a second
// a zombie covers 60 / 48 = 1.25 points per tick.
constexpr float kDt = 1.0f / 48.0f;

// Rebuilds the singletons around each test, since driver, layers and registry would otherwise
// carry state from one test into the next.
class StupidZombieTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::AudioEngine::setShared(std::make_unique<eng::RecordingAudioEngine>(false));
        AudioManager::getInstance().reset();
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        LayerManager::getInstance().resetForTest();
        LayerManager::getInstance().init(scenePtr());
        EntityManager::getInstance().resetForTest();
        GameSceneManager::getInstance().resetForTest();
        // A fixed seed makes draws from the shared generator repeat from run to run.
        Random::shared().setSeed(11);
        loadContentTables();
        // spawn creates zombies by class name, so the class has to be registered before the first
        // test body runs.
        registerZombieClasses();
        // Attacks on the first day hurt nothing, yet a line at 0 would fall.
        driver().curHP = driver().maxHP = 1000;
    }

    void TearDown() override {
        // Some tests point this at a DlgFight on their own stack, which is gone by now. It is
        // cleared before the resets so that none of them can follow it.
        driver().fight_ui = nullptr;
        EntityManager::getInstance().resetForTest();
        GameSceneManager::getInstance().resetForTest();
        LayerManager::getInstance().resetForTest();
        AudioManager::getInstance().reset();
        eng::AudioEngine::setShared(nullptr);
        EngineFixture::TearDown();
    }

    static GameSceneManager& driver() { return GameSceneManager::getInstance(); }
    static eng::Layer& canvas() { return *LayerManager::getInstance().get_layer_model(); }

    // As the spawner makes one: through the registry with the zombie model.
    static std::shared_ptr<StupidZombie> spawn(int kind, int day, eng::Vec2 at) {
        auto id = GameWorld::getInstance().create_entity("StupidZombie", {{"model", std::string("zombie")}});
        EXPECT_TRUE(id.has_value());
        auto z = std::dynamic_pointer_cast<StupidZombie>(EntityManager::getInstance().get_entity(id.value_or(0)));
        EXPECT_NE(z, nullptr);
        // Kind and day decide the stats, and the driver's multipliers are taken in during spawn.
        // Changing a multiplier afterwards leaves this zombie as it is.
        z->setTypeID(kind, day);
        z->set_position(at.x, at.y);
        return z;
    }

    // One battle frame for these zombies: their tick, then the engine's frame.
    static void frames(int n, const std::vector<std::shared_ptr<StupidZombie>>& zs) {
        for (int i = 0; i < n; ++i) {
            // Ticks are handed out here, while step moves clips and effects on. A zombie left out
            // of the list therefore stops walking although the engine keeps running.
            for (auto& z : zs) z->tick(kDt);
            step(1);
        }
    }

    // Line damage is the observable trace of blowWall: a day after the first,
    // so the line can be hurt, with hit points to spare.
    static void hurtableLine() {
        UserManager::getInstance().setDays(2);
        driver().curHP = driver().maxHP = 1000;
    }
    // Measured from 1000, so it holds only while the line started there, as hurtableLine sets it.
    static double lineDamage() { return 1000 - driver().curHP; }
};

// --- stats -----------------------------------------------------------------------

struct KindStats {
    int kind;
    // Column order has to match kDays, because the test pairs the two by index.
    double blood[7];  // days 1, 2, 3, 4, 5, 6, 10
    float speed;      // f = 1
    float box;
    double reward[3];  // days 1, 2, 3 at t = 1
};

// Blood does not simply grow with the day. Kind 1 gains 5 a day from day 2 to day 4, leaps to 450
// on day 5, falls to 350 on day 6 and then gains 50 a day, giving 350 + 4 * 50 = 550 on day 10.
const KindStats kKinds[] = {
    {1, {1, 15, 20, 25, 450, 350, 550}, 60, 60, {2, 4, 6}},
    {2, {1, 17, 22, 27, 480, 370, 570}, 60, 70, {5, 7, 9}},
    {3, {1, 13, 18, 23, 420, 330, 530}, 80, 50, {4, 6, 8}},
    {4, {1, 55, 60, 65, 1050, 750, 950}, 40, 100, {20, 22, 24}},
};
const int kDays[] = {1, 2, 3, 4, 5, 6, 10};

TEST_F(StupidZombieTest, StatsFollowKindAndDay) {
    // Seconds per clip frame, indexed by kind - 1.
    const double animate[] = {0.08, 0.1, 0.12, 0.11};
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.kind);
        for (int d = 0; d < 7; ++d) {
            auto z = spawn(k.kind, kDays[d], {0, 0});
            EXPECT_NEAR(z->_blood, k.blood[d], 1e-9) << "day " << kDays[d];
        }
        for (int d = 1; d <= 3; ++d) EXPECT_DOUBLE_EQ(spawn(k.kind, d, {0, 0})->_Rrewarddollar, k.reward[d - 1]);

        // Spawned at the origin so that the rectangle check below can expect a left edge of minus
        // half the box: -30 for kind 1's box of 60.
        auto z = spawn(k.kind, 2, {0, 0});
        EXPECT_EQ(z->_id, k.kind);
        EXPECT_EQ(z->pre_animate, "zombie" + std::to_string(k.kind));
        EXPECT_FLOAT_EQ(z->_speed, k.speed);
        EXPECT_FLOAT_EQ(z->_width, k.box);
        EXPECT_FLOAT_EQ(z->_height, k.box);
        // The sprite is scaled from a base of 50 points: a box of 60 gives 1.2, a box of 100 gives
        // 2.
        EXPECT_FLOAT_EQ(z->get_real_sprite()->getScaleX(), k.box / 50);
        EXPECT_FLOAT_EQ(z->_animateSpeed, static_cast<float>(animate[k.kind - 1]));
        EXPECT_FLOAT_EQ(z->get_Model()->getPlaySpeed(), z->_animateSpeed);
        EXPECT_DOUBLE_EQ(z->_harm, k.kind == 4 ? 5 : 1);
        const auto rect = z->getRect();
        ASSERT_TRUE(rect.has_value());
        EXPECT_FLOAT_EQ(rect->getMinX(), -k.box / 2);
        EXPECT_FLOAT_EQ(rect->size.height, k.box);

        // Speed is multiplied and clip frame time divided by the same factor, so legs keep up with
        // the walk. For kind 1 that is 60 * 1.5 = 90 points a second and 0.08 / 1.5 = 0.053 s a
        // frame; the day 3 reward becomes 6 * 2 = 12.
        driver().zombie_speed_times = 1.5;
        driver().rewordTimes = 2;
        auto fast = spawn(k.kind, 3, {0, 0});
        EXPECT_FLOAT_EQ(fast->_speed, k.speed * 1.5f);
        EXPECT_FLOAT_EQ(fast->_animateSpeed, static_cast<float>(animate[k.kind - 1] / 1.5));
        EXPECT_DOUBLE_EQ(fast->_Rrewarddollar, k.reward[2] * 2);
        // Zombies made before keep their speed.
        EXPECT_FLOAT_EQ(z->_speed, k.speed);
        // The next kind in the loop expects the plain values, so both multipliers go back to 1.
        driver().zombie_speed_times = 1;
        driver().rewordTimes = 1;
    }
}

TEST_F(StupidZombieTest, UnknownKindKeepsDefaultsAndSaysSo) {
    // Has to exist before spawn, because the message is printed while the kind is being set.
    eng::ConsoleCapture out;
    auto z = spawn(9, 1, {0, 0});
    EXPECT_EQ(z->_id, 0);
    EXPECT_TRUE(out.contains("ZombieBase::setTypeID: no monster record for kind 9"));
}

// --- walking ---------------------------------------------------------------------

TEST_F(StupidZombieTest, WalksTwoPointPathThenAttacks) {
    // Kind 1 walks 60 points a second: each 60-point leg takes 48 frames.
    auto z = spawn(1, 2, {100, 0});
    EXPECT_EQ(z->getState(), zombie_state::JUMP);
    z->setPath({{100, 60}, {100, 120}});
    EXPECT_EQ(z->getState(), zombie_state::MOVE);

    // 47 * 1.25 = 58.75, one tick short of the waypoint. The index already reads 1 during the
    // first leg, so it names the waypoint after the current target.
    frames(47, {z});
    EXPECT_EQ(z->_pathIndex, 1);
    EXPECT_NEAR(z->_posY, 58.75, 1e-3);
    frames(1, {z});
    EXPECT_EQ(z->_pathIndex, 2);
    // Arrival only closes the leg. The next one takes its start point on a later tick, which is
    // why _startY is checked after more frames.
    EXPECT_FALSE(z->_isBegan);

    frames(47, {z});
    EXPECT_EQ(z->getState(), zombie_state::MOVE);
    // The second leg starts where the first one ended.
    EXPECT_NEAR(z->_startY, 60, 1e-3);
    frames(1, {z});
    EXPECT_EQ(z->getState(), zombie_state::ATTACK);
    EXPECT_NEAR(z->get_position().y, 120, 1e-3);
    // Drawing order and cell follow the last walked position.
    EXPECT_EQ(z->get_real_sprite()->getLocalZOrder(), 950 - 120);
    EXPECT_EQ(z->_rectID, BattleGrid::cellOf(100, 120, -2));
}

TEST_F(StupidZombieTest, IdleStandsStillAndPauseHoldsPositionButNotTime) {
    auto idle = spawn(1, 2, {100, 0});
    auto held = spawn(1, 2, {300, 0});
    idle->setPath({{100, 600}});
    held->setPath({{300, 600}});
    frames(1, {idle, held});
    // Both flags are set after one moving frame, so each zombie has begun its leg and stands at
    // 1.25. Idling stops the leg's clock as well as the position; a pause lets the clock run on.
    idle->is_idle = true;
    held->isPause = true;
    frames(24, {idle, held});
    EXPECT_NEAR(idle->_posY, 1.25, 1e-3);
    EXPECT_NEAR(idle->_time, kDt, 1e-6);
    EXPECT_NEAR(held->_posY, 1.25, 1e-3);
    EXPECT_NEAR(held->_time, 25 * kDt, 1e-4);
    // The held one jumps to where its clock says once let go.
    held->isPause = false;
    frames(1, {held});
    // Position is worked out from the leg's elapsed time, not added up per tick: 26 ticks give
    // 32.5, including the 24 spent paused.
    EXPECT_NEAR(held->_posY, 26 * 1.25, 1e-2);
}

TEST_F(StupidZombieTest, ZombieMadeAfterSpeedUpWalksOneAndAHalfTimesFaster) {
    auto slow = spawn(1, 2, {100, 0});
    driver().zombie_speed_times = 1.5;
    auto fast = spawn(1, 2, {300, 0});
    slow->setPath({{100, 90}});
    fast->setPath({{300, 90}});
    // 90 points: 72 frames at 60 points a second, 48 at 90.
    frames(47, {slow, fast});
    EXPECT_EQ(fast->getState(), zombie_state::MOVE);
    frames(1, {slow, fast});
    EXPECT_EQ(fast->getState(), zombie_state::ATTACK);
    // 47 + 1 + 23 = 71 frames, one short of the slow zombie's 72.
    frames(23, {slow, fast});
    EXPECT_EQ(slow->getState(), zombie_state::MOVE);
    frames(1, {slow, fast});
    EXPECT_EQ(slow->getState(), zombie_state::ATTACK);
    // Play speed is time per clip frame, so the larger value belongs to the slower zombie.
    EXPECT_FLOAT_EQ(slow->get_Model()->getPlaySpeed() / fast->get_Model()->getPlaySpeed(), 1.5f);
}

TEST_F(StupidZombieTest, PathOfAnInvisibleZombieIsIgnored) {
    auto z = spawn(1, 2, {0, 0});
    z->setVisible(false);
    z->setPath({{0, 100}});
    // setPath gives up before storing anything, leaving the state a zombie has before its first
    // path.
    EXPECT_EQ(z->getState(), zombie_state::JUMP);
    EXPECT_TRUE(z->_path.empty());
}

// --- attack loop -------------------------------------------------------------------

TEST_F(StupidZombieTest, AttackHurtsTheLineOncePerClip) {
    hurtableLine();
    // Kind 1's attack clip: 7 frames of 0.08 s, about 27 battle frames.
    auto z = spawn(1, 2, {200, 700});
    // The single waypoint is where the zombie already stands, so the leg ends on the first tick
    // and the attack starts at once.
    z->setPath({{200, 700}});
    frames(1, {z});
    ASSERT_EQ(z->getState(), zombie_state::ATTACK);
    frames(24, {z});
    EXPECT_EQ(lineDamage(), 0) << "the first blow comes one clip after arrival";
    frames(6, {z});
    EXPECT_EQ(lineDamage(), 1);
    // 240 frames in all hold eight full clips of about 27 frames (216) but not a ninth (243). Kind
    // 1 takes 1 point per blow, hence 8.
    frames(240 - 31, {z});
    EXPECT_EQ(lineDamage(), 8);
}

TEST_F(StupidZombieTest, DeathMidAttackNeverCompletesTheClip) {
    hurtableLine();
    auto z = spawn(2, 2, {200, 700});
    z->setPath({{200, 700}});
    frames(20, {z});
    ASSERT_EQ(z->getState(), zombie_state::ATTACK);
    // Kind 2 has 17 blood on day 2, so 100 kills; blow returns true for the hit that kills.
    EXPECT_TRUE(z->blow(100, Weapon::none));
    EXPECT_EQ(z->getState(), zombie_state::DIE);
    // Long enough for several attack clips, so a clip-end callback that outlived the state change
    // would show up as line damage.
    frames(200, {z});
    EXPECT_EQ(lineDamage(), 0);
}

// --- state changes -------------------------------------------------------------------

TEST_F(StupidZombieTest, StaggerReturnsToWalkingExceptForTheDog) {
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        auto z = spawn(kind, 2, {100, 100});
        z->setPath({{100, 900}});
        z->changeState(zombie_state::HIT);
        if (kind == 3) {
            // The dog refuses the stagger within changeState itself; no frame has to pass.
            EXPECT_EQ(z->getState(), zombie_state::MOVE);
            continue;
        }
        EXPECT_EQ(z->getState(), zombie_state::HIT);
        // The stagger clip: 4 frames of 0.08 s, about 16 battle frames.
        frames(20, {z});
        EXPECT_EQ(z->getState(), zombie_state::MOVE);
    }
}

// --- damage and death -------------------------------------------------------------------

TEST_F(StupidZombieTest, FirstDayZombieDiesOfAnyHitAndOnlyOnce) {
    auto z = spawn(4, 1, {100, 300});
    z->setPath({{100, 900}});
    frames(1, {z});
    EXPECT_TRUE(z->blow(1, Weapon::none));
    EXPECT_EQ(z->getState(), zombie_state::DIE);
    EXPECT_EQ(driver().blood_eff_count, 1);
    // A hit on a dying zombie returns false and adds no second blood effect.
    EXPECT_FALSE(z->blow(50, Weapon::none));
    EXPECT_EQ(driver().blood_eff_count, 1);
    // Neither ticks nor knock-backs move a dying zombie.
    const float y = z->get_position().y;
    // 1000 is far above the first threshold of 30, yet blow_blood stays 0: a dying zombie leaves
    // repelled before the damage is counted.
    z->repelled(1000, 270);
    frames(3, {z});
    EXPECT_EQ(z->get_position().y, y);
    EXPECT_EQ(z->blow_blood, 0);
}

TEST_F(StupidZombieTest, HitThatLeavesBloodShowsOneSplashAtATime) {
    // Kind 1 has 450 blood on day 5, enough to survive the 130 points dealt in this test.
    auto z = spawn(1, 5, {200, 400});
    z->setPath({{200, 900}});
    frames(1, {z});
    const size_t before = canvas().getChildren().size();
    EXPECT_FALSE(z->blow(100, Weapon::none));
    EXPECT_DOUBLE_EQ(z->_blood, 350);
    ASSERT_NE(z->eff2, nullptr);
    EXPECT_EQ(z->eff2->getModelName(), "criticalBlood");
    auto sprite = z->eff2->get_real_sprite();
    EXPECT_EQ(sprite->getParent(), &canvas());
    EXPECT_EQ(sprite->getLocalZOrder(), static_cast<int>(950 - std::fabs(z->_posY)));
    EXPECT_GE(sprite->getScaleX(), 0.4f - 1e-6f);
    EXPECT_LE(sprite->getScaleX(), 0.7f + 1e-6f);
    // The splash sits 30 points right of and 80 below the zombie's position, with up to 5 points
    // of scatter each way; the extra 0.001 absorbs float rounding.
    EXPECT_NEAR(sprite->getPosition().x, z->_posX + 30, 5.001);
    EXPECT_NEAR(sprite->getPosition().y, z->_posY - 80, 5.001);

    auto first = z->eff2;
    // eff2 works as a single slot: while it is taken, a hit still costs blood but adds no node to
    // the layer.
    EXPECT_FALSE(z->blow(10, Weapon::none));
    EXPECT_EQ(z->eff2, first);
    EXPECT_EQ(canvas().getChildren().size(), before + 1);

    // The slot frees when the splash has played.
    for (int i = 0; i < 200 && z->eff2; ++i) step(1);
    EXPECT_EQ(z->eff2, nullptr);
    // The test's own reference keeps the effect readable after the zombie has let it go.
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_FALSE(z->blow(10, Weapon::none));
    EXPECT_NE(z->eff2, nullptr);

    // A survivor's bullet also leaves its hit mark; other weapons do not.
    EXPECT_TRUE(driver().heroeff.empty());
    // The splash slot is full again at this point, which shows that the hit mark does not depend
    // on it.
    z->blow(10, Weapon::hero);
    ASSERT_EQ(driver().heroeff.size(), 1u);
    EXPECT_EQ(driver().heroeff[0]->getPosition(), eng::Vec2(z->_posX, z->_posY));
}

TEST_F(StupidZombieTest, DeathClipEndTakesTheZombieOutOfWorldAndTable) {
    DlgFight fight;
    driver().fight_ui = &fight;
    auto z = spawn(3, 2, {200, 400});
    // The death clip's end removes the entry by entity id, so the key has to be that id.
    fight.zombies[z->get_id()] = z;
    z->setPath({{200, 900}});
    frames(1, {z});
    EXPECT_TRUE(z->blow(1000, Weapon::none));
    // The death clip: 6 frames of 0.12 s, about 35 battle frames.
    frames(30, {z});
    EXPECT_TRUE(z->is_in_world());
    EXPECT_EQ(fight.zombies.count(z->get_id()), 1u);
    frames(10, {z});
    EXPECT_FALSE(z->is_in_world());
    EXPECT_EQ(z->get_Model(), nullptr);
    EXPECT_TRUE(fight.zombies.empty());
    EXPECT_FALSE(z->isVisible());
    EXPECT_FALSE(z->getRect().has_value());
    // It stays registered until the next battle's clean-up.
    EXPECT_NE(EntityManager::getInstance().get_entity(z->get_id()), nullptr);
    GameWorld::getInstance().destroy_allentity();
}

// The table is the only owner, as when the registry has been cleared: deaths
// inside the battle tick's walk over the table, and from the death clip's own
// end, must not touch a freed zombie.
TEST_F(StupidZombieTest, DyingWhileTheTableIsWalkedIsSafe) {
    DlgFight fight;
    driver().fight_ui = &fight;
    // Weak pointers watch the zombies without owning them; a strong one would hide an early
    // release.
    std::vector<std::weak_ptr<StupidZombie>> watched;
    for (int i = 0; i < 6; ++i) {
        auto z = spawn(1 + i % 4, 1, {50.0f + 90 * i, 100});
        z->setPath({{50.0f + 90 * i, 900}});
        fight.zombies[z->get_id()] = z;
        watched.push_back(z);
    }
    // The registry lets go: the table alone keeps them.
    EntityManager::getInstance().resetForTest();
    auto walk = [&](bool killEven) {
        // The copy holds a reference to each zombie during the walk, so a death can erase its map
        // entry without breaking the iteration or freeing the object in use.
        std::vector<std::shared_ptr<StupidZombie>> snapshot;
        for (auto& [id, z] : fight.zombies) snapshot.push_back(z);
        for (auto& z : snapshot) {
            // Passes over a zombie that left the table earlier in the same walk.
            if (!fight.zombies.count(z->get_id())) continue;
            z->tick(kDt);
            // die takes the zombie out of the table at once, whereas a fatal blow starts the death
            // clip and the removal comes at its end.
            if (killEven && z->get_id() % 2 == 0) z->die();
            else if (!killEven) z->blow(1, Weapon::none);
        }
    };
    walk(true);
    EXPECT_EQ(fight.zombies.size(), 3u);
    // Odd indexes hold the even ids. With the snapshot gone and the table entry erased, nothing
    // may still own them.
    for (int i = 1; i < 6; i += 2) EXPECT_TRUE(watched[i].expired()) << i;
    walk(false);
    for (int i = 0; i < 60; ++i) {
        walk(false);
        // Stepped outside walk, when no snapshot exists: a clip that ends here removes the zombie
        // while the table holds the last lasting reference.
        step(1);
    }
    EXPECT_TRUE(fight.zombies.empty());
    for (auto& w : watched) EXPECT_TRUE(w.expired());
}

// --- knock-back -------------------------------------------------------------------

TEST_F(StupidZombieTest, KnockBackPushesAlongTheBulletAndCutsThePath) {
    struct Case {
        double angle;
        eng::Vec2 push;
    };
    // Angles are in degrees and the push is 30 * (cos a, -sin a). At 315 both parts are 30 *
    // 0.7071 = 21.2132.
    const Case cases[] = {{270, {0, 30}}, {0, {30, 0}}, {315, {21.2132f, 21.2132f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto z = spawn(1, 2, {200, 300});
        z->setPath({{200, 500}, {300, 800}});
        frames(1, {z});
        const eng::Vec2 at = z->get_real_sprite()->getPosition();
        z->repelled(20, c.angle);
        EXPECT_EQ(z->get_real_sprite()->getPosition(), at) << "below the threshold";
        // Damage adds up across hits: 20 + 10 reaches the threshold of 30 exactly, and reaching it
        // is enough.
        z->repelled(10, c.angle);
        EXPECT_NEAR(z->get_real_sprite()->getPosition().x, at.x + c.push.x, 1e-3);
        EXPECT_NEAR(z->get_real_sprite()->getPosition().y, at.y + c.push.y, 1e-3);
        EXPECT_EQ(z->getState(), zombie_state::HIT);
        // The threshold doubles with each push, here from 30 to 60.
        EXPECT_EQ(z->back_damage, 60);
        ASSERT_EQ(z->_path.size(), 1u);
        EXPECT_EQ(z->_path[0], eng::Vec2(300, 800));
        // Hits while staggering count nothing.
        z->repelled(100, c.angle);
        // Still 30, because repelled ignores damage in the HIT state.
        EXPECT_EQ(z->blow_blood, 30);
    }
}

TEST_F(StupidZombieTest, AfterKnockBackTheZombieWalksStraightToItsDefencePoint) {
    auto z = spawn(1, 2, {200, 300});
    // The last waypoint lies lower than the first, so the highest y reached tells whether the
    // first was visited.
    z->setPath({{200, 500}, {260, 420}});
    frames(1, {z});
    z->repelled(30, 270);
    frames(20, {z});
    ASSERT_EQ(z->getState(), zombie_state::MOVE);
    float highest = 0;
    // From about (200, 331) to (260, 420) is some 107 points, or 86 frames; the limit of 200
    // merely keeps a stuck zombie from looping forever.
    for (int i = 0; i < 200 && z->getState() == zombie_state::MOVE; ++i) {
        frames(1, {z});
        highest = std::max(highest, z->get_position().y);
    }
    EXPECT_EQ(z->getState(), zombie_state::ATTACK);
    EXPECT_NEAR(z->get_position().x, 260, 1);
    EXPECT_LE(highest, 421) << "the first waypoint at y 500 was visited";
}

TEST_F(StupidZombieTest, KnockBackThresholdsDoubleAndTheDogKeepsWalking) {
    auto dog = spawn(3, 2, {200, 300});
    dog->setPath({{200, 900}});
    frames(1, {dog});
    std::vector<float> pushes;
    for (int i = 0; i < 12; ++i) {
        const float y = dog->get_real_sprite()->getPosition().y;
        dog->repelled(10, 270);
        // No frame runs in this loop, so the sprite moves by pushes alone. The damage total is not
        // reset by a push, which is why the recorded values are the thresholds themselves.
        if (dog->get_real_sprite()->getPosition().y - y > 29) pushes.push_back(static_cast<float>(dog->blow_blood));
        EXPECT_EQ(dog->getState(), zombie_state::MOVE);
    }
    // 30, 60 and 120 reached within 120 points of damage.
    EXPECT_EQ(pushes, (std::vector<float>{30, 60, 120}));
    EXPECT_EQ(dog->back_damage, 240);
}

// --- crowd --------------------------------------------------------------------------

TEST_F(StupidZombieTest, CrowdCountsOnlyCloseZombiesAhead) {
    struct Case {
        eng::Vec2 other;
        bool counts;
    };
    // This zombie stands at (200, 300); radius 40.
    const Case cases[] = {
        {{200, 330}, true},   {{200, 340}, true},   {{224, 332}, true},  {{200, 341}, false},
        {{200, 300}, false},  {{200, 280}, false},  {{170, 320}, true},  {{240, 301}, false},
    };
    // Ahead means a larger y, and the radius is inclusive: (224, 332) is sqrt(24 * 24 + 32 * 32) =
    // 40 away and counts, while (240, 301) is just over 40 and does not. An equal y is not ahead.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y);
        auto me = spawn(1, 2, {200, 300});
        auto other = spawn(2, 2, c.other);
        EXPECT_EQ(me->checkInCircle(*other, 40), c.counts ? 1 : 0);
        // The return value is a running total kept in the zombie, so asking again about the same
        // neighbour counts it twice. Each case spawns a fresh zombie to start from 0.
        EXPECT_EQ(me->checkInCircle(*other, 40), c.counts ? 2 : 0);
    }
    // Kind 4 does not count neighbours, even one 20 points ahead.
    auto king = spawn(4, 2, {200, 300});
    EXPECT_EQ(king->checkInCircle(*spawn(1, 2, {200, 320}), 40), 0);
    EXPECT_EQ(king->in_circle_count, 0);
}

} // namespace
