/*
 * Tests the game's settings object against the key-value store that holds its flags, stamina and
 * server time. Each test starts with an empty in-memory store as the shared one, and reads or
 * writes the same keys directly to show that the accessors go to the store each time. Swapping the
 * store does not renew the manager, which is a singleton, so the test of the UI number first sets
 * the value it wants to see cleared.
 */
#include "core/GameManager.h"

#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory()); }
    void TearDown() override { eng::KeyValueStore::setShared(nullptr); }
    static GameManager& gm() { return GameManager::getInstance(); }
    static eng::KeyValueStore& kv() { return eng::KeyValueStore::shared(); }
};

// Ties a stored key to its getter and setter through member pointers, so that one loop can cover
// the flags. In a call such as (gm().*f.get)() the outer brackets are needed, because .* binds
// more loosely than the call.
struct Flag {
    const char* key;
    bool (GameManager::*get)() const;
    void (GameManager::*set)(bool);
};

// The keys must match the manager's strings exactly, since the tests also reach the store through
// them without the manager.
const Flag kFlags[] = {
    {"bool", &GameManager::getflage, &GameManager::setflag},
    {"GameFirst", &GameManager::getOpenGameFirst, &GameManager::setOpenGameFirst},
    {"BgSong", &GameManager::getBgSongState, &GameManager::setBgSongState},
    {"EffSong", &GameManager::getEffSongState, &GameManager::setEffSongState},
};

TEST_F(GameManagerTest, FreshInstallReadsFalseEverywhereWhileTheProfileDefaultSaysFirstRun) {
    for (const auto& f : kFlags) EXPECT_FALSE((gm().*f.get)()) << f.key;
    EXPECT_FALSE(gm().getOpened());
    // The profile reads the same key with the default true: the two disagree
    // until "GameFirst" is written.
    EXPECT_TRUE(kv().getBool("GameFirst", true));
}

TEST_F(GameManagerTest, EachFlagIsItsStoredKeyReadAndWrittenAtOnce) {
    for (const auto& f : kFlags) {
        (gm().*f.set)(true);
        EXPECT_TRUE(kv().getBool(f.key)) << f.key;
        // Written behind its back (the profile shares "GameFirst" and "BgSong"):
        // the next read sees it, nothing is cached.
        kv().setBool(f.key, false);
        EXPECT_FALSE((gm().*f.get)()) << f.key;
        kv().setBool(f.key, true);
        EXPECT_TRUE((gm().*f.get)()) << f.key;
    }
}

TEST_F(GameManagerTest, OpenedIsSetForGoodAndSurvivesARestart) {
    // A file is needed here, as an in-memory store would not outlast its handle. Opening the same
    // path again plays the restart: the new handle can only know what setOpened() has already
    // written.
    const auto path = (std::filesystem::temp_directory_path() / "vornhold-gm-opened.db").string();
    std::filesystem::remove(path);
    eng::KeyValueStore::setShared(eng::KeyValueStore::open(path));
    gm().setOpened();
    eng::KeyValueStore::setShared(eng::KeyValueStore::open(path));
    EXPECT_TRUE(gm().getOpened());
    // The store is let go before its files are deleted. The suffixes are those of SQLite's
    // write-ahead log and shared-memory files; remove() on a file that does not exist just returns
    // false.
    eng::KeyValueStore::setShared(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST_F(GameManagerTest, InitClearsUINum) {
    gm().setUInum(7);
    EXPECT_EQ(gm().getUInum(), 7);
    gm().init();
    EXPECT_EQ(gm().getUInum(), 0);
}

TEST_F(GameManagerTest, FontColoursAreOneRecordEachAndGreyIsFresh) {
    // Comparing addresses shows that both calls hand out the same object, which equal values alone
    // would not prove.
    EXPECT_EQ(&gm().getFontColor(), &gm().getFontColor());
    EXPECT_EQ(&gm().getFontColor2(), &gm().getFontColor2());
    EXPECT_EQ(gm().getFontColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(gm().getFontColor2(), eng::Color3B(2, 90, 108));
    EXPECT_EQ(gm().getGray(), eng::Color3B(128, 128, 128));
}

TEST_F(GameManagerTest, FreshStoreHasFullStaminaAndNoServerTime) {
    // A missing key reads as 20, the same number at which the refill stops, so a new player starts
    // with full stamina.
    EXPECT_EQ(gm().getUserFightLife(), 20);
    EXPECT_EQ(gm().getServertime(), 0);
}

TEST_F(GameManagerTest, StaminaAndServerTimeLiveUnderTheirStoredKeys) {
    gm().setUserFightLife(7);
    gm().setServertime(1'700'000'123);
    // The default of -1 differs from the value set, so a missing or misspelt key cannot pass by
    // chance.
    EXPECT_EQ(kv().getInt("UserFightLife", -1), 7);
    EXPECT_EQ(kv().getInt("Servertime", -1), 1'700'000'123);
    kv().setInt("UserFightLife", 13);
    kv().setInt("Servertime", 42);
    EXPECT_EQ(gm().getUserFightLife(), 13);
    EXPECT_EQ(gm().getServertime(), 42);
}

TEST_F(GameManagerTest, LoginRefillsOnePointPerHalfHourUpToTwenty) {
    struct Case {
        int life;
        double periods;
        int expected;
    };
    // One point is given per full 1800 seconds, and the sum stops at 20. Life 5 after 2.5 periods
    // (4500 s) becomes 7, 19 after 3 periods becomes 20, and 3 after 0.99 periods stays 3 because
    // no full period has passed.
    const Case cases[] = {
        {5, 5, 10}, {19, 3, 20}, {5, 2.5, 7}, {20, 4, 20}, {0, 20, 20}, {0, 20.5, 20},
        {3, 0, 3},  {3, 0.99, 3}, {10, 1, 11},
        // A server clock that went back gives nothing and takes nothing.
        {10, -3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " + " << c.periods);
        const int64_t last = 1'700'000'000;
        const int64_t stime = last + int64_t(c.periods * 1800);
        gm().setUserFightLife(c.life);
        gm().setServertime(last);
        gm().refillFightLife(stime);
        EXPECT_EQ(gm().getUserFightLife(), c.expected);
        // The saved time moves to `stime` in every case, even when no point was given or the clock
        // went back. A started half hour is therefore not carried over: after 2.5 periods the odd
        // 900 seconds do not count towards the next login.
        EXPECT_EQ(gm().getServertime(), stime);
    }
}

} // namespace
