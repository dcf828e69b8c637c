/*
 * Plays whole battle days on the battle manager singleton and checks what comes out: spawns,
 * kills, gold, wall damage, win, loss, pause and effects. Two recording screens take the place of
 * the settlement and gift windows, so a test can read the data they were given and the profile as
 * it stood when they opened. The day and line go into the profile first and init then builds the
 * battle from it, so hit points and buffs have to be set before that call. The managers outlive a
 * test, so set-up and tear-down reset them. Several tests write the manager's counters directly to
 * get close to a threshold without playing up to it.
 */
#include "manager/GameSceneManager.h"

#include "config/ContentTables.h"
#include "core/Effect.h"
#include "core/EntityManager.h"
#include "core/GameStateManager.h"
#include "core/GameWorld.h"
#include "engine/KeyValueStore.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/LoadingBar.h"
#include "entity/Bullet.h"
#include "entity/MachineGun.h"
#include "entity/StupidZombie.h"
#include "manager/Game3DScene.h"
#include "manager/UserManager.h"
#include "support/ScreenFixture.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/Dlgbase.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// A screen that notes what the profile says at the moment it is shown.
struct ShownWith {
    int shows = 0;
    ScreenData data;
    UserManager::Chart buffs;
    int days = 0;
};

// The profile is copied inside show() because winning changes it on both sides of that call: the
// day is raised before the settlement opens and the buffs are cleared after it. Reading the
// profile once the battle call has returned could not tell that order.
class NotingScreen : public Dlgbase {
public:
    explicit NotingScreen(ShownWith* note) : note_(note) {}
    void show() override {
        note_->shows += 1;
        note_->data = data;
        note_->buffs = UserManager::getInstance().getBuffPro();
        note_->days = UserManager::getInstance().getDays();
        isShowing = true;
    }

private:
    // Not owned. It points at a field of the fixture, which has to outlive the screen.
    ShownWith* note_;
};

class DriverTest : public vtest::ScreenFixture {
protected:
    // gtest calls this once before the first test of the suite, so the tables are not loaded again
    // for each test.
    static void SetUpTestSuite() {
        vtest::ScreenFixture::SetUpTestSuite();
        loadContentTables();
    }

    void SetUp() override {
        vtest::ScreenFixture::SetUp();
        // The scene comes from the base fixture, so the base SetUp has to run before this line.
        GameStateManager::getInstance().init(scenePtr());
        EntityManager::getInstance().resetForTest();
        // A fixed seed makes the random draws the same on every run.
        Random::shared().setSeed(1234);
        Game3DScene::getInstance().resetForTest();
        Game3DScene::getInstance().init();
        GameSceneManager::getInstance().resetForTest();
        // The factories capture this, so the screens write into the fields of the current test.
        // They must be registered before a battle can end and ask for either window.
        GameUIManager::registerWindow("settle", [this] { return std::make_unique<NotingScreen>(&settle_); });
        GameUIManager::registerWindow("gift", [this] { return std::make_unique<NotingScreen>(&gift_); });
        // Created but not shown. Tests that need the battle screen showing call show_window
        // themselves.
        GameUIManager::create_window("Fight");
    }

    void TearDown() override {
        GameSceneManager::getInstance().resetForTest();
        EntityManager::getInstance().resetForTest();
        Game3DScene::getInstance().resetForTest();
        GameStateManager::getInstance().resetForTest();
        vtest::ScreenFixture::TearDown();
    }

    static GameSceneManager& driver() { return GameSceneManager::getInstance(); }
    static UserManager& user() { return UserManager::getInstance(); }
    static DlgFight* fight() { return GameUIManager::find<DlgFight>("Fight"); }

    static void startDay(int day, int line = 1) {
        user().setDays(day);
        user().setTypeID(line);
        driver().init();
    }

    // A spawned zombie killed by one hit.
    std::shared_ptr<StupidZombie> spawnAndKill() {
        auto z = driver().createMonster(fight()->zombies);
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // pointer. The check is therefore non-fatal, the null case is skipped by hand, and a
        // caller that reads the zombie has to test it again.
        EXPECT_TRUE(z);
        if (z) driver().blowZombie(*z, 1e9);
        return z;
    }

