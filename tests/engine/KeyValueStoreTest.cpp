/*
 * Runs the key-value store against real SQLite files and breaks those files in many ways. A
 * typical test writes a save through the store, closes it, then locks, damages or write-protects
 * the file with raw SQLite calls, byte edits or file modes. It opens the store again and checks
 * three things together: the console lines, the values that can be read, and what is on disk
 * afterwards. Closing before touching the bytes matters, because an open store keeps recent
 * changes in a write-ahead log beside the file. The expected outcomes are a normal file store, a
 * fresh store filled with salvaged values, or a store in memory that leaves the file alone.
 */
#include "engine/KeyValueStore.h"

#include "engine/Console.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using eng::KeyValueStore;

namespace {

// Gives each test its own folder below the system's temporary one and deletes it afterwards,
// together with side files and copies set aside. The helpers work on the file directly, without
// the store.
class KeyValueStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart, and the counter keeps apart the tests
        // within one process.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("vornhold-kv-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // A process id can come round again, so a folder left by a killed run may already have
        // this name.
        fs::remove_all(dir_);
        // The folder is not created here: opening a store at this path has to make the missing
        // parent folders itself.
        path_ = (dir_ / "data" / "save.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void writeBytes(const std::string& path, const std::string& bytes) {
        // The old content is dropped and nothing is translated, so the file holds exactly these
        // bytes once the stream closes on return.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string readBytes(const std::string& path) {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs one statement on the file behind the store's back.
    static void rawExec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        // SQLite allocates the message and leaves freeing it to the caller. It stays null on
        // success, which sqlite3_free accepts, but streaming a null text would not do, hence the
        // empty text.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
    }

    // Root of everything a test creates. Tests with several cases delete it between cases, so
    // numbered copies such as .corrupt-1 start from 1 again.
    fs::path dir_;
    // The save itself, two levels below dir_. SQLite's side files and the .corrupt-N copies take
    // this path plus a suffix.
    std::string path_;
};

// Root passes every permission check, so a read-only mode would mean nothing
// to a test run as root. While this lives the thread works without the
// capabilities that override file modes; a test run as a user loses nothing.
class FileModesApply {
public:
    FileModesApply() {
        // Version 3 of this interface describes 64 capabilities in two 32-bit structs, which is
        // why the arrays have two elements. A pid of 0 means the calling thread.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        // If the current sets cannot be read there is nothing to put back, so active_ stays false
        // and the destructor leaves the thread alone.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        // The capability number selects a struct and a bit: CAP_FOWNER is 3, so element 3 / 32 = 0
        // and bit 3. Just the effective set is cut; the capabilities stay in the permitted set,
        // which is what allows the destructor to raise them again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~FileModesApply() {
        // Declare this object before the store in a scope: locals are destroyed in reverse order,
        // so the store then closes while the file modes still bind it.
        if (active_) syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the saved sets when it dies, ending the restriction while the first
    // object still lives.
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    // True just when the reduced set is in force, so that a failed capset is not followed by a
    // restore.
    bool active_ = false;
};

} // namespace

TEST_F(KeyValueStoreFile, ValuesOfEachTypeSurviveAReopen) {
    {
        auto kv = KeyValueStore::open(path_);
        ASSERT_FALSE(kv->inMemory());
        EXPECT_TRUE(kv->setBool("first", true));
        EXPECT_TRUE(kv->setBool("EffSong", false));
        // This is 2^53 + 1, which a double cannot hold: a store that passed numbers through
        // floating point would return 9007199254740992.
        EXPECT_TRUE(kv->setInt("Gold", INT64_C(9007199254740993)));
        EXPECT_TRUE(kv->setInt("Days", -42));
        EXPECT_TRUE(kv->setString("Single", "{\"aid_1\":{\"t\":1,\"v\":2}}"));
        EXPECT_TRUE(kv->setString("name", "幸存者 №1"));
        EXPECT_TRUE(kv->setString("empty", ""));
    }
    auto kv = KeyValueStore::open(path_);
    EXPECT_TRUE(kv->getBool("first"));
    // The default is the opposite of the stored value, so a key that got lost would show up as
    // true.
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
    // Writing a key again replaces its type along with its value. The text "ten" is no number, so
    // reading it as an int below gives the caller's -1 and not the earlier 10.
    kv->setString("Gold", "ten");
    kv->setInt("gone", 1);
    kv->remove("gone");
    // Removing a key that was never stored does nothing and must not upset the store.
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
        // A new store for each row, since all rows use the key "k" and a value from the row before
        // would hide a failed write.
        auto kv = KeyValueStore::openInMemory();
        c.store(*kv);
        EXPECT_EQ(kv->getBool("k", true), c.asBool);
        EXPECT_EQ(kv->getInt("k", -1), c.asInt);
        EXPECT_EQ(kv->getString("k", "def"), c.asString);
    }
}

