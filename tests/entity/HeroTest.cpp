/*
 * Checks the survivors who fight beside the player: which slot shows whom, when each attacks, and
 * where its bullets go. Unlock flags are set first, then a battle is started, because placement
 * reads them as the battle is shown. From there the tests step frame by frame and watch a hero's
 * clock, its shot count and its bullet pool. Some skip the clock and call fire() directly to look
 * at a single bullet. Slots and survivors are numbered apart: slot 5 holds survivor 6.
 */
#include "entity/Hero.h"

#include "battle/BattleFixture.h"
#include "config/SurvivorConfig.h"
#include "core/LayerManager.h"
#include "engine/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Chart = UserManager::Chart;

class HeroTest : public vtest::BattleFixture {
protected:
    // Slots count from 1, the vector from 0.
    Hero& hero(int slot) { return *fight()->heros[slot - 1]; }

    // A battle with only `slot` fighting, the spawner held and one zombie
    // standing still at (x, y) that no shot can kill.
    StupidZombie& battleWithOneTarget(int slot, float x, float y) {
        // One flag per survivor, not per slot, so the slot is turned into its survivor's number
        // first: slot 5 sets index 5, which is survivor 6.
        Chart locks(9, 0);
        locks[survivorIdOfSlot(slot) - 1] = 1;
        user().setHerolock(locks);
        startBattle(3);
        fight()->changeRefreshMonster(1e6f, 0);
        // Walks a copy of the table, since removing a zombie changes the table itself and would
        // break the iteration. The copy also keeps each zombie alive until the loop is done.
        for (auto& [id, z] : std::map<int, std::shared_ptr<StupidZombie>>(fight()->zombies)) {
            driver().removeMonster(id);
        }
        auto z = driver().createMonster(fight()->zombies);
        EXPECT_TRUE(z);
        z->isPause = true;
        z->_blood = 1e9;
        // The position is kept both in these fields and on the sprite. Both are set, so that
        // aiming, hits and the picture agree on one spot.
        z->_posX = x;
        z->_posY = y;
        z->get_Model()->get_real_sprite()->setPosition(x, y);
        // The reference stays good only as long as the fight's table holds the zombie; the local
        // pointer ends here.
        return *z;
    }

    // The clip's name alone is not enough, as a finished clip may still be the current one; it
    // must also be playing.
    bool attacking(int slot) {
        auto* anim = hero(slot).armature->getAnimation();
        return anim->getCurrentMovementID() == hero(slot).attackClip() && anim->isPlaying();
    }

    // Counts by state, since landed bullets stay in the pool for reuse.
    int flying(int slot) {
        int n = 0;
        for (auto& b : hero(slot)._ammos) n += b->getState() == bullet_state::fly;
        return n;
    }
};

// What a slot should take over from its survivor: the first skill's damage, and the seconds
// between two attacks.
struct SlotCase {
    int slot;
    int survivor;
    double damage;
    float delay;
};

class HeroSlotTest : public HeroTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(HeroSlotTest, SlotTakesItsSurvivorsFirstSkill) {
    const SlotCase& c = GetParam();
    startBattle(3);
    EXPECT_EQ(survivorIdOfSlot(c.slot), c.survivor);
    EXPECT_DOUBLE_EQ(hero(c.slot).damage, c.damage);
    EXPECT_FLOAT_EQ(hero(c.slot).delayTime, c.delay);
    EXPECT_EQ(hero(c.slot).armature->getArmatureName(), "vhld_rw");
    EXPECT_FLOAT_EQ(hero(c.slot).armature->getScaleX(), 0.8f);
    EXPECT_EQ(hero(c.slot).idleClip(), "rw" + std::to_string(c.slot) + "_1");
    EXPECT_EQ(hero(c.slot).attackClip(), "rw" + std::to_string(c.slot) + "_2");
    EXPECT_EQ(hero(c.slot).view->getParent(), LayerManager::getInstance().get_layer_model().get());
}