    int effectsPlayed(const std::string& name) const {
        auto played = audio_->effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }

    ShownWith settle_;
    ShownWith gift_;
};

TEST(GameSceneManagerRules, WeatherIndexOfDays) {
    // Day 2 rains and day 3 is clear; otherwise the days cycle 1, 2, 3.
    const int expected[] = {1, 1, 3, 1, 1, 2, 3, 1, 2, 3};
    // The plain cycle would give 2 for day 2 and 3 for day 3, but the table holds 3 and 1 there.
    // From day 4 on the cycle runs undisturbed: 4 gives 1, 5 gives 2, 6 gives 3. Day 0 is covered
    // too and gives 1.
    for (int day = 0; day <= 9; ++day) EXPECT_EQ(GameSceneManager::weatherIndexOfDay(day), expected[day]) << day;
}

TEST(GameSceneManagerRules, KindOfDraw) {
    struct Case {
        int r, kind;
    };
    // Below 90 the cases follow r % 3 + 1: 88 leaves 1, so kind 2. From 90 up the kind is 4
    // whatever the remainder; 90 leaves 0 and would otherwise be kind 1. The pair 89 and 90 pins
    // the border.
    for (const Case& c : {Case{3, 1}, Case{1, 2}, Case{2, 3}, Case{89, 3}, Case{87, 1}, Case{88, 2}, Case{90, 4},
                          Case{99, 4}, Case{100, 4}}) {
        EXPECT_EQ(GameSceneManager::monsterKindOfDraw(c.r), c.kind) << "r = " << c.r;
    }
}

TEST_F(DriverTest, WeatherOfTheDayOnTheBattleCanvas) {
    const auto& layer = LayerManager::getInstance().get_layer_model();
    startDay(2);
    ASSERT_TRUE(driver().weather);
    EXPECT_EQ(driver().weather->getParent(), layer.get());
    // The three heights fix the drawing order: rain at 1500 lies over the overlay at 997, which
    // lies over the tree at 996.
    EXPECT_EQ(driver().weather->getLocalZOrder(), 1500);
    EXPECT_FLOAT_EQ(driver().weather->getSpeed(), 130);
    EXPECT_FLOAT_EQ(driver().weather->getScale(), 2);
    EXPECT_FALSE(driver().zeizao);

    // The next day's set-up takes the rain away and lays the overlay.
    startDay(5);
    // Same value as weatherIndexOfDay(5).
    EXPECT_EQ(driver().tid, 2);
    EXPECT_FALSE(driver().weather);
    ASSERT_TRUE(driver().zeizao);
    EXPECT_EQ(driver().zeizao->getLocalZOrder(), 997);
    ASSERT_TRUE(driver().tree);
    EXPECT_EQ(driver().tree->getLocalZOrder(), 996);
    int trees = 0;
    // Counts the children at the tree's height. A second set-up that added a tree without removing
    // the first would give 2.
    for (const auto& child : layer->getChildren()) trees += child->getLocalZOrder() == 996;
    EXPECT_EQ(trees, 1);
}

TEST_F(DriverTest, HitPointsWithAndWithoutBuff2) {
    struct Case {
        bool buff2;
        double cur, max;
    };
    // The second buff adds 100 to the current and the maximum hit points alike: 150 becomes 250
    // and 200 becomes 300.
    for (const Case& c : {Case{true, 250, 300}, Case{false, 150, 200}}) {
        user().setFrontCurHP(150);
        user().setBuffPro({0, c.buff2 ? 1 : 0, 0, 0});
        startDay(2);
        EXPECT_EQ(driver().curHP, c.cur) << c.buff2;
        EXPECT_EQ(driver().maxHP, c.max) << c.buff2;
    }
}