TEST_F(KeyValueStoreFile, KeysAndValuesAreStoredVerbatim) {
    // Quotes and SQL in a key or value must arrive as plain data. The strings with a zero byte are
    // built with an explicit length, because construction from the bare literal would stop at that
    // byte and leave just "a" and "v".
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
    // Reading through a new connection shows what reached the file, and reading after all the
    // writes shows that no key overwrote another.
    auto kv = KeyValueStore::open(path_);
    for (const auto& [k, v] : pairs) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kv->getString(k, "absent"), v);
    }
    // "%" and "_" are not patterns, and "a\0b" is not "a".
    EXPECT_FALSE(kv->has("x"));
    // Both "a" and "a\0b" are stored, so this two-byte key would be found if keys were cut at the
    // zero byte or matched by their beginning.
    EXPECT_FALSE(kv->has(std::string("a\0", 2)));
}

TEST_F(KeyValueStoreFile, NewFileCarriesTheSchemaVersion) {
    // Dropping the returned pointer closes the store at once; opening it is enough to create the
    // file and its tables.
    KeyValueStore::open(path_).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), KeyValueStore::schemaVersion());
    // A database that nobody has stamped reports user_version 0, so a written schema has to start
    // at 1 to be told apart from it.
    EXPECT_GE(KeyValueStore::schemaVersion(), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreFile, CorruptFileIsMovedAsideAndAFreshStoreWorks) {
    fs::create_directories(fs::path(path_).parent_path());
    // One page of bytes without SQLite's header text, so the open fails with "file is not a
    // database" and there is nothing to salvage.
    const std::string garbage(4096, '\x5a');
    writeBytes(path_, garbage);

    eng::ConsoleCapture cap;
    {
        auto kv = KeyValueStore::open(path_);
        EXPECT_FALSE(kv->inMemory());
        EXPECT_TRUE(cap.contains("store: " + path_ + " is unreadable (file is not a database); moved to " + path_ +
                                 ".corrupt-1, starting a fresh store with the 0 saved values still readable"));
        // The whole recovery is told in one line: the reason, the new name of the file and the
        // number of values saved from it.
        EXPECT_EQ(cap.lines().size(), 1u);
        EXPECT_FALSE(kv->has("anything"));
        EXPECT_TRUE(kv->setInt("Days", 3));
    }
    // Setting the file aside is a move and not a rewrite, so every byte is still there for a later
    // rescue.
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), garbage);
    EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 3);

    // A second broken file does not replace the first one kept aside.
    fs::remove(path_ + "-wal");
    // Side files left from the fresh store belong to another database than the bytes written next,
    // and SQLite could apply a leftover log to them.
    fs::remove(path_ + "-shm");
    // The real header has a zero byte after the 3 where this text has a space, so a check of the
    // first fifteen characters alone would be fooled.
    writeBytes(path_, "SQLite format 3 but not really");
    KeyValueStore::open(path_).reset();
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), garbage);
    // The suffix takes the next free number, so .corrupt-1 keeps the first file and this one
    // becomes .corrupt-2.
    EXPECT_TRUE(fs::exists(path_ + ".corrupt-2"));
}

