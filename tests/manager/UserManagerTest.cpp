#include "manager/UserManager.h"

#include "core/AudioManager.h"
#include "engine/KeyValueStore.h"
#include "manager/Telemetry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Chart = UserManager::Chart;
using Record = RecordingTelemetry::Record;

Record player(int event, int value) { return {Record::Player, event, value}; }

class UserManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        events_ = Telemetry::record();
        AudioManager::getInstance().reset();
    }
    void TearDown() override {
        eng::KeyValueStore::setShared(nullptr);
        Telemetry::setSink(nullptr);
        AudioManager::getInstance().reset();
    }
    static UserManager& user() { return UserManager::getInstance(); }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    std::shared_ptr<RecordingTelemetry> events_;
};

} // namespace

TEST_F(UserManagerTest, AFreshStoreReadsTheDefaults) {
    EXPECT_EQ(user().getGold(), 2000);
    EXPECT_EQ(user().getMineral(), 0);
    EXPECT_EQ(user().getDays(), 1);
    EXPECT_EQ(user().getTypeID(), 1);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_EQ(user().getFrontMaxHP(), 200);
    EXPECT_EQ(user().getWallCurHP(), 200);
    EXPECT_EQ(user().getWallMaxHP(), 200);
    EXPECT_EQ(user().getHZCount(), 1);
    EXPECT_EQ(user().getLLCount(), 1);
    EXPECT_EQ(user().getMachineGunRating(), UserManager::Rating(1, 1, 1));
    EXPECT_EQ(user().getRocketRating(), UserManager::Rating(1, 1, 1));
    EXPECT_EQ(user().getConnonRating(), UserManager::Rating(1, 1, 1));
    EXPECT_TRUE(user().getBuffPro().empty());
    EXPECT_TRUE(user().getHerolock().empty());
    EXPECT_TRUE(user().getOpenGameFirst());
    EXPECT_TRUE(user().isShowMoreGame());
    EXPECT_TRUE(user().isShowGift());
    EXPECT_FALSE(user().getBgSongState());
    EXPECT_FALSE(user().getSoundState());
    EXPECT_TRUE(events_->records.empty()) << "reading reports nothing";
}

TEST_F(UserManagerTest, InitWritesTheFirstRunDefaultsAndTheirEventsOnly) {
    user().setDays(7);
    user().setHZCount(4);
    user().setGold(15);
    user().setBuffPro({1, 1, 0, 1});
    events_->records.clear();

    user().init();

    EXPECT_TRUE(user().getBgSongState());
    EXPECT_TRUE(user().getSoundState());
    EXPECT_TRUE(AudioManager::getInstance().is_play_music());
    EXPECT_TRUE(AudioManager::getInstance().is_play_sound_effect());
    EXPECT_EQ(store().getString("BuffPro"), "0,0,0,0");
    EXPECT_EQ(store().getString("herolock"), "0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(store().getString("GiftLock"), "0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(user().getDaily(), 0);
    EXPECT_EQ(user().getGiftDay(), 0);
    EXPECT_EQ(user().getGold(), 2000);
    EXPECT_EQ(user().getMineral(), 0);
    EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 0), player(2, 2000), player(5, 0)}));
    // Day, line, charges and the rest keep what the store holds.
    EXPECT_EQ(user().getDays(), 7);
    EXPECT_EQ(user().getHZCount(), 4);
}

TEST_F(UserManagerTest, AfterTheFirstRunInitOnlyHandsTheStoredSwitchesToTheAudio) {
    user().setOpenGameFirst(false);
    user().setGold(15);
    store().setBool("BgSong", false);
    store().setBool("Sound", true);
    AudioManager::getInstance().set_is_play_music(true);
    AudioManager::getInstance().set_play_sound_effect(false);
    events_->records.clear();

    user().init();

    EXPECT_EQ(user().getGold(), 15);
    EXPECT_TRUE(events_->records.empty());
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
    EXPECT_TRUE(AudioManager::getInstance().is_play_sound_effect());
}