TEST_F(DriverTest, QuotaAndFreshCounters) {
    for (int day : {1, 2, 5, 10}) {
        // Leftovers of an earlier battle, written so that the zeros below prove init cleared them.
        driver().zombie_cur_kill_count = 7;
        driver().gold = 9;
        startDay(day);
        // Day 1 gives 85 zombies and day 10 gives 130.
        EXPECT_EQ(driver().zombie_max_count, 80 + 5 * day);
        EXPECT_EQ(driver().zombie_cur_kill_count, 0);
        EXPECT_EQ(driver().zombie_cur_count, 0);
        EXPECT_EQ(driver().gold, 0);
        EXPECT_EQ(driver().game_time, 0);
    }
}

TEST_F(DriverTest, BuffsSetRewardAndGunParameters) {
    user().setBuffPro({1, 0, 1, 0});
    startDay(2);
    // The third buff entry is the one that doubles the reward. The factor has to fall back to 1 in
    // the next battle without it, because the manager keeps its fields between battles.
    EXPECT_EQ(driver().rewordTimes, 2);
    ASSERT_TRUE(driver().machine_gun);
    user().setBuffPro({0, 0, 0, 0});
    startDay(2);
    EXPECT_EQ(driver().rewordTimes, 1);
    // The same gun serves every battle.
    auto gun = driver().machine_gun;
    startDay(3);
    EXPECT_EQ(driver().machine_gun, gun);
}

TEST_F(DriverTest, SpawnsKindsStartsAndPaths) {
    startDay(2);
    // Seeded after startDay, so draws made during set-up do not shift the sequence.
    Random::shared().setSeed(99);
    // A second generator with the same seed repeats the draws. The test therefore requires the
    // kind to be the first draw createMonster makes, as range(1, 100); another draw placed ahead
    // of it would break the comparison.
    Random replay(99);
    const int firstKind = GameSceneManager::monsterKindOfDraw(static_cast<int>(replay.range(1, 100)));
    auto first = driver().createMonster(fight()->zombies);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->_id, firstKind);

    for (int i = 0; i < 30; ++i) ASSERT_TRUE(driver().createMonster(fight()->zombies));
    EXPECT_EQ(driver().zombie_cur_count, 31);
    EXPECT_EQ(driver().zombie_cur_show_count, 31);
    ASSERT_EQ(fight()->zombies.size(), 31u);
    const auto& ends = GameSceneManager::defencePoints(1);
    for (const auto& [id, z] : fight()->zombies) {
        // A spawn is entered in two places under one id, the screen's map and the entity manager,
        // and both must hold the same object.
        EXPECT_EQ(EntityManager::getInstance().get_entity(id), z);
        EXPECT_GE(z->_id, 1);
        EXPECT_LE(z->_id, 4);
        const auto& start = z->get_position();
        EXPECT_GE(start.x, -150);
        EXPECT_LE(start.x, 529);
        EXPECT_GE(start.y, -200);
        EXPECT_LE(start.y, -50);
        ASSERT_EQ(z->_path.size(), 2u) << id;
        const eng::Vec2 a = z->_path[0], b = z->_path[1];
        // Straight above the start, at most |x| below start + 400.
        EXPECT_EQ(a.x, start.x);
        EXPECT_LE(a.y, start.y + 400);
        // For a start at (-150, -200) the first path point lies at x = -150 with y between 50 and
        // 200.
        EXPECT_GE(a.y, start.y + 400 - std::abs(start.x));
        EXPECT_TRUE(std::find(ends.begin(), ends.end(), b) != ends.end()) << id;
    }
}

TEST_F(DriverTest, NoZombieOnceTheQuotaIsSpawned) {
    startDay(1);
    // Leaves room for exactly one more: the quota of day 1 is 85, so the count becomes 84.
    driver().zombie_cur_count = driver().zombie_max_count - 1;
    EXPECT_TRUE(driver().createMonster(fight()->zombies));
    EXPECT_FALSE(driver().createMonster(fight()->zombies));
    // The refused call must not raise the counter either.
    EXPECT_EQ(driver().zombie_cur_count, driver().zombie_max_count);
    EXPECT_EQ(fight()->zombies.size(), 1u);
}