namespace {

// Another program's connection holding the save's write lock until released.
class Locker {
public:
    explicit Locker(const std::string& path) {
        // EXPECT is used because gtest's ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // The save uses a write-ahead log, and in that mode an exclusive transaction shuts out
        // other writers but still lets them read.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Locker() { release(); }
    void release() {
        // A second call does nothing, so a test can release the lock early and leave the
        // destructor to run as usual.
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

TEST_F(KeyValueStoreFile, ChangesMadeWhileAnotherProgramHoldsTheLockAreSavedOnceItIsFree) {
    auto kv = KeyValueStore::open(path_);
    ASSERT_TRUE(kv->setString("Player", "saved"));
    ASSERT_TRUE(kv->setInt("gone", 1));

    // Two rounds show that the store recovers fully: the second lock gets its own notice and again
    // holds changes back, and the file then still has the values of round one.
    for (int episode = 1; episode <= 2; ++episode) {
        SCOPED_TRACE(episode);
        Locker lock(path_);
        eng::ConsoleCapture cap;
        // No write waits for the lock: ten of them take far less than one
        // busy wait would.
        const auto start = std::chrono::steady_clock::now();
        // Each write reports success although nothing reaches the file yet. Gold ends at 109 in
        // the first round and 209 in the second, and just the last value counts.
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(kv->setInt("Gold", 100 * episode + i));
        EXPECT_TRUE(kv->setString("Player", "run " + std::to_string(episode)));
        kv->remove("gone");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
        // Twelve changes were held back but the notice appears once; the comparison with the whole
        // list also rules out any other line.
        EXPECT_EQ(cap.lines(), std::vector<std::string>{"store: " + path_ +
                                                        " is in use by another program; this run's changes are kept "
                                                        "in memory and saved once it is free"});
        // The run sees its own changes; the file still holds the old ones.
        EXPECT_EQ(kv->getInt("Gold"), 100 * episode + 9);
        EXPECT_EQ(kv->getString("Player"), "run " + std::to_string(episode));
        EXPECT_FALSE(kv->has("gone"));
        lock.release();
        // Freeing the lock does not save anything by itself. The held changes wait for the next
        // write, so a second connection still finds "saved" in round one and "run 1" in round two.
        EXPECT_EQ(KeyValueStore::open(path_)->getString("Player"), episode == 1 ? "saved" : "run 1");

        // The next write once the file is free takes all of them along.
        EXPECT_TRUE(kv->setBool("music", true));
        auto other = KeyValueStore::open(path_);
        EXPECT_EQ(other->getInt("Gold"), 100 * episode + 9);
        EXPECT_EQ(other->getString("Player"), "run " + std::to_string(episode));
        // The removal was held back like the writes, and it has to reach the file too.
        EXPECT_FALSE(other->has("gone"));
        EXPECT_TRUE(other->getBool("music"));
        // Saving the held changes is silent, so the lock notice remains the one line of this
        // round.
        EXPECT_EQ(cap.lines().size(), 1u);
        // Puts the key back so that the next round has something to remove.
        kv->setInt("gone", 1);
    }
}

TEST_F(KeyValueStoreFile, ChangesKeptByALockAreSavedAtCloseWhenTheFileIsFree) {
    struct Case {
        const char* name;
        bool freeAtClose;
    };
    // Closing the store is the last chance to save held changes. With the lock gone they go in
    // without a word; with the lock held they are lost and a second line says how many.
    for (const Case c : {Case{"lock gone", true}, Case{"lock still held", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        auto kv = KeyValueStore::open(path_);
        kv->setInt("Days", 3);
        Locker lock(path_);
        eng::ConsoleCapture cap;
        // The one change made under the lock, which is the "1 change" that the closing line
        // counts. The 3 written before it is already in the file.
        kv->setInt("Days", 4);
        if (c.freeAtClose) lock.release();
        kv.reset();
        // Does nothing in the first case. In the second it frees the file so that the check below
        // opens it as a normal store.
        lock.release();
        EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), c.freeAtClose ? 4 : 3);
        EXPECT_EQ(cap.lines().size(), c.freeAtClose ? 1u : 2u);
        if (!c.freeAtClose) {
            EXPECT_TRUE(cap.contains("store: " + path_ +
                                     " is still in use by another program; not saved: 1 change of this run"));
        }
    }
}

TEST_F(KeyValueStoreFile, ASaveLockedAtStartIsPlayedFromMemory) {
    {
        auto kv = KeyValueStore::open(path_);
        kv->setInt("Days", 7);
        kv->setBool("GameFirst", false);
    }
    // The lock is there before the store opens, unlike in the tests above. The store then works on
    // a copy of the values for the whole run and does not try the file again.
    Locker lock(path_);
    eng::ConsoleCapture cap;
    auto kv = KeyValueStore::open(path_);
    EXPECT_TRUE(kv->inMemory());
    EXPECT_EQ(cap.lines(), std::vector<std::string>{"store: " + path_ +
                                                    " is in use by another program; playing on its 2 saved values, "
                                                    "this run's changes stay in memory and are not saved"});
    EXPECT_EQ(kv->getInt("Days"), 7);
    EXPECT_FALSE(kv->getBool("GameFirst", true));
    EXPECT_TRUE(kv->setInt("Days", 8));
    EXPECT_EQ(kv->getInt("Days"), 8);
    // Even with the lock gone before the close, the 8 is dropped: the start line promised that
    // nothing is saved, so the file must keep its 7 and no further line may appear.
    lock.release();
    kv.reset();
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 7);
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
    // The store stays usable for the run, so callers need not handle a failed open.
    EXPECT_TRUE(kv->setBool("music", true));
    EXPECT_TRUE(kv->getBool("music"));
}

TEST(KeyValueStore, SharedStoreIsReplaceable) {
    // The shared store outlives a single test, so start from an empty one whatever ran before.
    KeyValueStore::setShared(nullptr);
    KeyValueStore::shared().setInt("Gold", 5);
    EXPECT_EQ(KeyValueStore::shared().getInt("Gold"), 5);

    auto mine = KeyValueStore::openInMemory();
    mine->setInt("Gold", 99);
    // Ownership passes to the shared slot and mine is null afterwards; the 5 stored earlier goes
    // away with the store it was in.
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
    // A folder needs the execute bit to reach the files in it. Without the write bit SQLite cannot
    // create its log and index files there, so the save is unwritable even when its own mode
    // allows writing.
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
        // Taken after a clean close, when the log has been merged into the file, so the bytes can
        // be compared as a whole after the run.
        const std::string before = readBytes(path_);
        {
            // Must come before the open, or a test run as root would write straight past the
            // modes.
            FileModesApply modes;
            eng::ConsoleCapture cap;
            auto kv = KeyValueStore::open(path_);
            EXPECT_TRUE(kv->inMemory());
            // The path still names the save although the values live in memory.
            EXPECT_EQ(kv->path(), path_);
            EXPECT_EQ(cap.lines().size(), 1u);
            // The reason in brackets may differ between the three cases, so just the beginning and
            // the end of the line are checked.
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
        // The modes have to go back before the file can be opened for writing again and the folder
        // emptied for the next case.
        fs::permissions(path_, rw);
        EXPECT_EQ(readBytes(path_), before);
        // Read-only is not damage: the save must not be moved aside.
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
        // The copy has to be made while this store is open. A clean close merges the log into the
        // main file and deletes it, and the copy would then prove nothing about the log.
        auto kv = KeyValueStore::open(path_);
        kv->setInt("Days", 7);
        // The files as a kill -9 leaves them: the connection is still open.
        fs::create_directories(copy);
        for (const char* side : {"", "-wal", "-shm"})
            if (fs::exists(path_ + side)) fs::copy_file(path_ + side, (copy / "save.db").string() + side);
    }
    // Makes sure the copy has a log with something in it; otherwise the 7 could come from the main
    // file and the test would pass for the wrong reason.
    ASSERT_GT(fs::file_size((copy / "save.db").string() + "-wal"), 0u);
    const std::string copied = (copy / "save.db").string();
    for (const auto& entry : fs::directory_iterator(copy)) fs::permissions(entry.path(), fs::perms::owner_read);
    // No write bit on the folder, so no new side file can be made and the store has to get along
    // with those that were copied.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_exec);
    {
        FileModesApply modes;
        auto kv = KeyValueStore::open(copied);
        EXPECT_TRUE(kv->inMemory());
        EXPECT_EQ(kv->getInt("Days"), 7);
    }
    // Without write access TearDown could not delete the files in the copy.
    fs::permissions(copy, fs::perms::owner_all);
}

namespace {

// The values of a store laid out one to a page: each big value fills most of
// a 4096-byte page, so damage to a page costs exactly the value on it.
constexpr int kBigValues = 40;
// Pads to 3000 characters. For 7 that is "row-7:" and 2994 times 'h'. Two such rows do not fit on
// one 4096-byte page, and one fits without spilling onto overflow pages. The letters repeat after
// 26, so it is the number in front that makes values 0 and 26 differ.
std::string bigValue(int i) {
    std::string v = "row-" + std::to_string(i) + ":";
    return v + std::string(3000 - v.size(), char('a' + i % 26));
}

} // namespace

// Salvage reads the rows that can still be reached, so a lost key index costs no value and a lost
// page costs the value on it. For each kind of damage the test works out which values must be gone
// and expects exactly the rest in the fresh store.
TEST_F(KeyValueStoreFile, DamagedSaveIsSalvagedIntoTheFreshStore) {
    enum class Damage { IndexPage, OneValuePage, IndexAndOneValuePage, TruncatedTail };
    struct Case {
        const char* name;
        Damage damage;
    };
    const Case cases[] = {
        {"key index overwritten", Damage::IndexPage},
        {"one value's page overwritten", Damage::OneValuePage},
        {"key index and one value's page overwritten", Damage::IndexAndOneValuePage},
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
        // The page arithmetic below rests on 4096-byte pages and on a file that was closed with
        // its log merged in.
        ASSERT_EQ(bytes.size() % 4096, 0u);
        // Which page holds which big value.
        std::map<int, size_t> pageOf;
        for (int i = 0; i < kBigValues; ++i) {
            const size_t at = bytes.find(bigValue(i));
            ASSERT_NE(at, std::string::npos) << i;
            // Counted from 0, so this page starts at byte pageOf[i] * 4096.
            pageOf[i] = at / 4096;
        }
        std::set<int> lost;
        if (c.damage == Damage::IndexPage || c.damage == Damage::IndexAndOneValuePage) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st,
                                         nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            // SQLite counts pages from 1, so page 5 starts at byte 4 * 4096. The 43 short keys fit
            // on one page, which makes the root the whole index.
            const size_t page = size_t(sqlite3_column_int(st, 0)) - 1;
            sqlite3_finalize(st);
            // Closed before the damaged bytes are written, so that this connection cannot touch
            // the file afterwards.
            sqlite3_close(db);
            bytes.replace(page * 4096, 4096, std::string(4096, '\x5a'));
        }
        if (c.damage == Damage::OneValuePage || c.damage == Damage::IndexAndOneValuePage) {
            // Value 20, from the middle of the file, so that readable rows lie on both sides of
            // the hole.
            const int victim = kBigValues / 2;
            bytes.replace(pageOf[victim] * 4096, 4096, std::string(4096, '\x5a'));
            lost.insert(victim);
        } else if (c.damage == Damage::TruncatedTail) {
            // The page of value 26 (40 * 2 / 3) is the first one cut off. The lost values are
            // found by page number and not by assuming that rows follow each other in the file.
            const size_t keep = pageOf[kBigValues * 2 / 3];
            bytes.resize(keep * 4096);
            for (int i = 0; i < kBigValues; ++i)
                if (pageOf[i] >= keep) lost.insert(i);
        }
        writeBytes(path_, bytes);

        eng::ConsoleCapture cap;
        auto kv = KeyValueStore::open(path_);
        ASSERT_FALSE(kv->inMemory());
        // The three small values plus the big ones that survive: 43 with just the index gone, 42
        // when one value page is hit as well.
        const size_t recovered = 3 + kBigValues - lost.size();
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_TRUE(cap.contains("moved to " + path_ + ".corrupt-1, starting a fresh store with the " +
                                 std::to_string(recovered) + " saved values still readable"))
            << cap.lines()[0];
        EXPECT_EQ(kv->getInt("Days"), 12);
        EXPECT_FALSE(kv->getBool("GameFirst", true));
        EXPECT_EQ(kv->getString("herolock"), "1,1,0,0,0,0,0,0,0");
        for (int i = 0; i < kBigValues; ++i) {
            const std::string key = "big" + std::to_string(i);
            // A damaged value must be absent and not come back shortened or mixed with filler. The
            // comparison in the other branch is a plain bool, so a failure prints the key and not
            // two texts of 3000 characters.
            if (lost.count(i))
                EXPECT_FALSE(kv->has(key)) << key;
            else
                EXPECT_TRUE(kv->getString(key) == bigValue(i)) << key;
        }
        // The file kept aside is as it was found; the salvage is saved for good.
        EXPECT_EQ(readBytes(path_ + ".corrupt-1"), bytes);
        // Close and reopen to see that the salvaged values were written to the new file and did
        // not just live in this object.
        kv.reset();
        EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 12);
    }
}

TEST_F(KeyValueStoreFile, NullOrBlobValuesReadAsAbsentWithOneLine) {
    KeyValueStore::open(path_).reset();
    // Rows the store itself would not write. Below, those of type 1 are read as ints, those of
    // type 0 as bools and those of type 2 as text; 9 is a type it does not know.
    rawExec(path_, "INSERT INTO kv (key, type, value) VALUES "
                   "('Days', 1, NULL), ('Gold', 1, x'0102'), ('first', 0, NULL), ('music', 0, x'01'), "
                   "('Single', 2, NULL), ('note', 2, CAST('hi' AS BLOB)), ('odd', 9, 1)");
    eng::ConsoleCapture cap;
    auto kv = KeyValueStore::open(path_);
    EXPECT_EQ(kv->getInt("Days", 1), 1);
    EXPECT_EQ(kv->getInt("Gold", 2000), 2000);
    EXPECT_TRUE(kv->getBool("first", true));
    EXPECT_TRUE(kv->getBool("music", true));
    EXPECT_EQ(kv->getString("Single", "{}"), "{}");
    // Reading the bad row as another type does not help either: it counts as absent for each
    // getter and for has().
    EXPECT_EQ(kv->getString("Days", "none"), "none");
    EXPECT_FALSE(kv->has("Days"));
    // Text kept as a blob by another tool is still the text.
    EXPECT_EQ(kv->getString("note"), "hi");
    EXPECT_TRUE(cap.contains("store: 'Days' holds no value; it reads as absent"));
    EXPECT_TRUE(cap.contains("store: 'Gold' holds a blob where a number belongs; it reads as absent"));
    // A type this store never writes is no value of any type.
    EXPECT_TRUE(kv->getBool("odd", true));
    // findBool takes no default, so it shows the absence itself, where getBool above could merely
    // have returned its argument.
    EXPECT_FALSE(kv->findBool("odd"));
    EXPECT_EQ(kv->getInt("odd", 5), 5);
    EXPECT_TRUE(cap.contains("store: 'odd' holds a value of unknown type; it reads as absent"));
    // One line per key, however often it is read.
    EXPECT_EQ(cap.lines().size(), 6u);
    kv->getInt("Days", 1);
    kv->getString("odd");
    EXPECT_EQ(cap.lines().size(), 6u);
    // Writing the key mends it.
    EXPECT_TRUE(kv->setInt("Days", 4));
    EXPECT_EQ(kv->getInt("Days", 1), 4);
}

namespace {

// A store file with the three small values and the big ones, closed cleanly.
void writeBigSave(const std::string& path) {
    // The order of the writes gives the row numbers: Days is row 1, GameFirst 2, herolock 3, big0
    // 4 and big7 11. The store closes on return, which leaves the complete data in the main file.
    auto kv = KeyValueStore::open(path);
    kv->setInt("Days", 12);
    kv->setBool("GameFirst", false);
    kv->setString("herolock", "1,1,0,0,0,0,0,0,0");
    for (int i = 0; i < kBigValues; ++i) kv->setString("big" + std::to_string(i), bigValue(i));
}

int rootPageOfKeyIndex(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr);
    // Counted from 1 as SQLite does, with 0 when there is no index. A caller has to subtract 1
    // before turning the page into a byte offset.
    const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return page;
}

std::string pragmaOf(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::string out;
    // First column of the first row as text; no row or a NULL gives an empty string. The text
    // belongs to the statement, so it is copied before the finalize below.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

} // namespace

// A schema version no build of ours writes: a flipped bit in the header, or
// another program's file.
TEST_F(KeyValueStoreFile, ASchemaVersionOutsideTheKnownOnesIsSetAsideAndSalvaged) {
    // The version is a signed 32-bit number in the file header. The list takes both ends of that
    // range, the values next to the known ones, -1 and one above the current version, and a large
    // negative one.
    const int64_t versions[] = {-1, -2147483647, INT32_MIN, KeyValueStore::schemaVersion() + 1, INT32_MAX};
    for (int64_t version : versions) {
        SCOPED_TRACE(version);
        fs::remove_all(dir_);
        {
            auto kv = KeyValueStore::open(path_);
            kv->setInt("Days", 12);
            kv->setInt("Gold", 105183);
        }
        // The store is closed by now and its tables are intact; the number alone makes the file
        // foreign, so both values can be salvaged.
        rawExec(path_, "PRAGMA user_version=" + std::to_string(version));
        eng::ConsoleCapture cap;
        auto kv = KeyValueStore::open(path_);
        EXPECT_FALSE(kv->inMemory());
        EXPECT_EQ(cap.lines(), std::vector<std::string>{
                                   "store: " + path_ + " is unreadable (schema version " + std::to_string(version) +
                                   ", this build knows 0 to " + std::to_string(KeyValueStore::schemaVersion()) +
                                   "); moved to " + path_ +
                                   ".corrupt-1, starting a fresh store with the 2 saved values still readable"});
        EXPECT_EQ(kv->getInt("Days"), 12);
        EXPECT_EQ(kv->getInt("Gold"), 105183);
        kv.reset();
        // The fresh file gets the current version, while the copy set aside keeps the odd one:
        // salvage must not alter its source.
        EXPECT_EQ(pragmaOf(path_, "PRAGMA user_version"), std::to_string(KeyValueStore::schemaVersion()));
        EXPECT_EQ(pragmaOf(path_ + ".corrupt-1", "PRAGMA user_version"), std::to_string(version));
    }
}

// Rows of the key index pointing at rows that are not there: the quick check
// finds nothing, but every read through the index is malformed.
TEST_F(KeyValueStoreFile, AKeyIndexAtOddsWithItsRowsIsFoundAtStart) {
    writeBigSave(path_);
    const int page = rootPageOfKeyIndex(path_);
    ASSERT_GT(page, 0);
    std::string bytes = readBytes(path_);
    // Each index row ends in the row number, one byte for numbers this small.
    // Row 1 is kept in the row's header alone, so the keys of later rows.
    for (const char* key : {"GameFirst", "herolock", "big7"}) {
        const size_t at = bytes.find(key, size_t(page - 1) * 4096);
        // The search starts at the index page but could run on into later ones, so a hit beyond
        // its end would damage something else.
        ASSERT_LT(at, size_t(page) * 4096) << key;
        // Row 126 does not exist, as the store has just 43 rows. The key text stays as it was, so
        // the index is still well formed and in order.
        bytes[at + std::strlen(key)] = '\x7e';
    }
    writeBytes(path_, bytes);
    // Proves the premise: the quick check does not compare an index with its table, so the store
    // needs a fuller check at the start to find this.
    ASSERT_EQ(pragmaOf(path_, "PRAGMA quick_check"), "ok");

    eng::ConsoleCapture cap;
    auto kv = KeyValueStore::open(path_);
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_TRUE(cap.contains("store: " + path_ + " is unreadable (integrity check: ")) << cap.lines()[0];
    EXPECT_TRUE(cap.contains("moved to " + path_ + ".corrupt-1, starting a fresh store with the " +
                             std::to_string(3 + kBigValues) + " saved values still readable"))
        << cap.lines()[0];
    EXPECT_EQ(kv->getInt("Days"), 12);
    EXPECT_FALSE(kv->getBool("GameFirst", true));
    EXPECT_EQ(kv->getString("herolock"), "1,1,0,0,0,0,0,0,0");
    EXPECT_TRUE(kv->getString("big7") == bigValue(7));
    EXPECT_EQ(cap.lines().size(), 1u);
}

// Overwrites every copy of page (from 1) that the write-ahead log beside
// path holds; the number overwritten.
int damageLoggedPage(const std::string& path, uint32_t page) {
    // Layout of the log: a 32-byte header, then frames made of a 24-byte header and one page. A
    // frame header begins with its page number in four bytes, highest first.
    constexpr size_t kHeader = 32, kFrameHeader = 24, kPage = 4096;
    const std::string log = path + "-wal";
    std::string bytes;
    {
        std::ifstream in(log, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Opened for reading and writing together, which keeps the content; an ofstream by itself
    // would empty the log.
    std::fstream f(log, std::ios::binary | std::ios::in | std::ios::out);
    int damaged = 0;
    // A frame that is cut short at the end of the log fails the size test and is left alone.
    for (size_t at = kHeader; at + kFrameHeader + kPage <= bytes.size(); at += kFrameHeader + kPage) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        if ((uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]) != page) continue;
        // The frame header with its checksum stays as it is. SQLite compares checksums when it
        // recovers a log and not on each page read, so connections that are already open will read
        // the damaged page.
        f.seekp(std::streamoff(at + kFrameHeader));
        f << std::string(kPage, '\x5a');
        ++damaged;
    }
    return damaged;
}

// Damage that appears while the game runs (the disk, another program) is met
// by the first read or write that touches it. Here another connection's
// change lands in the log and that page is then overwritten there, so the
// game's connection must read it anew.
TEST_F(KeyValueStoreFile, DamageMetDuringTheRunSetsTheSaveAsideOnce) {
    enum class Meets { ReadOfADamagedValue, WriteThroughADamagedIndex };
    const std::pair<const char*, Meets> cases[] = {
        {"a read meets a damaged value page", Meets::ReadOfADamagedValue},
        {"a write meets a damaged key index", Meets::WriteThroughADamagedIndex},
    };
    // This is 20, and the UPDATE below names 'big20' as a literal: change kBigValues and that
    // statement has to follow.
    const int victim = kBigValues / 2;
    const std::string victimKey = "big" + std::to_string(victim);
    for (const auto& [name, meets] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir_);
        writeBigSave(path_);
        // Both branches count pages from 1, as the log does, hence the + 1 on the offset found in
        // the file.
        const uint32_t page = meets == Meets::ReadOfADamagedValue
                                  ? uint32_t(readBytes(path_).find(bigValue(victim)) / 4096 + 1)
                                  : uint32_t(rootPageOfKeyIndex(path_));
        auto kv = KeyValueStore::open(path_);
        ASSERT_FALSE(kv->inMemory());
        // Shows that the value is readable before the damage, so what follows is met during the
        // run and not at the open.
        EXPECT_TRUE(kv->getString(victimKey) == bigValue(victim));

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        // Each statement changes the page that is to be damaged, which puts a copy of it into the
        // log: the update rewrites the value's page, and the insert adds a key to the index.
        const char* change = meets == Meets::ReadOfADamagedValue
                                 ? "UPDATE kv SET value = value || '.' WHERE key = 'big20'"
                                 : "INSERT INTO kv (key, type, value) VALUES ('other', 1, 5)";
        ASSERT_EQ(sqlite3_exec(other, change, nullptr, nullptr, nullptr), SQLITE_OK);
        // Exactly one copy, the one just written. None would mean that the damage missed and the
        // rest of the test shows nothing.
        ASSERT_EQ(damageLoggedPage(path_, page), 1);

        eng::ConsoleCapture cap;
        if (meets == Meets::ReadOfADamagedValue) {
            // The result is not checked, as this value is the damaged one; the call is there to
            // make the store meet the damage.
            kv->getString(victimKey);
        } else {
            // The write that meets the damage still succeeds: it is carried out on the fresh
            // store, so the 13 is found after reopening.
            EXPECT_TRUE(kv->setInt("Days", 13));
        }
        sqlite3_close(other);
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_TRUE(cap.contains("store: " + path_ + " is unreadable (database disk image is malformed); moved to " +
                                 path_ + ".corrupt-1, starting a fresh store with the "))
            << cap.lines()[0];
        EXPECT_TRUE(fs::exists(path_ + ".corrupt-1"));
        // The store object has switched to the new file by itself, and the caller goes on using
        // the same pointer.
        EXPECT_FALSE(kv->inMemory());
        // Every other value reads on, without a line more.
        for (int i = 0; i < kBigValues; ++i) {
            if (i != victim) {
                EXPECT_TRUE(kv->getString("big" + std::to_string(i)) == bigValue(i)) << i;
            }
        }
        EXPECT_FALSE(kv->getBool("GameFirst", true));
        EXPECT_EQ(kv->getString("herolock"), "1,1,0,0,0,0,0,0,0");
        EXPECT_TRUE(kv->setString("Player", "after"));
        EXPECT_EQ(cap.lines().size(), 1u);
        kv.reset();
        auto again = KeyValueStore::open(path_);
        // In the read case nothing wrote Days, so the salvaged 12 stands; in the write case the 13
        // must not be overwritten by the salvaged 12.
        EXPECT_EQ(again->getInt("Days"), meets == Meets::ReadOfADamagedValue ? 12 : 13);
        EXPECT_EQ(again->getString("Player"), "after");
        EXPECT_EQ(cap.lines().size(), 1u);
    }
}

