/*
 * Runs the UserManager singleton against a live key-value store and checks what it returns, which
 * raw keys it writes, which telemetry it emits and which switches reach the audio manager. Store,
 * telemetry sink and audio manager are shared by the whole process, so the fixture installs an
 * in-memory store and a recording sink before a test and removes them afterwards. Tests about
 * damaged or reopened saves put a file-backed store in its place, often filled through raw SQLite.
 * Most bodies follow one pattern: arrange the store, clear the recorded events, call the profile,
 * then compare values and events.
 */
#include "manager/UserManager.h"

#include "core/AudioManager.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "manager/Telemetry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using Chart = UserManager::Chart;
using Record = RecordingTelemetry::Record;

// Builds an expected telemetry entry, event number first: player(2, 2000) is what storing 2000
// gold reports.
Record player(int event, int value) { return {Record::Player, event, value}; }

// Gives each test its own store and event list. The singleton itself lives on between tests, so
// isolation depends on the profile taking its values from the shared store.
class UserManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        events_ = Telemetry::record();
        AudioManager::getInstance().reset();
    }
    void TearDown() override {
        // Uninstalling the store and the sink keeps a test's data from leaking into whatever runs
        // next in this process.
        eng::KeyValueStore::setShared(nullptr);
        Telemetry::setSink(nullptr);
        AudioManager::getInstance().reset();
    }
    static UserManager& user() { return UserManager::getInstance(); }
    // Looked up again on each call, so it follows every setShared. A reference kept across a swap
    // would still mean the earlier store.
    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    // Setters used to arrange a test report here too, which is why tests clear the records just
    // before the call they examine.
    std::shared_ptr<RecordingTelemetry> events_;
};

} // namespace

// No key exists yet, so every getter must fall back to its own absent default. Both sound switches
// read false here; it is init() on a first run that turns them on.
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
    // The first run is not over yet, whatever else the save holds.
    user().setOpenGameFirst(true);
    // Days, charges, gold and buffs are set away from their defaults to show which ones init()
    // overwrites. A readable true flag decides for the first run even though the save already
    // holds such values.
    user().setDays(7);
    user().setHZCount(4);
    user().setGold(15);
    user().setBuffPro({1, 1, 0, 1});
    // Drops the events of the arranging setters, such as the one for 15 gold, so that the exact
    // comparison below sees only those of init().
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
    // Vectors compare in order, so this also fixes the sequence: the survivor count, then gold,
    // then mineral.
    EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 0), player(2, 2000), player(5, 0)}));
    // Day, line, charges and the rest keep what the store holds.
    EXPECT_EQ(user().getDays(), 7);
    EXPECT_EQ(user().getHZCount(), 4);
}

TEST_F(UserManagerTest, AfterTheFirstRunInitOnlyHandsTheStoredSwitchesToTheAudio) {
    user().setOpenGameFirst(false);
    user().setGold(15);
    // Written straight to the store because the profile's setters would pass the switches to the
    // audio at once and leave init() nothing to prove.
    store().setBool("BgSong", false);
    store().setBool("Sound", true);
    // Both audio switches start opposite to the stored ones, so each has to flip when init()
    // applies the save.
    AudioManager::getInstance().set_is_play_music(true);
    AudioManager::getInstance().set_play_sound_effect(false);
    events_->records.clear();

    user().init();

    EXPECT_EQ(user().getGold(), 15);
    EXPECT_TRUE(events_->records.empty());
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
    EXPECT_TRUE(AudioManager::getInstance().is_play_sound_effect());
}