TEST_F(DriverTest, KillsCountCoinsAndTheDayBar) {
    startDay(2);
    auto z = spawnAndKill();
    ASSERT_TRUE(z);
    EXPECT_EQ(driver().zombie_cur_kill_count, 1);
    // The shown count falls at the kill itself, while the spawned count is not reduced by it.
    EXPECT_EQ(driver().zombie_cur_show_count, 0);
    EXPECT_EQ(driver().gold, static_cast<int>(z->_Rrewarddollar));
    EXPECT_EQ(effectsPlayed("sounds/scream.mp3"), 1);
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(fight()->widget("xuetiao_day"));
    ASSERT_TRUE(bar);
    // Day 2 has a quota of 90, so one kill fills 1/90 of the bar, about 1.11 percent.
    EXPECT_NEAR(bar->getPercent(), 100.0 / 90, 1e-3);

    // A dead zombie hit again counts nothing.
    driver().blowZombie(*z, 1e9);
    EXPECT_EQ(driver().zombie_cur_kill_count, 1);
    EXPECT_EQ(effectsPlayed("sounds/scream.mp3"), 1);
}

TEST_F(DriverTest, Buff3DoublesTheRewardOfEveryKill) {
    startDay(2);
    auto plain = spawnAndKill();
    const int plainGold = driver().gold;
    user().setBuffPro({0, 0, 1, 0});
    // Set-up also puts gold back to 0, so the total at the end is the second kill alone.
    startDay(2);
    auto doubled = driver().createMonster(fight()->zombies);
    ASSERT_TRUE(doubled);
    // The kind is drawn at random, so the second zombie is given the kind of the first. Without
    // that the two rewards could not be compared.
    doubled->setTypeID(plain->_id, 2);
    driver().blowZombie(*doubled, 1e9);
    EXPECT_EQ(driver().gold, 2 * plainGold);
}

TEST_F(DriverTest, The35thKillOfDay1BringsTheBigMovesBack) {
    startDay(1);
    auto* skill1 = fight()->widget("skill1");
    ASSERT_TRUE(skill1);
    EXPECT_FALSE(skill1->isVisible());
    // Put in gun mode on purpose, so that the normal state at the end can only come from the 35th
    // kill.
    fight()->state = dlgfight_state::mechineGun;
    driver().zombie_cur_count = 34;
    // The next kill is the 34th and must raise nothing; the one after it is the 35th and raises
    // the event once.
    driver().zombie_cur_kill_count = 33;
    spawnAndKill();
    EXPECT_EQ(std::count(guide_->events.begin(), guide_->events.end(), "tenmoster"), 0);
    spawnAndKill();
    EXPECT_EQ(driver().zombie_cur_kill_count, 35);
    EXPECT_EQ(std::count(guide_->events.begin(), guide_->events.end(), "tenmoster"), 1);
    EXPECT_TRUE(skill1->isVisible());
    EXPECT_TRUE(fight()->widget("luolei")->isVisible());
    EXPECT_EQ(fight()->state, dlgfight_state::normal);
}

TEST_F(DriverTest, BigMovesShowFromTheStartPastTheTutorial) {
    // Stored before the day starts, since the buttons are already visible when set-up returns.
    // With no step stored, as in the test above, they begin hidden on the same day.
    eng::KeyValueStore::shared().setInt("guidestep", 3);
    startDay(1);
    EXPECT_TRUE(fight()->widget("skill2")->isVisible());
}

TEST_F(DriverTest, WallTakesNoDamageOnDay1OfTheFirstCycle) {
    struct Case {
        int day, cycle;
        double after;
    };
    // The wall is spared only when day and cycle are both 1. The other two cases change one of
    // them each, and the 10 points then come off 150.
    for (const Case& c : {Case{1, 1, 150}, Case{2, 1, 140}, Case{1, 2, 140}}) {
        eng::KeyValueStore::shared().setInt("zhoumu", c.cycle);
        user().setFrontCurHP(150);
        startDay(c.day);
        // Drops the sounds of set-up and of the previous case, so the count below belongs to this
        // hit.
        audio_->clearCalls();
        driver().blowWall(10);
        EXPECT_EQ(driver().curHP, c.after) << c.day << "/" << c.cycle;
        // Either sound will do, but exactly one has to play, even when the hit takes no points.
        EXPECT_EQ(effectsPlayed("sounds/crash.mp3") + effectsPlayed("sounds/hit.mp3"), 1);
    }
}