// Changes a lock held back that meet damage when they are written at last
// go into the fresh store with the values still readable.
TEST_F(KeyValueStoreFile, ChangesKeptByALockMeetingDamageLandInTheFreshStore) {
    writeBigSave(path_);
    const uint32_t indexPage = uint32_t(rootPageOfKeyIndex(path_));
    auto kv = KeyValueStore::open(path_);
    eng::ConsoleCapture cap;
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        // Takes the write lock straight away, so that the two changes below are held back and not
        // written.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(kv->setInt("Days", 13));
        kv->remove("herolock");
        // Still inside the transaction begun above: the new row brings the index page into the
        // log, and the commit frees the lock for the store's next write.
        ASSERT_EQ(sqlite3_exec(other, "INSERT INTO kv (key, type, value) VALUES ('other', 1, 5); COMMIT", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(damageLoggedPage(path_, indexPage), 1);
        // This write finds the lock gone, tries to save the held changes along with itself and
        // meets the damaged index while doing so.
        EXPECT_TRUE(kv->setString("Player", "after"));
        sqlite3_close(other);
    }
    // One line for the lock and one for the file set aside, in that order, which is why the
    // message below prints the second.
    ASSERT_EQ(cap.lines().size(), 2u);
    EXPECT_TRUE(cap.contains("moved to " + path_ + ".corrupt-1, starting a fresh store with the ")) << cap.lines()[1];
    kv.reset();
    auto again = KeyValueStore::open(path_);
    EXPECT_EQ(again->getInt("Days"), 13);
    // The old file still had this key, so the held removal has to be applied after the salvage;
    // the other way round the value would return.
    EXPECT_FALSE(again->has("herolock"));
    EXPECT_EQ(again->getString("Player"), "after");
    EXPECT_FALSE(again->getBool("GameFirst", true));
    EXPECT_TRUE(again->getString("big3") == bigValue(3));
}

// SQLite keeps side files beside the save; one that cannot be used would let
// the save be read but fail every write.
TEST_F(KeyValueStoreFile, AnUnusableSideFileIsToldAtStartAndTheSaveIsPlayedFromMemory) {
    enum class Side { Folder, Unopenable };
    struct Case {
        const char* side;
        Side how;
        const char* why;
    };
    // A folder in place of each side file, and one file that exists but may not be opened. The
    // reason is part of the expected line, so the store has to say which side file is at fault.
    const Case cases[] = {
        {"-shm", Side::Folder, "is not a file"},
        {"-wal", Side::Folder, "is not a file"},
        {"-journal", Side::Folder, "is not a file"},
        {"-shm", Side::Unopenable, "cannot be opened (Permission denied)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + c.why);
        fs::remove_all(dir_);
        {
            auto kv = KeyValueStore::open(path_);
            kv->setInt("Days", 7);
            kv->setBool("GameFirst", false);
            kv->setString("Player", "{}");
        }
        const std::string side = path_ + c.side;
        // A side file may or may not be left from the run above; removing a missing one is no
        // error.
        fs::remove(side);
        if (c.how == Side::Folder) {
            fs::create_directories(side);
        } else {
            writeBytes(side, "");
            // Without any permission bits the file's owner cannot open it either, and
            // FileModesApply below makes this hold for root too.
            fs::permissions(side, fs::perms::none);
        }
        const std::string before = readBytes(path_);
        {
            FileModesApply modes;
            eng::ConsoleCapture cap;
            auto kv = KeyValueStore::open(path_);
            EXPECT_TRUE(kv->inMemory());
            // The whole list is compared, so the trouble is told once at the start and not again
            // at each write.
            EXPECT_EQ(cap.lines(), std::vector<std::string>{"store: cannot write " + path_ + " (" + side + " " +
                                                            c.why +
                                                            "); playing on its 3 saved values, this run's changes "
                                                            "stay in memory and are not saved"});
            EXPECT_EQ(kv->getInt("Days"), 7);
            EXPECT_EQ(kv->getString("Player"), "{}");
            EXPECT_TRUE(kv->setInt("Days", 8));
            EXPECT_EQ(kv->getInt("Days"), 8);
            EXPECT_EQ(cap.lines().size(), 1u);
        }
        // Gives access back before the cleanup. remove_all then deletes the file or the folder,
        // whichever this case made.
        fs::permissions(side, fs::perms::owner_all);
        EXPECT_EQ(readBytes(path_), before);
        fs::remove_all(side);
        // With the obstacle gone the save opens normally and still has the 7, since the 8 lived in
        // memory alone.
        EXPECT_EQ(KeyValueStore::open(path_)->getInt("Days"), 7);
    }
}