TEST_F(UserManagerTest, TheProfileSurvivesAReopenAndRepeatsTheDefaultsUntilTheFirstRunEnds) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vornhold-profile-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string path = (dir / "save.db").string();
    auto reopen = [&] { eng::KeyValueStore::setShared(eng::KeyValueStore::open(path)); };

    reopen();
    user().init();
    user().setGold(40);
    user().setDays(3);
    eng::KeyValueStore::setShared(nullptr);

    reopen();
    EXPECT_EQ(user().getGold(), 40);
    EXPECT_EQ(user().getDays(), 3);
    EXPECT_TRUE(user().getBgSongState());
    // The app ended before the loading screen handed over: defaults again.
    events_->records.clear();
    user().init();
    EXPECT_EQ(user().getGold(), 2000);
    EXPECT_EQ(user().getDays(), 3);
    EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 0), player(2, 2000), player(5, 0)}));

    user().setOpenGameFirst(false);
    user().setGold(40);
    eng::KeyValueStore::setShared(nullptr);
    reopen();
    user().init();
    EXPECT_EQ(user().getGold(), 40);
    EXPECT_FALSE(user().getOpenGameFirst());

    eng::KeyValueStore::setShared(nullptr);
    fs::remove_all(dir);
}

// A save edited by another tool may hold NULL or a blob under a number's key:
// the profile reads the key's own absent default, not 0.
TEST_F(UserManagerTest, BrokenValuesReadAsTheKeysAbsentDefaults) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vornhold-profile-broken-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "save.db").string();
    eng::KeyValueStore::open(path).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv (key, type, value) VALUES ('Days', 1, NULL), ('Gold', 1, x'00'), "
                           "('FrontCurHP', 1, NULL), ('MachineGunDamageRating', 1, NULL), ('HZ', 1, x'07'), "
                           "('more', 0, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    eng::KeyValueStore::setShared(eng::KeyValueStore::open(path));

    EXPECT_EQ(user().getDays(), 1);
    EXPECT_EQ(user().getGold(), 2000);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_EQ(user().getMachineGunRating(), UserManager::Rating(1, 1, 1));
    EXPECT_EQ(user().getHZCount(), 1);
    EXPECT_TRUE(user().isShowMoreGame());

    eng::KeyValueStore::setShared(nullptr);
    fs::remove_all(dir);
}

TEST_F(UserManagerTest, LineHitPointsAreClampedOnWriteAndRead) {
    struct Case {
        const char* what;
        bool wall;
        std::optional<int> max;
        int written;
        int stored;
    };
    const Case cases[] = {
        {"above the absent maximum", false, std::nullopt, 280, 200},
        {"below zero", true, std::nullopt, -5, 0},
        {"within range", false, std::nullopt, 150, 150},
        {"above a raised maximum", true, 300, 280, 280},
        {"above a lowered maximum", false, 120, 150, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        const char* maxKey = c.wall ? "WallMaxHP" : "FrontMaxHP";
        const char* curKey = c.wall ? "WallCurHP" : "FrontCurHP";
        if (c.max) store().setInt(maxKey, *c.max);
        if (c.wall)
            user().setWallCurHP(c.written);
        else
            user().setFrontCurHP(c.written);
        EXPECT_EQ(store().getInt(curKey), c.stored);
        EXPECT_EQ(c.wall ? user().getWallCurHP() : user().getFrontCurHP(), c.stored);
    }

    // A value stored behind the profile's back is clamped when read.
    store().setInt("FrontMaxHP", 200);
    store().setInt("FrontCurHP", 500);
    store().setInt("WallCurHP", -3);
    EXPECT_EQ(user().getFrontCurHP(), 200);
    EXPECT_EQ(user().getWallCurHP(), 0);
}

TEST_F(UserManagerTest, ChartListsAreWrittenAsNumbersJoinedByCommas) {
    struct Case {
        Chart written;
        std::string text;
        Chart read;
    };
    const Case cases[] = {
        {{}, "", {}},
        {{0, 1, 0}, "0,1,0", {0, 1, 0}},
        {{1, std::nullopt, -2}, "1,0,-2", {1, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        user().setCharts(c.written, "list");
        EXPECT_EQ(store().getString("list", "absent"), c.text);
        EXPECT_EQ(user().getCharts("list"), c.read);
    }
}

TEST_F(UserManagerTest, PiecesThatAreNoNumberReadAsAbsentItems) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
        Chart read;
    };
    const Case cases[] = {
        {"1,,2", {"1", "", "2"}, {1, std::nullopt, 2}},
        {"x,1.5, 3 ,+4", {"x", "1.5", " 3 ", "+4"}, {std::nullopt, std::nullopt, 3, 4}},
        {"99999999999,1,", {"99999999999", "1", ""}, {std::nullopt, 1, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().setString("list", c.text);
        EXPECT_EQ(user().getListstring("list"), c.pieces);
        EXPECT_EQ(user().getCharts("list"), c.read);
    }
    EXPECT_TRUE(user().getListstring("never written").empty());
    EXPECT_TRUE(user().getCharts("never written").empty());
}

TEST_F(UserManagerTest, StoringSurvivorFlagsReportsHowManyAreUnlocked) {
    user().setHerolock({1, 0, 1, std::nullopt, 0, 2, 1});
    EXPECT_EQ(store().getString("herolock"), "1,0,1,0,0,2,1");
    user().setHerolock({});
    EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 3), player(30, 0)}));
}