TEST_F(DriverTest, LostFrontLineMovesTheCampaignToTheWall) {
    user().setFrontCurHP(10);
    user().setBuffPro({1, 1, 1, 1});
    startDay(3);
    // Far more than the 10 points left: the result stops at 0 and does not go negative.
    driver().blowWall(400);
    EXPECT_EQ(driver().curHP, 0);
    EXPECT_EQ(user().getTypeID(), 2);
    EXPECT_EQ(user().getFrontCurHP(), 0);
    EXPECT_TRUE(fight()->game_pause);
    ASSERT_EQ(gift_.shows, 1);
    EXPECT_EQ(gift_.data.intAt(1), 7);
    // Field 2 tells the gift window which line fell: 1 here, and 2 in the wall test below.
    EXPECT_EQ(gift_.data.intAt(2), 1);
    // The last number is the day that was lost. The record is searched for, not expected at a
    // fixed place, because others may have been written around it.
    const RecordingTelemetry::Record lost{RecordingTelemetry::Record::Player, 103, 3};
    EXPECT_NE(std::find(telemetry_->records.begin(), telemetry_->records.end(), lost), telemetry_->records.end());
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 0, 0}));
}

TEST_F(DriverTest, LostWallOffersTheWallRevive) {
    user().setWallCurHP(5);
    startDay(4, 2);
    // The damage equals the points left, so reaching exactly 0 already counts as lost.
    driver().blowWall(5);
    EXPECT_EQ(user().getWallCurHP(), 0);
    // There is no line behind the wall, so the line number stays at 2.
    EXPECT_EQ(user().getTypeID(), 2);
    ASSERT_EQ(gift_.shows, 1);
    EXPECT_EQ(gift_.data.intAt(2), 2);
}

TEST_F(DriverTest, WinStoresTheNextDayAndShowsTheSettlement) {
    user().setBuffPro({1, 0, 1, 0});
    startDay(4);
    spawnAndKill();
    spawnAndKill();
    // Written directly, as no frames are run here that would advance the clock.
    driver().game_time = 12.5;
    driver().mission_compete();
    EXPECT_EQ(user().getDays(), 5);
    ASSERT_EQ(settle_.shows, 1);
    EXPECT_EQ(settle_.days, 5);
    // The buffs still stand while the settlement opens, and are gone after.
    EXPECT_EQ(settle_.buffs, (UserManager::Chart{1, 0, 1, 0}));
    EXPECT_EQ(user().getBuffPro(), (UserManager::Chart{0, 0, 0, 0}));
    EXPECT_EQ(settle_.data.intAt(1), 1);
    // Field 2 carries the kills, field 4 the battle time and field 5 the gold.
    EXPECT_EQ(settle_.data.intAt(2), 2);
    EXPECT_EQ(settle_.data.intAt(3), 100);
    EXPECT_DOUBLE_EQ(settle_.data.doubleAt(4), 12.5);
    EXPECT_EQ(settle_.data.intAt(5), driver().gold);
    // A win reports the day reached, 5, not the day 4 that was fought.
    const RecordingTelemetry::Record reached{RecordingTelemetry::Record::Player, 4, 5};
    EXPECT_NE(std::find(telemetry_->records.begin(), telemetry_->records.end(), reached),
              telemetry_->records.end());
}

// A broken save at the top of the range: the day is fought, won and kept.
TEST_F(DriverTest, TheLargestDayAnIntHoldsIsFoughtAndKept) {
    startDay(INT_MAX);
    // 80 + 5 * day does not fit an int here, and signed overflow is undefined in C++, so the quota
    // has to stop at INT_MAX.
    EXPECT_EQ(driver().zombie_max_count, INT_MAX);
    spawnAndKill();
    driver().mission_compete();
    // The next day would overflow as well, so the day stays where it is and the telemetry reports
    // that same number.
    EXPECT_EQ(user().getDays(), INT_MAX);
    const RecordingTelemetry::Record reached{RecordingTelemetry::Record::Player, 4, INT_MAX};
    EXPECT_NE(std::find(telemetry_->records.begin(), telemetry_->records.end(), reached),
              telemetry_->records.end());
}

