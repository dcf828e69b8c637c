#include "engine/KeyValueStore.h"

#include "engine/Console.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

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

    // Runs one statement on the file behind the store's back.
    static void rawExec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
    }

    fs::path dir_;
    std::string path_;
};

// Root passes every permission check, so a read-only mode would mean nothing
// to a test run as root. While this lives the thread works without the
// capabilities that override file modes; a test run as a user loses nothing.
class FileModesApply {
public:
    FileModesApply() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~FileModesApply() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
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

TEST_F(KeyValueStoreFile, ReadOnlySaveIsPlayedFromMemoryAndNeverWritten) {
    struct Case {
        const char* name;
        fs::perms folder, file;
    };
    const auto ro = fs::perms::owner_read | fs::perms::owner_exec;
    const auto rw = fs::perms::owner_all;
    const Case cases[] = {
        {"read-only folder", ro, fs::perms::owner_read | fs::perms::owner_write},
        {"read-only file", rw, fs::perms::owner_read},
        {"both", ro, fs::perms::owner_read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        {
            auto kv = KeyValueStore::open(path_);
            kv->setInt("Days", 7);
            kv->setBool("GameFirst", false);
            kv->setString("Player", "{\"cid_31001\":[]}");
        }
        const fs::path folder = fs::path(path_).parent_path();
        fs::permissions(path_, c.file);
        fs::permissions(folder, c.folder);
        const std::string before = readBytes(path_);
        {
            FileModesApply modes;
            eng::ConsoleCapture cap;
            auto kv = KeyValueStore::open(path_);
            EXPECT_TRUE(kv->inMemory());
            EXPECT_EQ(kv->path(), path_);
            EXPECT_EQ(cap.lines().size(), 1u);
            EXPECT_TRUE(cap.contains("store: cannot write " + path_)) << (cap.lines().empty() ? "" : cap.lines()[0]);
            EXPECT_TRUE(cap.contains("playing on its 3 saved values, this run's changes stay in memory"));
            EXPECT_EQ(kv->getInt("Days"), 7);
            EXPECT_FALSE(kv->getBool("GameFirst", true));
            EXPECT_EQ(kv->getString("Player"), "{\"cid_31001\":[]}");
            // Changes of the run hold for the run.
            EXPECT_TRUE(kv->setInt("Days", 8));
            EXPECT_EQ(kv->getInt("Days"), 8);
        }
        fs::permissions(folder, rw);
        fs::permissions(path_, rw);
        EXPECT_EQ(readBytes(path_), before);
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
        EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 7);
    }
}

// A run killed after its last save leaves the change in the write-ahead log;
// a read-only folder does not hide it.
TEST_F(KeyValueStoreFile, ReadOnlySaveKeepsWhatAKilledRunCommitted) {
    const fs::path folder = fs::path(path_).parent_path();
    const fs::path copy = dir_ / "copy";
    {
        auto kv = KeyValueStore::open(path_);
        kv->setInt("Days", 7);
        // The files as a kill -9 leaves them: the connection is still open.
        fs::create_directories(copy);
        for (const char* side : {"", "-wal", "-shm"})
            if (fs::exists(path_ + side)) fs::copy_file(path_ + side, (copy / "save.db").string() + side);
    }
    ASSERT_GT(fs::file_size((copy / "save.db").string() + "-wal"), 0u);
    const std::string copied = (copy / "save.db").string();
    for (const auto& entry : fs::directory_iterator(copy)) fs::permissions(entry.path(), fs::perms::owner_read);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_exec);
    {
        FileModesApply modes;
        auto kv = KeyValueStore::open(copied);
        EXPECT_TRUE(kv->inMemory());
        EXPECT_EQ(kv->getInt("Days"), 7);
    }
    fs::permissions(copy, fs::perms::owner_all);
}

namespace {

// The values of a store laid out one to a page: each big value fills most of
// a 4096-byte page, so damage to a page costs exactly the value on it.
constexpr int kBigValues = 40;
std::string bigValue(int i) {
    std::string v = "row-" + std::to_string(i) + ":";
    return v + std::string(3000 - v.size(), char('a' + i % 26));
}

} // namespace