// Plays three sessions on one file: a first start, a restart before the first run is over, and a
// restart after it has ended.
TEST_F(UserManagerTest, TheProfileSurvivesAReopenAndRepeatsTheDefaultsUntilTheFirstRunEnds) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("vornhold-profile-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string path = (dir / "save.db").string();
    // The new store is opened before setShared replaces the old one, so the tests uninstall the
    // old store first; otherwise two stores would have the same file open for a moment.
    auto reopen = [&] { eng::KeyValueStore::setShared(eng::KeyValueStore::open(path)); };

    reopen();
    user().init();
    // What a first start writes before the hand-over besides the defaults.
    store().setBool("first", true);
    store().setString("Single", "{}");
    eng::KeyValueStore::setShared(nullptr);

    reopen();
    EXPECT_TRUE(user().getBgSongState());
    // The app ended before the loading screen handed over: defaults again.
    events_->records.clear();
    eng::ConsoleCapture cap;
    user().init();
    EXPECT_EQ(user().getGold(), 2000);
    EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 0), player(2, 2000), player(5, 0)}));
    // Silence matters here: the defaults and the two extra keys must not be taken for player
    // progress, which init() would announce on the console.
    EXPECT_TRUE(cap.lines().empty());

    // Ending the first run is what protects later values: with the flag false, the next init()
    // leaves the 40 gold alone instead of writing 2000.
    user().setOpenGameFirst(false);
    user().setGold(40);
    eng::KeyValueStore::setShared(nullptr);
    reopen();
    user().init();
    EXPECT_EQ(user().getGold(), 40);
    EXPECT_FALSE(user().getOpenGameFirst());

    // The store is let go before its directory is deleted.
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
    // Opening and dropping a store creates the file with its kv table, so the raw INSERT below has
    // a table to write to.
    eng::KeyValueStore::open(path).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Type 1 marks a number and type 0 a bool. The types match what the getters expect, and only
    // the values are unusable: NULL or a blob.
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
    // This default is true, so a NULL read as zero would show up as false.
    EXPECT_TRUE(user().isShowMoreGame());

    eng::KeyValueStore::setShared(nullptr);
    fs::remove_all(dir);
}

// Current hit points stay between 0 and the maximum, for the front and the wall line alike. The
// limit is applied when storing and again when reading, since either value can change without the
// setter.
TEST_F(UserManagerTest, LineHitPointsAreClampedOnWriteAndRead) {
    struct Case {
        const char* what;
        bool wall;
        // When empty, no maximum is stored and the default of 200 is the limit, so writing 280
        // stores 200.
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
        // A new store for each case, or the maximum of 300 from one case would still apply to a
        // later one.
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        const char* maxKey = c.wall ? "WallMaxHP" : "FrontMaxHP";
        const char* curKey = c.wall ? "WallCurHP" : "FrontCurHP";
        if (c.max) store().setInt(maxKey, *c.max);
        if (c.wall)
            user().setWallCurHP(c.written);
        else
            user().setFrontCurHP(c.written);
        // The raw key shows the clamp on write; the getter alone could hide a missing one by
        // clamping on read.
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

// The round trip loses one distinction: an absent item is written as 0, so {1, absent, -2} becomes
// "1,0,-2" and reads back as {1, 0, -2}.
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
        // The fallback text matches none of the cases, so a list that was never written cannot
        // pass.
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
    // A piece must be a whole int. Surrounding spaces and a plus sign are accepted, "1.5" is
    // rejected rather than cut to 1, and 99999999999 does not fit an int. Absent items keep their
    // place, and a trailing comma yields one more empty piece.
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
    // Only items equal to 1 are counted: this list has three, so the event carries 3. The 2 is
    // stored but not counted, and the absent item is stored as 0.
    user().setHerolock({1, 0, 1, std::nullopt, 0, 2, 1});
    EXPECT_EQ(store().getString("herolock"), "1,0,1,0,0,2,1");
    user().setHerolock({});
    // An empty list still reports, with a count of 0.
    EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 3), player(30, 0)}));
}

TEST_F(UserManagerTest, RatingSettersStoreOnlyTheLevelsGiven) {
    user().setMachineGunRating(10);
    user().setRocketRating(std::nullopt, 4);
    // The two calls touch different levels of the same weapon. The second passes no third level
    // and must leave the 7 in place, giving (2, 1, 7).
    user().setConnonRating(std::nullopt, std::nullopt, 7);
    user().setConnonRating(2, std::nullopt, std::nullopt);
    EXPECT_EQ(user().getMachineGunRating(), UserManager::Rating(10, 1, 1));
    EXPECT_EQ(user().getRocketRating(), UserManager::Rating(1, 4, 1));
    EXPECT_EQ(user().getConnonRating(), UserManager::Rating(2, 1, 7));
    EXPECT_EQ(store().getInt("MachineGunDamageRating"), 10);
    // A level that was not given is not written at all, not even as its default of 1.
    EXPECT_FALSE(store().has("MachineGunSpeedRating"));
}