TEST_F(DriverTest, QuotaKillStartsTheSurvivalBannerOnce) {
    startDay(2);
    // Lowered after startDay, because init writes the quota. Two kills are then enough to finish
    // the day.
    driver().zombie_max_count = 2;
    spawnAndKill();
    EXPECT_FALSE(printed("today is save!"));
    spawnAndKill();
    EXPECT_EQ(countPrinted("today is save!"), 1);
}

TEST_F(DriverTest, TheOutcomeRunsOnceWhateverComesFirst) {
    user().setFrontCurHP(10);
    startDay(3);
    // Exactly the points left, so the battle is lost here and the two calls after it must do
    // nothing.
    driver().blowWall(10);
    driver().mission_compete();
    driver().mission_failed();
    EXPECT_EQ(gift_.shows, 1);
    EXPECT_EQ(settle_.shows, 0);
    EXPECT_EQ(user().getDays(), 3);

    user().setTypeID(1);
    user().setFrontCurHP(10);
    startDay(3);
    driver().mission_compete();
    driver().blowWall(50);
    driver().mission_failed();
    EXPECT_EQ(settle_.shows, 1);
    // Still the single show from the first half.
    EXPECT_EQ(gift_.shows, 1);
    EXPECT_EQ(user().getTypeID(), 1);
}

TEST_F(DriverTest, RevivedLineReopensTheBattle) {
    // onResume lifts the pause only while this screen is showing, so it is shown before the battle
    // starts.
    GameUIManager::show_window("Fight");
    user().setFrontCurHP(10);
    startDay(3);
    driver().blowWall(10);
    ASSERT_TRUE(driver().isBattleOver());
    // Hit points are restored before onResume, as after a revive; the call then ends both the over
    // state and the pause.
    driver().curHP = 200;
    driver().onResume();
    EXPECT_FALSE(driver().isBattleOver());
    EXPECT_FALSE(fight()->game_pause);
}

TEST_F(DriverTest, ResumeWaitsForTheBattleScreen) {
    startDay(2);
    driver().onPause();
    EXPECT_TRUE(fight()->game_pause);
    // "Fight" was made but is not on screen.
    driver().onResume();
    EXPECT_TRUE(fight()->game_pause);
}

TEST_F(DriverTest, SplashHitsTheZombiesInItsRectangleEdgesIncluded) {
    startDay(2);
    struct Case {
        float x, y;
        bool hit;
    };
    // The rectangle starts at (100, 100) and measures 160 by 120, so it reaches (260, 220). Both
    // corners count as hits, while x = 99 and y = 221 lie one unit outside.
    const Case cases[] = {{100, 100, true}, {260, 220, true}, {180, 160, true}, {99, 150, false}, {180, 221, false}};
    std::vector<std::shared_ptr<StupidZombie>> zs;
    for (const Case& c : cases) {
        auto z = driver().createMonster(fight()->zombies);
        ASSERT_TRUE(z);
        z->set_position(c.x, c.y);
        zs.push_back(z);
    }
    driver().blowRange(100, 100, 160, 120, 1e9);
    for (size_t i = 0; i < zs.size(); ++i) EXPECT_EQ(zs[i]->_blood <= 0, cases[i].hit) << i;
    // Each zombie hit is also counted as a kill, and the two outside are not.
    EXPECT_EQ(driver().zombie_cur_kill_count, 3);
}

TEST_F(DriverTest, BloodPoolsAreCappedAt20) {
    startDay(2);
    // One more than the cap; the 21st call must add nothing to the counter or the map.
    for (int i = 0; i < 21; ++i) driver().createBloodEff(100, 300);
    EXPECT_EQ(driver().blood_eff_count, 20);
    EXPECT_EQ(driver().blood_eff.size(), 20u);
    EXPECT_EQ(driver().blood_eff.begin()->second->get_real_sprite()->getLocalZOrder(), 650);

    // Once one has faded, the next is drawn.
    step(framesFor(16));
    EXPECT_LT(driver().blood_eff_count, 20);
    // Read after the wait, since more than one pool may have faded by then.
    const int before = driver().blood_eff_count;
    driver().createBloodEff(100, 300);
    EXPECT_EQ(driver().blood_eff_count, before + 1);
}