// Slots 1 to 4 hold the survivors of the same number. From slot 5 on the survivor is one higher,
// because number 5 is skipped.
INSTANTIATE_TEST_SUITE_P(Slots, HeroSlotTest,
                         ::testing::Values(SlotCase{1, 1, 500, 1.4f}, SlotCase{2, 2, 500, 1.2f},
                                           SlotCase{3, 3, 500, 1.2f}, SlotCase{4, 4, 700, 1},
                                           SlotCase{5, 6, 100, 4.5f}, SlotCase{6, 7, 100, 4},
                                           SlotCase{7, 8, 100, 3.5f}, SlotCase{8, 9, 100, 3}));

// One battle to show: the unlock flags, the day and the line the heroes stand on. The flags are
// indexed by survivor number less one, while the expected list names slots.
struct PlacementCase {
    const char* name;
    Chart herolock;
    int day;
    int line;
    // Slots expected on show.
    std::vector<int> shown;
};

class HeroPlacementTest : public HeroTest, public ::testing::WithParamInterface<PlacementCase> {};

// Goes through all eight slots, so a hero shown by mistake fails as surely as one left out.
// Position and order are checked only for those on show.
TEST_P(HeroPlacementTest, EachShowPlacesTheUnlockedSurvivors) {
    const PlacementCase& c = GetParam();
    user().setHerolock(c.herolock);
    startBattle(c.day, c.line);
    for (int slot = 1; slot <= 8; ++slot) {
        const bool shown = std::find(c.shown.begin(), c.shown.end(), slot) != c.shown.end();
        EXPECT_EQ(hero(slot).isVisible(), shown) << c.name << " slot " << slot;
        EXPECT_EQ(hero(slot).armature->isVisible(), shown) << c.name << " slot " << slot;
        if (!shown) continue;
        const eng::Vec2 at = *Hero::slotPosition(c.line, slot);
        EXPECT_EQ(hero(slot).armature->getPosition(), at) << c.name << " slot " << slot;
        EXPECT_EQ(eng::Vec2(hero(slot).posX, hero(slot).posY), at) << c.name;
        EXPECT_EQ(hero(slot).armature->getLocalZOrder(), slot) << c.name;
    }
    // Day 4 lends survivor 1 for the battle only.
    EXPECT_EQ(user().getHerolock()[0].value_or(0), c.herolock[0].value_or(0)) << c.name;
}