TEST_F(KeyValueStoreFile, DamagedSaveIsSalvagedIntoTheFreshStore) {
    enum class Damage { IndexPage, OneValuePage, TruncatedTail };
    struct Case {
        const char* name;
        Damage damage;
    };
    const Case cases[] = {
        {"key index overwritten", Damage::IndexPage},
        {"one value's page overwritten", Damage::OneValuePage},
        {"later pages cut off", Damage::TruncatedTail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        {
            auto kv = KeyValueStore::open(path_);
            kv->setInt("Days", 12);
            kv->setBool("GameFirst", false);
            kv->setString("herolock", "1,1,0,0,0,0,0,0,0");
            for (int i = 0; i < kBigValues; ++i) kv->setString("big" + std::to_string(i), bigValue(i));
        }
        std::string bytes = readBytes(path_);
        ASSERT_EQ(bytes.size() % 4096, 0u);
        // Which page holds which big value.
        std::map<int, size_t> pageOf;
        for (int i = 0; i < kBigValues; ++i) {
            const size_t at = bytes.find(bigValue(i));
            ASSERT_NE(at, std::string::npos) << i;
            pageOf[i] = at / 4096;
        }
        std::set<int> lost;
        if (c.damage == Damage::IndexPage) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st,
                                         nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            const size_t page = size_t(sqlite3_column_int(st, 0)) - 1;
            sqlite3_finalize(st);
            sqlite3_close(db);
            bytes.replace(page * 4096, 4096, std::string(4096, '\x5a'));
        } else if (c.damage == Damage::OneValuePage) {
            const int victim = kBigValues / 2;
            bytes.replace(pageOf[victim] * 4096, 4096, std::string(4096, '\x5a'));
            lost.insert(victim);
        } else {
            const size_t keep = pageOf[kBigValues * 2 / 3];
            bytes.resize(keep * 4096);
            for (int i = 0; i < kBigValues; ++i)
                if (pageOf[i] >= keep) lost.insert(i);
        }
        writeBytes(path_, bytes);

        eng::ConsoleCapture cap;
        auto kv = KeyValueStore::open(path_);
        ASSERT_FALSE(kv->inMemory());
        EXPECT_TRUE(cap.contains("moved to " + path_ + ".corrupt-1, starting a fresh store"));
        const size_t recovered = 3 + kBigValues - lost.size();
        EXPECT_TRUE(cap.contains("store: recovered " + std::to_string(recovered) + " saved values from " + path_ +
                                 ".corrupt-1"))
            << (cap.lines().empty() ? "" : cap.lines().back());
        EXPECT_EQ(kv->getInt("Days"), 12);
        EXPECT_FALSE(kv->getBool("GameFirst", true));
        EXPECT_EQ(kv->getString("herolock"), "1,1,0,0,0,0,0,0,0");
        for (int i = 0; i < kBigValues; ++i) {
            const std::string key = "big" + std::to_string(i);
            if (lost.count(i))
                EXPECT_FALSE(kv->has(key)) << key;
            else
                EXPECT_TRUE(kv->getString(key) == bigValue(i)) << key;
        }
        // The file kept aside is as it was found; the salvage is saved for good.
        EXPECT_EQ(readBytes(path_ + ".corrupt-1"), bytes);
        kv.reset();
        EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 12);
    }
}

TEST_F(KeyValueStoreFile, NullOrBlobValuesReadAsAbsentWithOneLine) {
    KeyValueStore::open(path_).reset();
    rawExec(path_, "INSERT INTO kv (key, type, value) VALUES "
                   "('Days', 1, NULL), ('Gold', 1, x'0102'), ('first', 0, NULL), ('music', 0, x'01'), "
                   "('Single', 2, NULL), ('note', 2, CAST('hi' AS BLOB))");
    eng::ConsoleCapture cap;
    auto kv = KeyValueStore::open(path_);
    EXPECT_EQ(kv->getInt("Days", 1), 1);
    EXPECT_EQ(kv->getInt("Gold", 2000), 2000);
    EXPECT_TRUE(kv->getBool("first", true));
    EXPECT_TRUE(kv->getBool("music", true));
    EXPECT_EQ(kv->getString("Single", "{}"), "{}");
    EXPECT_EQ(kv->getString("Days", "none"), "none");
    EXPECT_FALSE(kv->has("Days"));
    // Text kept as a blob by another tool is still the text.
    EXPECT_EQ(kv->getString("note"), "hi");
    EXPECT_TRUE(cap.contains("store: 'Days' holds no value; it reads as absent"));
    EXPECT_TRUE(cap.contains("store: 'Gold' holds a blob where a number belongs; it reads as absent"));
    // One line per key, however often it is read.
    EXPECT_EQ(cap.lines().size(), 5u);
    kv->getInt("Days", 1);
    EXPECT_EQ(cap.lines().size(), 5u);
    // Writing the key mends it.
    EXPECT_TRUE(kv->setInt("Days", 4));
    EXPECT_EQ(kv->getInt("Days", 1), 4);
}