TEST_F(DriverTest, ShakeEndsWhereItStarted) {
    auto root = GameStateManager::getInstance().get_game_root();
    const eng::Vec2 start = root->getPosition();
    driver().BoomEff();
    // A second shake starts before the first has moved or ended. Together they must not leave the
    // root displaced.
    driver().BoomEff();
    step(2);
    // Checked in mid-shake; otherwise a shake that never moved the root would pass.
    EXPECT_NE(root->getPosition(), start);
    step(framesFor(0.5));
    EXPECT_NEAR(root->getPosition().x, start.x, 1e-3);
    EXPECT_NEAR(root->getPosition().y, start.y, 1e-3);
}

TEST_F(DriverTest, ImpactCratersSitByWeapon) {
    startDay(2);
    driver().showBommEff(300, 500, Weapon::rocket_gun, 1);
    driver().showBommEff(300, 500, Weapon::connon, 1.5f);
    ASSERT_EQ(driver().craters.size(), 2u);
    // The rocket's crater lies 50 below the impact point, the cannon's exactly on it.
    EXPECT_EQ(driver().craters[0]->getPosition(), (eng::Vec2{300, 450}));
    EXPECT_EQ(driver().craters[1]->getPosition(), (eng::Vec2{300, 500}));
    ASSERT_EQ(driver().boomeff.size(), 4u);
    // Index 2 is the first sprite of the second impact. Its offset of 130 grows with the scale:
    // 500 + 130 * 1.5 = 695.
    EXPECT_EQ(driver().boomeff[2]->get_real_sprite()->getPosition(), (eng::Vec2{300, 500 + 130 * 1.5f}));
    EXPECT_EQ(effectsPlayed("sounds/expro1.wav"), 1);
    EXPECT_EQ(effectsPlayed("sounds/cannonend.mp3"), 1);
}

TEST_F(DriverTest, LeavingTheBattleEndsItAndGroundsEveryBullet) {
    GameUIManager::show_window("Fight");
    startDay(2);
    auto& gun = *driver().machine_gun;
    auto bullet = Bullet::create("uix/bullet.png");
    // Placed in the gun's list by hand, which is where leaving the battle finds the bullets to
    // bring back.
    gun._ammos.push_back(bullet);
    bullet->fire(300, 300, 0, 500, 0);
    // The bullet must really be flying, or the ready state below would prove nothing.
    ASSERT_EQ(bullet->getState(), bullet_state::fly);
    driver().createBloodEff(100, 300);
    driver().showHeroEff(200, 400);
    fight()->state = dlgfight_state::mechineGun;

    driver().switchUI("Fight", "Menu");
    EXPECT_EQ(bullet->getState(), bullet_state::ready);
    EXPECT_TRUE(driver().blood_eff.empty());
    EXPECT_TRUE(driver().heroeff.empty());
    EXPECT_EQ(fight()->state, dlgfight_state::normal);
    EXPECT_TRUE(fight()->game_pause);
}

TEST_F(DriverTest, MissileTrailIsAlwaysTheSmoke) {
    // The argument does not choose the effect: a made-up name still gives the smoke with its rate
    // of 60 and scale of 0.5. The manager also keeps the particle in its own list.
    auto trail = driver().createParticle("whatever.plist");
    ASSERT_TRUE(trail);
    EXPECT_FLOAT_EQ(trail->getEmissionRate(), 60);
    EXPECT_EQ(trail->getPositionType(), eng::ParticleSystem::PositionType::FREE);
    EXPECT_FLOAT_EQ(trail->getScaleX(), 0.5f);
    EXPECT_EQ(driver().particles.size(), 1u);
}

TEST_F(DriverTest, GunCallsBeforeTheGunExistDoNothing) {
    // No day has been started, so there is no gun yet. The calls have to cope with that and must
    // not create one.
    driver().machine_gun_fire(100, 100);
    driver().machine_gun_stop();
    driver().onPause();
    EXPECT_FALSE(driver().machine_gun);
}

} // namespace