// In the second case the flags at index 1 and 5 unlock survivors 2 and 6, who stand in slots 2 and
// 5. The third case leaves index 4 at 0 and still fills all eight slots, as no slot belongs to
// survivor 5. Day 4 adds survivor 1 to whoever is unlocked, and on day 5 he is gone again.
INSTANTIATE_TEST_SUITE_P(
    Herolock, HeroPlacementTest,
    ::testing::Values(PlacementCase{"none unlocked", Chart(9, 0), 3, 1, {}},
                      PlacementCase{"survivors 2 and 6 on the front", {0, 1, 0, 0, 0, 1, 0, 0, 0}, 3, 1, {2, 5}},
                      PlacementCase{"all on the wall", {1, 1, 1, 1, 0, 1, 1, 1, 1}, 3, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
                      PlacementCase{"day 4 lends survivor 1", Chart(9, 0), 4, 1, {1}},
                      PlacementCase{"day 4 with survivor 9", {0, 0, 0, 0, 0, 0, 0, 0, 1}, 4, 2, {1, 8}},
                      PlacementCase{"day 5 survivor 1 locked again", {0, 0, 0, 1, 0, 0, 0, 0, 0}, 5, 1, {4}}));

TEST_F(HeroTest, SlotPositionsOfBothLines) {
    EXPECT_EQ(*Hero::slotPosition(1, 1), eng::Vec2(610, 715));
    EXPECT_EQ(*Hero::slotPosition(1, 8), eng::Vec2(373, 993));
    EXPECT_EQ(*Hero::slotPosition(2, 1), eng::Vec2(395, 757));
    EXPECT_EQ(*Hero::slotPosition(2, 8), eng::Vec2(615, 951));
    // Lines other than 1 and 2, and slots past 8, have no position; the result is empty, so check
    // it before dereferencing.
    EXPECT_FALSE(Hero::slotPosition(3, 1));
    EXPECT_FALSE(Hero::slotPosition(1, 9));
}

TEST_F(HeroTest, AFlagOtherThanZeroOrOneLeavesTheSlotAsItWas) {
    user().setHerolock({0, 1, 0, 0, 0, 0, 0, 0, 0});
    startBattle(3, 1);
    ASSERT_TRUE(hero(2).isVisible());
    driver().exit_scene();
    user().setHerolock({0, 2, 0, 0, 0, 0, 0, 0, 0});
    startBattle(3, 2);
    EXPECT_TRUE(hero(2).isVisible());
    EXPECT_EQ(hero(2).armature->getPosition(), *Hero::slotPosition(1, 2));
}

// Slot 4 attacks every second; its clip lasts 12 frames at 24 fps, that is
// 24 battle frames, and the shot leaves at the clip's end.
TEST_F(HeroTest, AttacksByItsCoolDownAndShootsAtTheClipsEnd) {
    battleWithOneTarget(4, 300, 600);
    Hero& h = hero(4);
    std::vector<int> attacks, shots;
    // Four attacks come at about frames 48, 96, 144 and 192. The 30 extra frames let the last shot
    // leave at about 216 and stop short of a fifth attack at 240.
    for (int frame = 1; frame <= 48 * 4 + 30; ++frame) {
        // A shot shows only as a change of the count, so the count is read on both sides of the
        // step.
        const int before = h.count;
        step();
        // An attack sets the clock back to 0 on its tick.
        if (h.time == 0) {
            attacks.push_back(frame);
            EXPECT_TRUE(attacking(4)) << frame;
        }
        if (h.count != before) shots.push_back(frame);
    }
    EXPECT_EQ(eng::Vec2(h.tx, h.ty), eng::Vec2(300, 600));
    ASSERT_EQ(attacks.size(), 4u);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_NEAR(attacks[0], 48, 1);
    for (size_t i = 0; i < attacks.size(); ++i) {
        if (i > 0) {
            EXPECT_NEAR(attacks[i] - attacks[i - 1], 48, 1) << i;
        }
        EXPECT_EQ(shots[i] - attacks[i], 24) << i;
    }
}

// An attack every 0.25 s restarts the half-second clip after 12 of its 24 battle frames. Its end
// never comes, and the shot leaves only there.
TEST_F(HeroTest, AClipLongerThanTheIntervalNeverFires) {
    battleWithOneTarget(4, 300, 600);
    hero(4).delayTime = 0.25f;
    step(48 * 3);
    EXPECT_EQ(hero(4).count, 0);
    EXPECT_TRUE(hero(4)._ammos.empty());
}

TEST_F(HeroTest, WithoutAZombieNothingHappensAndTimeGrows) {
    user().setHerolock({0, 0, 0, 1, 0, 0, 0, 0, 0});
    startBattle(3);
    fight()->changeRefreshMonster(1e6f, 0);
    for (auto& [id, z] : std::map<int, std::shared_ptr<StupidZombie>>(fight()->zombies)) driver().removeMonster(id);
    // The clock already holds a little from the start of the battle, so only the growth is
    // compared: 96 frames are 2 s.
    const float before = hero(4).time;
    step(96);
    EXPECT_FALSE(attacking(4));
    EXPECT_NEAR(hero(4).time - before, 2.0f, 1e-3);
}

struct DamageCase {
    int slot;
    double damage;
};

class HeroDamageTest : public HeroTest, public ::testing::WithParamInterface<DamageCase> {};

// The loop stops on the frame where the blood first changes, so the difference is what that one
// frame dealt. A bullet that counted twice on landing would show double the damage.
TEST_P(HeroDamageTest, ABulletDealsTheFirstSkillsDamageOnceWithTheHitMark) {
    const DamageCase& c = GetParam();
    StupidZombie& z = battleWithOneTarget(c.slot, 300, 600);
    const double blood = z._blood;
    // Until the first shot lands.
    int frames = 0;
    // The limit of 5 s ends the test if nothing lands. The slowest case here, slot 8, attacks
    // after 3 s and still needs its clip and the flight.
    while (z._blood == blood && frames < 48 * 5) {
        step();
        ++frames;
    }
    EXPECT_DOUBLE_EQ(blood - z._blood, c.damage);
    ASSERT_EQ(driver().heroeff.size(), 1u);
    EXPECT_EQ(driver().heroeff[0]->getPosition(), eng::Vec2(300, 600));
    // The bullet has stopped in the zombie and is back in the pool.
    EXPECT_EQ(flying(c.slot), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstSkill, HeroDamageTest,
                         ::testing::Values(DamageCase{1, 500}, DamageCase{4, 700}, DamageCase{8, 100}));

TEST_F(HeroTest, BulletsArePooledOnTheBattleLayer) {
    battleWithOneTarget(4, 300, 600);
    Hero& h = hero(4);
    int shots = 0;
    // 288 frames hold shots at about 72, 120, 168, 216 and 264, which is where the 5 below comes
    // from.
    for (int frame = 0; frame < 48 * 6; ++frame) {
        const int before = h.count;
        step();
        shots += h.count != before;
    }
    // Each shot lands before the next: one bullet serves them all.
    EXPECT_GE(shots, 5);
    ASSERT_EQ(h._ammos.size(), 1u);
    EXPECT_EQ(h._ammos[0]->_view->getParent(), LayerManager::getInstance().get_layer_model().get());
    EXPECT_EQ(h._ammos[0]->_view->getLocalZOrder(), 1000);
    // A bullet starts with a 1 here, as the aiming test shows; the hit has used it up.
    EXPECT_EQ(h._ammos[0]->through, 0);
}

// From a hero at (600, 700): the bullet flies along the line to the aim
// point at 1000 points per second; a point level with the hero sends it left.
TEST_F(HeroTest, FiresAlongTheLineToTheAimPoint) {
    startBattle(3);
    Hero& h = hero(1);
    struct Aim {
        eng::Vec2 at;
        eng::Vec2 velocity;
        float rotation;
    };
    // On a diagonal the 1000 points per second split evenly, about 707 along each axis.
    const float d = 1000 / std::sqrt(2.0f);
    // From (600, 700), the aim (300, 1000) is 300 left and 300 up, so the velocity is (-d, d). The
    // level aims have no height difference and go left whichever side the point is on, and so does
    // an aim at the hero's own position.
    const Aim aims[] = {{{300, 1000}, {-d, d}, 45},  {{300, 400}, {-d, -d}, 135}, {{900, 1000}, {d, d}, 135},
                        {{900, 400}, {d, -d}, 45},   {{0, 700}, {-1000, 0}, 0},   {{1000, 700}, {-1000, 0}, 0},
                        {{600, 700}, {-1000, 0}, 0}};
    for (const Aim& a : aims) {
        // Frees the bullet of the previous aim, so the next shot reuses it and front() is the
        // bullet just fired.
        for (auto& b : h._ammos) b->changeState(bullet_state::ready);
        h.setPosition(600, 700);
        h.fire(a.at.x, a.at.y);
        const auto& b = *h._ammos.front();
        EXPECT_EQ(b.start, eng::Vec2(600, 700));
        EXPECT_NEAR(b.velocity.x, a.velocity.x, 1e-2) << a.at.x << "," << a.at.y;
        EXPECT_NEAR(b.velocity.y, a.velocity.y, 1e-2) << a.at.x << "," << a.at.y;
        EXPECT_NEAR(b.rotation_angel, a.rotation, 1e-3) << a.at.x << "," << a.at.y;
        EXPECT_EQ(b.through, 1);
        EXPECT_DOUBLE_EQ(b.damage, 500);
    }
    // A ready bullet is fired again rather than a new one made.
    EXPECT_EQ(h._ammos.size(), 1u);
}

// A survivor bullet still in flight when the battle ends must not hit in the next one.
TEST_F(HeroTest, TheEndOfABattleRetiresFlyingBullets) {
    // Aims further down than the other tests do, for a longer flight in which the bullet can be
    // caught in the air.
    battleWithOneTarget(4, 300, 100);
    Hero& h = hero(4);
    int frames = 0;
    while (flying(4) == 0 && frames < 48 * 3) {
        step();
        ++frames;
    }
    ASSERT_EQ(flying(4), 1);
    ASSERT_TRUE(h._ammos[0]->_view->isVisible());
    driver().exit_scene();
    EXPECT_FALSE(h._ammos[0]->_view->isVisible());
    EXPECT_EQ(h._ammos[0]->getState(), bullet_state::ready);
}

// Two survivors' bullets over the same spot in one tick: the first kills the
// zombie there, the second meets it dying in the table and stops unhurt
// against it; the zombie behind it in the table is never touched.
TEST_F(HeroTest, BulletsOfOneTickMeetTheTableAsTheHitsBeforeThemLeftIt) {
    user().setHerolock({1, 0, 0, 1, 0, 0, 0, 0, 0});
    startBattle(3);
    fight()->changeRefreshMonster(1e6f, 0);
    for (auto& [id, z] : std::map<int, std::shared_ptr<StupidZombie>>(fight()->zombies)) driver().removeMonster(id);
    // Both zombies stand on one spot and are told apart by blood: the first dies of any hit, the
    // second has so much that it survives and shows any damage.
    std::shared_ptr<StupidZombie> zs[2];
    for (auto& z : zs) {
        z = driver().createMonster(fight()->zombies);
        ASSERT_TRUE(z);
        z->isPause = true;
        z->set_position(300, 590);
        z->_posX = 300;
        z->_posY = 590;
    }
    zs[0]->_blood = 1;
    zs[1]->_blood = 1e9;
    // Kills and marks are compared with their counts from before the shots, so whatever the battle
    // start left in them does not matter.
    const int kills = driver().zombie_cur_kill_count;
    const size_t marks = driver().heroeff.size();
    // Each hero stands 10 points above the zombies and fires straight down. At 1000 points per
    // second a bullet covers about 21 points a tick, so both reach the spot in the single step
    // below.
    for (int slot : {1, 4}) {
        Hero& h = hero(slot);
        // No attack of its own this tick.
        h.time = 0;
        h.delayTime = 1e6f;
        h.setPosition(300, 600);
        h.fire(300, 0);
    }
    step();
    EXPECT_EQ(zs[0]->getState(), zombie_state::DIE);
    EXPECT_EQ(driver().zombie_cur_kill_count, kills + 1);
    EXPECT_DOUBLE_EQ(zs[1]->_blood, 1e9);
    // Only the first bullet leaves a hit mark, though both have stopped.
    EXPECT_EQ(driver().heroeff.size(), marks + 1);
    EXPECT_EQ(flying(1), 0);
    EXPECT_EQ(flying(4), 0);
}

TEST_F(HeroTest, SlotOneCallsOutEveryFourthShot) {
    battleWithOneTarget(1, 300, 600);
    // Firing directly passes over the clock and the clip, so eight shots are exactly two rounds of
    // four.
    for (int i = 0; i < 8; ++i) hero(1).fire(300, 600);
    EXPECT_EQ(count("sounds/manatk.mp3"), 2);
    EXPECT_EQ(count("sounds/womanakt.mp3"), 0);
}

// Slots start at 1. The result is a null pointer, so a caller has to check it.
TEST_F(HeroTest, BadSlotGivesNoHero) { EXPECT_EQ(Hero::create(0), nullptr); }

}  // namespace
