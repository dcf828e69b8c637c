#include "engine/KeyValueStore.h"

#include "engine/Console.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::KeyValueStore;

namespace {

class KeyValueStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("vornhold-kv-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        path_ = (dir_ / "data" / "save.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string path_;
};

} // namespace

TEST_F(KeyValueStoreFile, ValuesOfEachTypeSurviveAReopen) {
    {
        auto kv = KeyValueStore::open(path_);
        ASSERT_FALSE(kv->inMemory());
        EXPECT_TRUE(kv->setBool("first", true));
        EXPECT_TRUE(kv->setBool("EffSong", false));
        EXPECT_TRUE(kv->setInt("Gold", INT64_C(9007199254740993)));
        EXPECT_TRUE(kv->setInt("Days", -42));
        EXPECT_TRUE(kv->setString("Single", "{\"aid_1\":{\"t\":1,\"v\":2}}"));
        EXPECT_TRUE(kv->setString("name", "幸存者 №1"));
        EXPECT_TRUE(kv->setString("empty", ""));
    }
    auto kv = KeyValueStore::open(path_);
    EXPECT_TRUE(kv->getBool("first"));
    EXPECT_FALSE(kv->getBool("EffSong", true));
    EXPECT_EQ(kv->getInt("Gold"), INT64_C(9007199254740993));
    EXPECT_EQ(kv->getInt("Days"), -42);
    EXPECT_EQ(kv->getString("Single"), "{\"aid_1\":{\"t\":1,\"v\":2}}");
    EXPECT_EQ(kv->getString("name"), "幸存者 №1");

    // A stored empty text is a value, not an absence.
    EXPECT_TRUE(kv->has("empty"));
    EXPECT_EQ(kv->getString("empty", "fallback"), "");
    EXPECT_FALSE(kv->has("absent"));
    EXPECT_EQ(kv->getString("absent", "fallback"), "fallback");

    // Absent keys: the caller's default, else false, 0 and empty text.
    EXPECT_FALSE(kv->getBool("absent"));
    EXPECT_TRUE(kv->getBool("absent", true));
    EXPECT_EQ(kv->getInt("absent"), 0);
    EXPECT_EQ(kv->getInt("absent", 7), 7);
    EXPECT_EQ(kv->getString("absent"), "");
}

TEST_F(KeyValueStoreFile, OverwriteAndRemoveAreSavedAtOnce) {
    auto kv = KeyValueStore::open(path_);
    kv->setInt("Gold", 10);
    kv->setString("Gold", "ten");
    kv->setInt("gone", 1);
    kv->remove("gone");
    kv->remove("never-there");

    // A second connection sees the changes without the first being closed.
    auto other = KeyValueStore::open(path_);
    EXPECT_EQ(other->getString("Gold"), "ten");
    EXPECT_EQ(other->getInt("Gold", -1), -1);
    EXPECT_FALSE(other->has("gone"));
}

TEST(KeyValueStore, ReadingAsAnotherTypeConverts) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> store;
        bool asBool;
        int64_t asInt;
        std::string asString;
    };
    // Defaults used for the reads: bool true, int -1, text "def".
    const Case cases[] = {
        {"int 0", [](KeyValueStore& s) { s.setInt("k", 0); }, false, 0, "0"},
        {"int 5", [](KeyValueStore& s) { s.setInt("k", 5); }, true, 5, "5"},
        {"int -3", [](KeyValueStore& s) { s.setInt("k", -3); }, true, -3, "-3"},
        {"bool true", [](KeyValueStore& s) { s.setBool("k", true); }, true, 1, "true"},
        {"bool false", [](KeyValueStore& s) { s.setBool("k", false); }, false, 0, "false"},
        {"text number", [](KeyValueStore& s) { s.setString("k", "12"); }, true, 12, "12"},
        {"text zero", [](KeyValueStore& s) { s.setString("k", "0"); }, false, 0, "0"},
        {"text true", [](KeyValueStore& s) { s.setString("k", "true"); }, true, -1, "true"},
        {"text false", [](KeyValueStore& s) { s.setString("k", "false"); }, false, -1, "false"},
        {"text word", [](KeyValueStore& s) { s.setString("k", "abc"); }, true, -1, "abc"},
        {"text with space", [](KeyValueStore& s) { s.setString("k", " 12"); }, true, -1, " 12"},
        {"text number and more", [](KeyValueStore& s) { s.setString("k", "12x"); }, true, -1, "12x"},
        {"text empty", [](KeyValueStore& s) { s.setString("k", ""); }, true, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto kv = KeyValueStore::openInMemory();
        c.store(*kv);
        EXPECT_EQ(kv->getBool("k", true), c.asBool);
        EXPECT_EQ(kv->getInt("k", -1), c.asInt);
        EXPECT_EQ(kv->getString("k", "def"), c.asString);
    }
}