// Runs one check over many setter and getter pairs through member pointers. Each row ties a pair
// to its storage key, so renaming a key, which would orphan the value in existing saves, fails
// here.
TEST_F(UserManagerTest, CountersKeepTheirKeysAndReportTheirEvents) {
    struct Case {
        const char* key;
        void (UserManager::*set)(int);
        int (UserManager::*get)() const;
        int event; // 0: none
        int readBack;
    };
    // Read back: currencies as stored (callers check before spending), the
    // day from 1 and counts from 0; the daily board checks "giftday" itself.
    const Case cases[] = {
        {"Gold", &UserManager::setGold, &UserManager::getGold, 2, -7},
        {"Mineral", &UserManager::setMineral, &UserManager::getMineral, 5, -7},
        {"Days", &UserManager::setDays, &UserManager::getDays, 0, 1},
        {"everyDay", &UserManager::setEveryDayCount, &UserManager::getEveryDayCount, 1, 0},
        {"useRocket", &UserManager::setUseRocketCount, &UserManager::getUseRocketCount, 11, 0},
        {"useConon", &UserManager::setUseCononCount, &UserManager::getUseCononCount, 12, 0},
        {"useKX", &UserManager::setUseKXCount, &UserManager::getUseKXCount, 16, 0},
        {"useLL", &UserManager::setUseLLCount, &UserManager::getUseLLCount, 17, 0},
        {"BugBuff1", &UserManager::setBugBuff1Count, &UserManager::getBugBuff1Count, 31, 0},
        {"BugBuff4", &UserManager::setBugBuff4Count, &UserManager::getBugBuff4Count, 34, 0},
        {"BugKX", &UserManager::setBugKXCount, &UserManager::getBugKXCount, 35, 0},
        {"BugLL", &UserManager::setBugLLCount, &UserManager::getBugLLCount, 36, 0},
        {"menuCount", &UserManager::setEnterMenuCount, &UserManager::getEnterMenuCount, 0, 0},
        {"HZ", &UserManager::setHZCount, &UserManager::getHZCount, 0, 0},
        {"LL", &UserManager::setLLCount, &UserManager::getLLCount, 0, 0},
        {"Daily", &UserManager::setDaily, &UserManager::getDaily, 0, 0},
        {"giftday", &UserManager::setGiftDay, &UserManager::getGiftDay, 0, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, the event of the previous row would still be in the list and break the
        // exact comparison.
        events_->records.clear();
        // Negative values are stored unchanged.
        (user().*c.set)(-7);
        EXPECT_EQ(store().getInt(c.key), -7);
        // The store holds -7 in every row, so any other result here comes from the getter's own
        // lower limit, such as 1 for the day.
        EXPECT_EQ((user().*c.get)(), c.readBack);
        if (c.event)
            EXPECT_EQ(events_->records, (std::vector<Record>{player(c.event, -7)}));
        else
            EXPECT_TRUE(events_->records.empty());
    }
}

// The setters alone must reach the audio; init() is not called here.
TEST_F(UserManagerTest, SoundSwitchesReachTheAudioAtOnce) {
    user().setBgSongState(false);
    user().setSoundState(false);
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
    EXPECT_FALSE(AudioManager::getInstance().is_play_sound_effect());
    user().setSoundState(true);
    EXPECT_TRUE(AudioManager::getInstance().is_play_sound_effect());
    // Turning sound effects back on must leave the music off, as the two switches are independent.
    EXPECT_FALSE(AudioManager::getInstance().is_play_music());
}

// Values a damaged save or an edit by hand may hold, far outside what play
// reaches: read back at the nearest end of their range.
TEST_F(UserManagerTest, DaysAndCountsReadBackWithinTheirRange) {
    struct Case {
        const char* key;
        // Wider than the int the getters return, so that rows can hold values an int cannot.
        int64_t stored;
        int (UserManager::*get)() const;
        int read;
    };
    // Out-of-range values must saturate, not wrap. Keeping only the low 32 bits of 1 << 40 would
    // give 0, but the expected result is INT_MAX. The day starts at 1, "Daily" ends at 366 and a
    // maximum of hit points is at least 1.
    const Case cases[] = {
        {"Days", INT_MIN, &UserManager::getDays, 1},
        {"Days", INT64_MIN, &UserManager::getDays, 1},
        {"Days", 0, &UserManager::getDays, 1},
        {"Days", INT64_MAX, &UserManager::getDays, INT_MAX},
        {"Days", 12, &UserManager::getDays, 12},
        {"HZ", INT_MIN, &UserManager::getHZCount, 0},
        {"LL", int64_t(1) << 40, &UserManager::getLLCount, INT_MAX},
        {"useKX", INT_MIN, &UserManager::getUseKXCount, 0},
        {"menuCount", -1, &UserManager::getEnterMenuCount, 0},
        {"Daily", 9999, &UserManager::getDaily, 366},
        {"Daily", -1, &UserManager::getDaily, 0},
        {"Daily", 200, &UserManager::getDaily, 200},
        {"FrontMaxHP", INT_MIN, &UserManager::getFrontMaxHP, 1},
        {"WallMaxHP", 0, &UserManager::getWallMaxHP, 1},
        {"WallMaxHP", 300, &UserManager::getWallMaxHP, 300},
    };
    for (const auto& c : cases) {
        // Several rows share a key, so the trace adds the stored value to tell them apart.
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        store().setInt(c.key, c.stored);
        EXPECT_EQ((user().*c.get)(), c.read);
        EXPECT_EQ(store().getInt(c.key), c.stored) << "reading leaves the save as it is";
    }
    // A line under a broken maximum still has hit points to lose.
    store().setInt("FrontMaxHP", INT_MIN);
    // The broken maximum reads as 1, which leaves the range 0 to 1: INT_MIN reads as 0, and
    // writing 200 afterwards gives 1.
    store().setInt("FrontCurHP", INT_MIN);
    EXPECT_EQ(user().getFrontCurHP(), 0);
    user().setFrontCurHP(200);
    EXPECT_EQ(user().getFrontCurHP(), 1);
}

namespace {

// A save file of a player well into the game, "GameFirst" given as raw SQL
// (empty: no such row).
class ProfileFile {
public:
    // gameFirst is the type and value pair of the row, so "0, NULL" becomes ('GameFirst', 0,
    // NULL). With progress set to false, the other rows hold just the values a first run writes.
    explicit ProfileFile(const std::string& gameFirst, bool progress = true) {
        namespace fs = std::filesystem;
        // The path depends only on the process id, so two of these objects must not be alive at
        // once: the second would delete the first one's file.
        dir_ = fs::temp_directory_path() / ("vornhold-profile-first-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        const std::string path = (dir_ / "save.db").string();
        eng::KeyValueStore::open(path).reset();
        // These two rows are in both variants. They must not count as progress by themselves.
        std::string sql = "INSERT INTO kv (key, type, value) VALUES ('first', 0, 1), ('Single', 2, '{}')";
        if (progress)
            sql += ", ('Gold', 1, 105183), ('Mineral', 1, 140), ('herolock', 2, '1,1,1,0,0,0,0,0,0'), "
                   "('BuffPro', 2, '1,0,1,0'), ('GiftLock', 2, '1,0,0,0,0,0,0,0,0'), ('Daily', 1, 200), "
                   "('giftday', 1, 4), ('Days', 1, 12), ('guidestep', 1, 31), ('BgSong', 0, 0)";
        else
            sql += ", ('Gold', 1, 2000), ('Mineral', 1, 0), ('herolock', 2, '0,0,0,0,0,0,0,0,0'), "
                   "('BuffPro', 2, '0,0,0,0'), ('GiftLock', 2, '0,0,0,0,0,0,0,0,0'), ('Daily', 1, 0), "
                   "('giftday', 1, 0), ('BgSong', 0, 1), ('Sound', 0, 1)";
        if (!gameFirst.empty()) sql += ", ('GameFirst', " + gameFirst + ")";
        sqlite3* db = nullptr;
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        // Installed only after the raw connection is closed, so the store opens the finished file.
        eng::KeyValueStore::setShared(eng::KeyValueStore::open(path));
    }
    // Leaves no shared store installed, so the profile must not be used after this object's scope
    // until another store is set.
    ~ProfileFile() {
        eng::KeyValueStore::setShared(nullptr);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

} // namespace

// An unreadable "GameFirst" must not pass for a first run when the save
// holds progress: the first-run defaults would be written over it.
TEST_F(UserManagerTest, AnUnreadableFirstRunFlagBesideProgressKeepsTheProgress) {
    // Each string is the raw type and value pair for the flag. The last row omits the flag
    // entirely, which must be handled like an unreadable one.
    const std::pair<const char*, std::string> cases[] = {
        {"no value", "0, NULL"},
        {"a blob", "0, x'01'"},
        {"a text that is no bool", "2, 'yes please'"},
        {"an unknown type", "7, 1"},
        {"lost by a salvage", ""},
    };
    for (const auto& [name, gameFirst] : cases) {
        SCOPED_TRACE(name);
        ProfileFile save(gameFirst);
        events_->records.clear();
        eng::ConsoleCapture cap;
        user().init();

        EXPECT_EQ(user().getGold(), 105183);
        EXPECT_EQ(user().getMineral(), 140);
        EXPECT_EQ(store().getString("herolock"), "1,1,1,0,0,0,0,0,0");
        EXPECT_EQ(store().getString("BuffPro"), "1,0,1,0");
        EXPECT_EQ(store().getString("GiftLock"), "1,0,0,0,0,0,0,0,0");
        EXPECT_EQ(user().getDaily(), 200);
        EXPECT_EQ(user().getGiftDay(), 4);
        // The save has the music off, while first-run defaults would have turned it on.
        EXPECT_FALSE(user().getBgSongState());
        EXPECT_TRUE(events_->records.empty());
        // Written back as a completed first run, so the next start reads it.
        EXPECT_EQ(store().findBool("GameFirst"), std::optional<bool>(false));
        // Gold, mineral and the lists also differ from their defaults in this save, yet "Days" is
        // the key named, so the order in which init() looks for progress shows in the text.
        EXPECT_TRUE(cap.contains("profile: \"GameFirst\" is unreadable but the save holds the player's progress "
                                 "(such as \"Days\"); keeping it, the first run counts as done"));
    }
}

// Counterpart of the test above: with nothing but defaults beside the bad flag, init() writes them
// again, reports the three events and leaves the first run open.
TEST_F(UserManagerTest, AnUnreadableFirstRunFlagWithoutProgressIsAFirstRun) {
    for (const std::string gameFirst : {"0, NULL", "7, 1", ""}) {
        SCOPED_TRACE(gameFirst);
        ProfileFile save(gameFirst, false);
        events_->records.clear();
        eng::ConsoleCapture cap;
        user().init();
        EXPECT_EQ(events_->records, (std::vector<Record>{player(30, 0), player(2, 2000), player(5, 0)}));
        EXPECT_TRUE(user().getOpenGameFirst());
        // The notice about kept progress belongs only to saves that hold some.
        EXPECT_FALSE(cap.contains("profile:"));
    }
}

// A salvage may keep some keys and lose others: any sign of play is enough.
TEST_F(UserManagerTest, ProgressIsSeenInAnyKeyPlayWrote) {
    struct Case {
        const char* key;
        // Puts a single sign of play into an otherwise empty store. Most rows write the raw key,
        // and the rating goes through its setter.
        std::function<void()> write;
    };
    const Case cases[] = {
        {"zhoumu", [] { store().setInt("zhoumu", 2); }},
        {"MachineGunDamageRating", [] { user().setMachineGunRating(4); }},
        {"Gold", [] { store().setInt("Gold", 105183); }},
        {"Mineral", [] { store().setInt("Mineral", 140); }},
        {"herolock", [] { store().setString("herolock", "0,1,0"); }},
        {"GiftLock", [] { store().setString("GiftLock", "0,0,1"); }},
        {"BuffPro", [] { store().setString("BuffPro", "0,0,0,1"); }},
        {"Daily", [] { store().setInt("Daily", 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting empty means no sign from an earlier row can be the one that init() finds.
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        c.write();
        // Comes after the write so that anything a setter reports is not mistaken for a default
        // written by init().
        events_->records.clear();
        eng::ConsoleCapture cap;
        user().init();
        EXPECT_TRUE(events_->records.empty());
        EXPECT_FALSE(user().getOpenGameFirst());
        // The store holds only this one sign, so the notice has to name exactly this key. On
        // failure the number of captured lines is printed.
        EXPECT_TRUE(cap.contains(std::string("(such as \"") + c.key + "\")")) << cap.lines().size();
    }
}
