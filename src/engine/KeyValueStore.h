#pragma once
// Persistent key-value store of booleans, 64-bit integers and texts, kept in
// one SQLite file. Main thread only.
//
// - Every set commits at once (WAL journal, synchronous=FULL): once a setter
//   returned true the value survives a crash, a kill or a power cut.
// - A failed write returns false with a console line and leaves whatever was
//   saved before untouched.
// - A file that is not a readable store (SQLite cannot make sense of it, its
//   integrity check fails, or it carries a schema version outside 0 to the
//   current one: damaged or foreign) is renamed to PATH.corrupt-<n> (the
//   first free n from 1) and a fresh store takes its place. Every value that
//   can still be read from the file moved aside is copied into the fresh store
//   first; one console line tells both and gives the count. The moved file
//   itself is left as it was. Damage that shows only later, when a read or a
//   write finds the file malformed, is handled the same way at that moment,
//   once a run.
// - A store that can be read but not written (a read-only file or folder, a
//   side file such as PATH-shm that cannot be used, or a lock another program
//   holds when the store opens) is played on as it is: its values are read
//   into memory with one console line, this run's changes stay there and
//   nothing is written over the file.
// - A lock that another program takes later never holds up the caller: the
//   changes made meanwhile are kept in memory (reads see them) and written at
//   the next write that finds the file free; one console line per such spell.
// - If no file can be used at all the store lives in memory only.
// - Each value keeps the type it was written with. Reading it as another type:
//     getBool:   int -> value != 0; text "true"/"false", or a decimal integer
//                (non-zero is true); any other text -> default.
//     getInt:    bool -> 0 or 1; text holding exactly a decimal integer (an
//                optional '-', no spaces) -> that number; other text -> default.
//     getString: int -> its decimal text; bool -> "true" or "false".
//   An absent key always reads the default. So does a stored NULL, a value of
//   a type this store never writes, and a blob under a bool or int key (a
//   save edited by hand or by other tools); the first such read of a key
//   prints a console line.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class KeyValueStore {
public:
    // Opens (creating it and its folder when missing) the store at path.
    // Never returns null: see the header notes for broken files.
    static std::unique_ptr<KeyValueStore> open(const std::string& path);
    // A store that lives only as long as the object (tests, fallback).
    static std::unique_ptr<KeyValueStore> openInMemory();

    // Writes what a lock kept in memory if the file has come free.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(const std::string& key, bool def = false) const;
    int64_t getInt(const std::string& key, int64_t def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    // The value as a bool when it reads as one (see above); nothing when the
    // key is absent or its value is no bool.
    std::optional<bool> findBool(const std::string& key) const;

    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int64_t value);
    bool setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    void remove(const std::string& key);

    // The file behind the store (for a read-only store the file it was read
    // from); empty for an in-memory store.
    const std::string& path() const { return path_; }
    // Nothing written to this store reaches a file (also true for a store
    // played on a read-only save).
    bool inMemory() const { return path_.empty() || readOnly_; }

    // The schema version a freshly opened store is migrated to.
    static int schemaVersion();

    // The store the game reads and writes. Until one is set it is a fresh
    // in-memory store; setting null also installs a fresh in-memory store.
    static KeyValueStore& shared();
    static void setShared(std::unique_ptr<KeyValueStore> store);

private:
    enum class Type : int { Bool = 0, Int = 1, Text = 2 };
    struct Stored {
        Type type = Type::Int;
        int64_t number = 0;
        std::string text;
    };
    // Why a file could not be opened for reading and writing.
    enum class Failure { None, Damaged, Locked, Unwritable, Other };

    explicit KeyValueStore(sqlite3* db, std::string path);
    static sqlite3* openFile(const std::string& path, std::string& error, Failure& failure);
    static bool prepareSchema(sqlite3* db, std::string& error, Failure& failure);
    bool prepareStatements();
    void closeConnection();
    // The values of the store file at path, read into a fresh in-memory store;
    // null when the file cannot be read at all. count: the values read.
    static std::unique_ptr<KeyValueStore> readIntoMemory(const std::string& path, size_t& count,
                                                         std::string& error);
    // Copies every row of the store file at path that can still be read into
    // this store, in one transaction; the number copied.
    size_t salvage(const std::string& path);
    // Moves the damaged file aside and goes on with a fresh store holding what
    // could be read from it. False once it has been done this run.
    bool setAside(const std::string& why);

    bool read(const std::string& key, Stored& out) const;
    bool write(const std::string& key, const std::optional<Stored>& value);
    bool writeNow(const std::string& key, const std::optional<Stored>& value, int& rc, std::string& error);
    // Writes the changes a lock kept back, all or none; false while locked.
    bool flushPending();
    void reportBroken(const std::string& key, const char* what) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    // Read from a save that cannot be written: changes stay in memory.
    bool readOnly_ = false;
    // The file was found damaged during this run and has been set aside.
    bool setAsideDone_ = false;
    // Changes waiting for another program's lock to go: the value, or
    // nothing for a removal.
    std::map<std::string, std::optional<Stored>> pending_;
    // Keys whose broken value has been reported once already.
    mutable std::set<std::string> reported_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
};

} // namespace eng