TEST_F(KeyValueStoreFile, KeysAndValuesAreStoredVerbatim) {
    const std::pair<std::string, std::string> pairs[] = {
        {"it's", "O'Brien said \"hi\""},
        {"x'); DROP TABLE kv; --", "'; DELETE FROM kv; --"},
        {"%", "_"},
        {"_", "%"},
        {std::string("a\0b", 3), std::string("v\0w", 3)},
        {"a", "line1\nline2\r\n\ttab"},
        {"", "empty key"},
    };
    {
        auto kv = KeyValueStore::open(path_);
        for (const auto& [k, v] : pairs) EXPECT_TRUE(kv->setString(k, v));
    }
    auto kv = KeyValueStore::open(path_);
    for (const auto& [k, v] : pairs) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kv->getString(k, "absent"), v);
    }
    // "%" and "_" are not patterns, and "a\0b" is not "a".
    EXPECT_FALSE(kv->has("x"));
    EXPECT_FALSE(kv->has(std::string("a\0", 2)));
}

TEST_F(KeyValueStoreFile, NewFileCarriesTheSchemaVersion) {
    KeyValueStore::open(path_).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), KeyValueStore::schemaVersion());
    EXPECT_GE(KeyValueStore::schemaVersion(), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreFile, CorruptFileIsMovedAsideAndAFreshStoreWorks) {
    fs::create_directories(fs::path(path_).parent_path());
    const std::string garbage(4096, '\x5a');
    writeBytes(path_, garbage);

    eng::ConsoleCapture cap;
    {
        auto kv = KeyValueStore::open(path_);
        EXPECT_FALSE(kv->inMemory());
        EXPECT_TRUE(cap.contains("store: " + path_ + " is unreadable (file is not a database); moved to " + path_ +
                                 ".corrupt-1, starting a fresh store"));
        EXPECT_FALSE(kv->has("anything"));
        EXPECT_TRUE(kv->setInt("Days", 3));
    }
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), garbage);
    EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 3);

    // A second broken file does not replace the first one kept aside.
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    writeBytes(path_, "SQLite format 3 but not really");
    KeyValueStore::open(path_).reset();
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), garbage);
    EXPECT_TRUE(fs::exists(path_ + ".corrupt-2"));
}

TEST_F(KeyValueStoreFile, FailedWriteKeepsWhatWasSaved) {
    auto kv = KeyValueStore::open(path_);
    ASSERT_TRUE(kv->setString("Player", "saved"));

    // Another connection holds the write lock, so the next write fails.
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        eng::ConsoleCapture cap;
        EXPECT_FALSE(kv->setString("Player", "lost"));
        EXPECT_FALSE(kv->setInt("Gold", 5));
        ASSERT_FALSE(cap.lines().empty());
        EXPECT_NE(cap.lines()[0].find("store: cannot save 'Player'"), std::string::npos) << cap.lines()[0];
    }
    sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker);

    EXPECT_EQ(kv->getString("Player"), "saved");
    EXPECT_FALSE(kv->has("Gold"));
    EXPECT_EQ(KeyValueStore::open(path_)->getString("Player"), "saved");
    // The store goes on working once the lock is gone.
    EXPECT_TRUE(kv->setString("Player", "next"));
}

TEST_F(KeyValueStoreFile, UnusablePathFallsBackToMemoryAndLeavesItAlone) {
    // A folder where the file should be: not corrupt, just unusable.
    fs::create_directories(path_);
    eng::ConsoleCapture cap;
    auto kv = KeyValueStore::open(path_);
    EXPECT_TRUE(kv->inMemory());
    EXPECT_TRUE(cap.contains("store: cannot use " + path_ + " (unable to open database file); this run's data stays "
                             "in memory only"))
        << (cap.lines().empty() ? "" : cap.lines()[0]);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    EXPECT_TRUE(kv->setBool("music", true));
    EXPECT_TRUE(kv->getBool("music"));
}

TEST(KeyValueStore, SharedStoreIsReplaceable) {
    KeyValueStore::setShared(nullptr);
    KeyValueStore::shared().setInt("Gold", 5);
    EXPECT_EQ(KeyValueStore::shared().getInt("Gold"), 5);

    auto mine = KeyValueStore::openInMemory();
    mine->setInt("Gold", 99);
    KeyValueStore::setShared(std::move(mine));
    EXPECT_EQ(KeyValueStore::shared().getInt("Gold"), 99);

    // Null puts a fresh empty store in place.
    KeyValueStore::setShared(nullptr);
    EXPECT_TRUE(KeyValueStore::shared().inMemory());
    EXPECT_FALSE(KeyValueStore::shared().has("Gold"));
}
