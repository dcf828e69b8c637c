// Whole days on the real battle screen: stepped frames, injected touches, a
// fresh in-memory store, the real driver, zombies and machine gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "battle/BattleFixture.h"
#include "engine/KeyValueStore.h"

namespace {

class BattleHarnessTest : public vtest::BattleFixture {};

// Day 2 with every zombie killed the frame it spawns: one at once, one every
// half second to the first quarter (22), a hold with the warning, then one
// per frame to the quota, each later hold lifted at once by the kills.
TEST_F(BattleHarnessTest, DayTwoSpawnTimelineWithKillOnSpawn) {
    startBattle(2);
    // The frame the banner ends already runs the first tick.
    std::vector<int> spawned{driver().zombie_cur_count};
    std::vector<bool> paused{false};
    killAll();
    for (int frame = 0; frame < 2000 && driver().zombie_cur_count < 90; ++frame) {
        step();
        spawned.push_back(driver().zombie_cur_count);
        paused.push_back(fight()->game_pause);
        killAll();
    }
    ASSERT_EQ(driver().zombie_cur_count, 90);
    EXPECT_EQ(spawned.front(), 1) << "the first zombie comes as the banner ends";

    auto firstAt = [&](int c) { return int(std::find(spawned.begin(), spawned.end(), c) - spawned.begin()); };
    for (int c = 2; c <= 22; ++c) {
        const int gap = firstAt(c) - firstAt(c - 1);
        EXPECT_GE(gap, 24) << c;
        EXPECT_LE(gap, 25) << c;
    }
    // The hold at 22 lasts the 2 s firing plus the 4 s warning, paused.
    const int holdFrames = firstAt(23) - firstAt(22);
    EXPECT_GE(holdFrames, 96 + 192);
    EXPECT_LE(holdFrames, 96 + 192 + 4);
    EXPECT_TRUE(std::count(paused.begin(), paused.end(), true) >= 190);
    for (int c = 24; c <= 90; ++c) EXPECT_EQ(firstAt(c) - firstAt(c - 1), 1) << c;

    EXPECT_EQ(driver().zombie_speed_times, 1.5);
    EXPECT_EQ(std::count(guide_->events.begin(), guide_->events.end(), "warning"), 1);
    auto at = [&](const std::string& l) { return std::find(lines_->begin(), lines_->end(), l) - lines_->begin(); };
    ASSERT_TRUE(printed("第一波刷完") && printed("第二波开始刷") && printed("第二波刷完"));
    EXPECT_LT(at("第一波刷完"), at("第二波开始刷"));
    EXPECT_LT(at("第二波开始刷"), at("第二波刷完"));
    EXPECT_EQ(countPrinted("第二波开始刷"), 1);
}

// Day 1 of the first cycle, nobody touching: the first quarter walks to the
// line and stays there, so spawning holds at 21, and the line takes no damage
// although every attack sounds.
TEST_F(BattleHarnessTest, DayOneWithoutInputHoldsAtTheFirstQuarter) {
    startBattle(1);
    const int hitsBefore = count("sounds/crash.mp3") + count("sounds/hit.mp3");
    step(48 * 40);
    EXPECT_EQ(driver().zombie_cur_count, 21);
    EXPECT_EQ(driver().zombie_cur_show_count, 21);
    EXPECT_EQ(driver().curHP, 200);
    EXPECT_GT(count("sounds/crash.mp3") + count("sounds/hit.mp3"), hitsBefore + 10);
    EXPECT_FALSE(printed("第一波刷完"));
    EXPECT_EQ(settleShows + giftShows, 0);
    EXPECT_NEAR(driver().game_time, 40, 0.05);
}

// A won day stores the next day and hands the settle data over after the
// 4.2 s survival banner; coins are the kills' rewards.
TEST_F(BattleHarnessTest, WinStoresTheNextDayAndTheSettleData) {
    startBattle(2);
    int frames = 0;
    while (driver().zombie_cur_kill_count < 90 && frames++ < 3000) {
        step();
        killAll();
    }
    ASSERT_EQ(driver().zombie_cur_kill_count, 90);
    step(48 * 4);
    EXPECT_EQ(settleShows, 0) << "the survival banner still plays";
    step(48 / 2);
    ASSERT_EQ(settleShows, 1);
    EXPECT_EQ(user().getDays(), 3);
    ASSERT_EQ(settleData.size(), 5u);
    EXPECT_EQ(settleData.intAt(1), 1);
    EXPECT_EQ(settleData.intAt(2), 90);
    EXPECT_EQ(settleData.intAt(3), 90);
    EXPECT_NEAR(settleData.doubleAt(4), driver().game_time, 1e-9);
    EXPECT_GT(settleData.doubleAt(4), 12);
    EXPECT_EQ(settleData.intAt(5), static_cast<int>(rewards));
    EXPECT_FALSE(fight()->isTickScheduled());
}

// Buff 3 doubles every kill's reward: the same seeded day earns twice as much.
TEST_F(BattleHarnessTest, BuffThreeDoublesTheCoins) {
    auto playDay = [&](bool buff3) {
        // Both battles start from the same clocks and draws.
        Random::shared().setSeed(99);
        if (fight()) {
            fight()->time = 1;
            fight()->SoundDelay = 5;
        }
        user().setBuffPro({0, 0, buff3 ? 1 : 0, 0});
        rewards = 0;
        startBattle(3);
        for (int i = 0; i < 48 * 20; ++i) {
            step();
            killAll();
        }
        const int gold = driver().gold;
        EXPECT_EQ(gold, static_cast<int>(rewards));
        driver().exit_scene();
        GameUIManager::hide_window("Fight");
        return gold;
    };
    const int plain = playDay(false);
    const int doubled = playDay(true);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(doubled, 2 * plain);
}

// A lost front line: the campaign moves to the wall and the revive pack opens.
TEST_F(BattleHarnessTest, FrontLineLossOpensTheRevivePack) {
    user().setFrontCurHP(1);
    startBattle(2);
    int frames = 0;
    while (giftShows == 0 && frames++ < 48 * 90) step();
    ASSERT_EQ(giftShows, 1);
    EXPECT_EQ(giftData.intAt(1), 7);
    EXPECT_EQ(giftData.intAt(2), 1);
    EXPECT_EQ(user().getTypeID(), 2);
    EXPECT_EQ(user().getFrontCurHP(), 0);
    EXPECT_TRUE(fight()->game_pause);
    const auto& records = telemetry_->records;
    EXPECT_NE(std::find(records.begin(), records.end(), RecordingTelemetry::Record{RecordingTelemetry::Record::Player, 102, 2}),
              records.end());

    // Confirming the pack revives the line and the battle goes on.
    fight()->updateUI();
    EXPECT_EQ(user().getTypeID(), 1);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_EQ(driver().curHP, 200);
    EXPECT_FALSE(fight()->game_pause);
}

// A touch held on the field fires the machine gun into the zombies.
TEST_F(BattleHarnessTest, HeldTouchFiresTheMachineGun) {
    startBattle(2);
    step(48 * 3);
    touch(eng::TouchPhase::Began, {320, 500});
    EXPECT_EQ(fight()->state, dlgfight_state::mechineGun);
    for (int i = 0; i < 48 * 12; ++i) {
        step();
        if (i % 12 == 0) touch(eng::TouchPhase::Moved, {300 + float(i % 60), 450});
    }
    touch(eng::TouchPhase::Ended, {300, 450});
    EXPECT_EQ(fight()->state, dlgfight_state::normal);
    EXPECT_GT(driver().zombie_cur_kill_count, 0);
    EXPECT_EQ(std::count(guide_->events.begin(), guide_->events.end(), "shootgun"), 1);
}

// The binary plays a scripted day the same way on every run.
TEST(BattleBinaryTest, ScriptedDayEndsInTheSameProfile) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("vornhold-harness-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path script = root / "day.txt";
    {
        std::ofstream out(script);
        out << "150 down 320 500\n";
        for (int f = 160; f < 700; f += 10) out << f << " move " << (260 + f % 120) << " 460\n";
        out << "700 up 320 460\n720 down 200 400\n880 up 200 400\n";
    }
    auto run = [&](const std::string& dir) {
        const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + VORNHOLD_BINARY +
                                " --headless --seed 1 --frames 900 --input " + script.string() + " --data-dir " +
                                (root / dir).string() + " > " + (root / (dir + ".log")).string() + " 2>&1";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(run("a"), 0);
    ASSERT_EQ(run("b"), 0);

    const char* intKeys[] = {"Days", "TypeID", "FrontCurHP", "WallCurHP", "Gold", "HZ", "LL", "useKX", "guidestep"};
    auto a = eng::KeyValueStore::open((root / "a" / "save.db").string());
    auto b = eng::KeyValueStore::open((root / "b" / "save.db").string());
    ASSERT_TRUE(a && b);
    for (const char* key : intKeys) EXPECT_EQ(a->getInt(key, -1), b->getInt(key, -1)) << key;
    for (const char* key : {"BuffPro", "herolock", "GiftLock"}) EXPECT_EQ(a->getString(key), b->getString(key)) << key;

    // Both runs printed the same battle.
    auto read = [&](const std::string& name) {
        std::ifstream in(root / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read("a.log"), read("b.log"));
    fs::remove_all(root);
}

}  // namespace