TEST_F(UserManagerTest, RatingSettersStoreOnlyTheLevelsGiven) {
    user().setMachineGunRating(10);
    user().setRocketRating(std::nullopt, 4);
    user().setConnonRating(std::nullopt, std::nullopt, 7);
    user().setConnonRating(2, std::nullopt, std::nullopt);
    EXPECT_EQ(user().getMachineGunRating(), UserManager::Rating(10, 1, 1));
    EXPECT_EQ(user().getRocketRating(), UserManager::Rating(1, 4, 1));
    EXPECT_EQ(user().getConnonRating(), UserManager::Rating(2, 1, 7));
    EXPECT_EQ(store().getInt("MachineGunDamageRating"), 10);
    EXPECT_FALSE(store().has("MachineGunSpeedRating"));
}

TEST_F(UserManagerTest, CountersKeepTheirKeysAndReportTheirEvents) {
    struct Case {
        const char* key;
        void (UserManager::*set)(int);
        int (UserManager::*get)() const;
        int event; // 0: none
    };
    const Case cases[] = {
        {"Gold", &UserManager::setGold, &UserManager::getGold, 2},
        {"Mineral", &UserManager::setMineral, &UserManager::getMineral, 5},
        {"Days", &UserManager::setDays, &UserManager::getDays, 0},
        {"everyDay", &UserManager::setEveryDayCount, &UserManager::getEveryDayCount, 1},
        {"useRocket", &UserManager::setUseRocketCount, &UserManager::getUseRocketCount, 11},
        {"useConon", &UserManager::setUseCononCount, &UserManager::getUseCononCount, 12},
        {"useKX", &UserManager::setUseKXCount, &UserManager::getUseKXCount, 16},
        {"useLL", &UserManager::setUseLLCount, &UserManager::getUseLLCount, 17},
        {"BugBuff1", &UserManager::setBugBuff1Count, &UserManager::getBugBuff1Count, 31},
        {"BugBuff4", &UserManager::setBugBuff4Count, &UserManager::getBugBuff4Count, 34},
        {"BugKX", &UserManager::setBugKXCount, &UserManager::getBugKXCount, 35},
        {"BugLL", &UserManager::setBugLLCount, &UserManager::getBugLLCount, 36},
        {"menuCount", &UserManager::setEnterMenuCount, &UserManager::getEnterMenuCount, 0},
        {"giftday", &UserManager::setGiftDay, &UserManager::getGiftDay, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        events_->records.clear();
        // Negative values are stored unchanged; callers check before spending.
        (user().*c.set)(-7);
        EXPECT_EQ(store().getInt(c.key), -7);
        EXPECT_EQ((user().*c.get)(), -7);
        if (c.event)
            EXPECT_EQ(events_->records, (std::vector<Record>{player(c.event, -7)}));
        else
            EXPECT_TRUE(events_->records.empty());
    }
}

TEST_F(UserManagerTest, SoundSwitchesReachTheAudioAtOnce) {
    user().setBgSongState(false);
    user().setSoundState(false);
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
    EXPECT_FALSE(AudioManager::getInstance().is_play_sound_effect());
    user().setSoundState(true);
    EXPECT_TRUE(AudioManager::getInstance().is_play_sound_effect());
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
}
