#include "engine/KeyValueStore.h"

#include "engine/Console.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace eng {

namespace {

// Step i brings a store from version i to version i + 1. Append only: a
// shipped step never changes, a new layout is a new step.
const char* const kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)",
};
constexpr int kSchemaVersion = int(sizeof(kMigrations) / sizeof(kMigrations[0]));

// How long a read at start-up waits for a lock held by another connection.
// The connection the game writes through never waits: a lock another
// program holds keeps the changes in memory instead of stalling a frame.
constexpr int kBusyTimeoutMs = 250;

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

const char* const kSideFiles[] = {"-wal", "-shm", "-journal"};

// A side file SQLite keeps beside the store that is there but cannot be
// opened for reading and writing (a folder, a file of another user): the
// reason, or empty text when every side file is usable or absent.
std::string unusableSideFile(const std::string& path) {
    for (const char* side : kSideFiles) {
        const std::string name = path + side;
        std::error_code ec;
        const auto status = fs::symlink_status(name, ec);
        if (ec || !fs::exists(status)) continue;
        if (!fs::is_regular_file(fs::status(name, ec))) return name + " is not a file";
        const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return name + " cannot be opened (" + std::strerror(errno) + ")";
        ::close(fd);
    }
    return "";
}

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : errorOf(db);
    sqlite3_free(msg);
    return false;
}

// Runs a one-row pragma and hands back its first column as text.
bool pragmaText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = errorOf(db);
        return false;
    }
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
    } else if (rc != SQLITE_DONE) {
        error = errorOf(db);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool parseInteger(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// The first PATH.corrupt-<n> that is free, with its -wal and -shm companions.
std::string moveAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return "";
        for (const char* side : kSideFiles) {
            if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
        }
        return target;
    }
    return "";
}

// A file: URI that opens path for reading only; every byte but the plain
// ones is percent-encoded, so no name can add parameters of its own.
std::string readOnlyUri(const std::string& path, bool immutable) {
    static const char* const hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

// Opens a store file for reading only, never writing to it. With no
// write-ahead log beside it (the last run closed cleanly) it is opened as
// immutable, which takes no lock and makes no -shm file, so a read-only
// folder is no obstacle; a pending log is read the ordinary way, so no
// committed change is missed, and when that cannot be done (a side file that
// cannot be used) the file alone is read.
sqlite3* openForReading(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::string wal = path + "-wal";
    const bool logPending = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
    auto attempt = [&](bool immutable) -> sqlite3* {
        const std::string uri = readOnlyUri(path, immutable);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            error = errorOf(db);
            sqlite3_close_v2(db);
            return nullptr;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (immutable) return db;
        // The log is only read once a statement runs: try one now.
        std::string version;
        if (pragmaText(db, "PRAGMA user_version", version, error)) return db;
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (logPending) {
        if (sqlite3* db = attempt(false)) return db;
    }
    return attempt(true);
}

std::string savedValues(size_t n) { return std::to_string(n) + (n == 1 ? " saved value" : " saved values"); }
std::string changes(size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

} // namespace

int KeyValueStore::schemaVersion() { return kSchemaVersion; }

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    if (!pending_.empty() && !flushPending()) {
        Console::print("store: " + path_ + " is still in use by another program; not saved: " +
                       changes(pending_.size()) + " of this run");
    }
    closeConnection();
}

void KeyValueStore::closeConnection() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    get_ = set_ = del_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool KeyValueStore::prepareSchema(sqlite3* db, std::string& error, Failure& failure) {
    // Sorts a failed step by the code SQLite gave it.
    auto fail = [&] {
        const int rc = sqlite3_extended_errcode(db);
        if (isDamage(rc)) failure = Failure::Damaged;
        else if (isBusy(rc)) failure = Failure::Locked;
        else if ((rc & 0xff) == SQLITE_READONLY) failure = Failure::Unwritable;
        else failure = Failure::Other;
        return false;
    };
    std::string mode, check, versionText;
    // Touching the file reads its header: this is where garbage shows.
    if (!pragmaText(db, "PRAGMA journal_mode=WAL", mode, error)) return fail();
    if (!exec(db, "PRAGMA synchronous=FULL", error)) return fail();
    // The full check also compares the key index with the rows, which the
    // quick one skips; on a save of this size it costs well under a
    // millisecond.
    if (!pragmaText(db, "PRAGMA integrity_check", check, error)) return fail();
    if (check != "ok") {
        // The report comes as lines under a heading: one line of ours.
        const std::string heading = "*** in database main ***\n";
        if (check.rfind(heading, 0) == 0) check.erase(0, heading.size());
        for (char& c : check)
            if (c == '\n') c = ';';
        error = "integrity check: " + check;
        failure = Failure::Damaged;
        return false;
    }
    if (!pragmaText(db, "PRAGMA user_version", versionText, error)) return fail();
    int64_t version = 0;
    parseInteger(versionText, version);
    // A version no build of ours wrote: a damaged header or another program's file.
    if (version < 0 || version > kSchemaVersion) {
        error = "schema version " + std::to_string(version) + ", this build knows 0 to " +
                std::to_string(kSchemaVersion);
        failure = Failure::Damaged;
        return false;
    }
    if (version == kSchemaVersion) return true;

    // All steps and the new version land in one transaction, or none do.
    if (!exec(db, "BEGIN IMMEDIATE", error)) return fail();
    for (int v = int(version); v < kSchemaVersion; ++v) {
        if (!exec(db, kMigrations[v], error)) {
            fail();
            std::string ignored;
            exec(db, "ROLLBACK", ignored);
            return false;
        }
    }
    // The version is a number of ours, never text from outside.
    std::string setVersion = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (!exec(db, setVersion.c_str(), error) || !exec(db, "COMMIT", error)) {
        fail();
        std::string ignored;
        exec(db, "ROLLBACK", ignored);
        return false;
    }
    return true;
}

sqlite3* KeyValueStore::openFile(const std::string& path, std::string& error, Failure& failure) {
    failure = Failure::None;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = errorOf(db);
        failure = Failure::Other;
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    if (!prepareSchema(db, error, failure)) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A file that may be read but not written opens, yet every save would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = sqlite3_errstr(SQLITE_READONLY);
        failure = Failure::Unwritable;
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Taking the write lock once shows a lock another program holds and a
    // shared-memory file that only reads; nothing is written.
    std::string ignored;
    if (!exec(db, "BEGIN IMMEDIATE", error)) {
        const int code = sqlite3_extended_errcode(db);
        failure = isBusy(code) ? Failure::Locked : Failure::Unwritable;
        sqlite3_close_v2(db);
        return nullptr;
    }
    exec(db, "ROLLBACK", ignored);
    return db;
}

bool KeyValueStore::prepareStatements() {
    auto prep = [this](const char* sql, sqlite3_stmt*& st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
    };
    return prep("SELECT type, value FROM kv WHERE key = ?1", get_) &&
           prep("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", set_) &&
           prep("DELETE FROM kv WHERE key = ?1", del_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    Failure failure = Failure::None;
    sqlite3* db = nullptr;
    // A side file that cannot be used would let the store read but fail
    // every save: say so now and play on from memory.
    const std::string side = unusableSideFile(path);
    if (!side.empty()) {
        error = side;
        failure = Failure::Unwritable;
    } else {
        db = openFile(path, error, failure);
    }
    if (db) {
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
        if (store->prepareStatements()) return store;
        // Read the message before the store closes its connection.
        error = errorOf(db);
    } else if (failure == Failure::Damaged) {
        // Only a file SQLite cannot make sense of is moved; a locked or
        // unwritable one is left alone for a later run.
        auto store = openInMemory();
        store->path_ = path;
        store->readOnly_ = true;
        store->setAside(error);
        return store;
    } else if (fs::is_regular_file(path, ec)) {
        size_t n = 0;
        std::string readError;
        if (auto store = readIntoMemory(path, n, readError)) {
            if (failure == Failure::Locked) {
                Console::print("store: " + path + " is in use by another program; playing on its " + savedValues(n) +
                               ", this run's changes stay in memory and are not saved");
            } else {
                Console::print("store: cannot write " + path + " (" + error + "); playing on its " +
                               savedValues(n) + ", this run's changes stay in memory and are not saved");
            }
            return store;
        }
        error += "; reading it: " + readError;
    }
    Console::print("store: cannot use " + path + " (" + error + "); this run's data stays in memory only");
    return openInMemory();
}

bool KeyValueStore::setAside(const std::string& why) {
    if (setAsideDone_ || path_.empty()) return false;
    setAsideDone_ = true;
    closeConnection();
    readOnly_ = false;

    std::string error;
    const std::string moved = moveAside(path_);
    Failure failure = Failure::None;
    sqlite3* db = moved.empty() ? nullptr : openFile(path_, error, failure);
    if (!db) {
        // Whatever the file still holds is played on from memory.
        std::string ignored;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            !prepareSchema(db, ignored, failure)) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
        readOnly_ = true;
    }
    db_ = db;
    if (db_) prepareStatements();
    const size_t n = salvage(moved.empty() ? path_ : moved);
    // What this run changed while a lock held it back goes on top.
    if (!pending_.empty()) flushPending();
    if (moved.empty()) {
        Console::print("store: " + path_ + " is unreadable (" + why + ") and could not be moved aside; playing on " +
                       "the " + savedValues(n) + " still readable, this run's data stays in memory only");
    } else if (readOnly_) {
        Console::print("store: " + path_ + " is unreadable (" + why + "); moved to " + moved +
                       ", but no fresh store could be made (" + error + "); playing on the " + savedValues(n) +
                       " still readable, this run's data stays in memory only");
    } else {
        Console::print("store: " + path_ + " is unreadable (" + why + "); moved to " + moved +
                       ", starting a fresh store with the " + savedValues(n) + " still readable");
    }
    return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::readIntoMemory(const std::string& path, size_t& count,
                                                             std::string& error) {
    // The header must read, or there is nothing to play on.
    sqlite3* from = openForReading(path, error);
    std::string version;
    const bool readable = from && pragmaText(from, "PRAGMA user_version", version, error);
    sqlite3_close_v2(from);
    if (!readable) return nullptr;
    auto store = openInMemory();
    count = store->salvage(path);
    store->path_ = path;
    store->readOnly_ = true;
    return store;
}

size_t KeyValueStore::salvage(const std::string& path) {
    std::string error;
    sqlite3* from = set_ ? openForReading(path, error) : nullptr;
    if (!from) return 0;
    // A schema that names pages the file no longer has stops every statement
    // unless its checks are relaxed; the connection reads only, so nothing
    // can be written through it.
    std::string ignored;
    exec(from, "PRAGMA writable_schema=ON", ignored);

    std::set<std::string> copied;
    // Statements yielding key, type and value, in that order.
    auto copyRow = [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
        const unsigned char* k = sqlite3_column_text(row, 0);
        std::string key(k ? reinterpret_cast<const char*>(k) : "", size_t(sqlite3_column_bytes(row, 0)));
        if (copied.count(key)) return;
        sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_value(set_, 2, sqlite3_column_value(row, 1));
        sqlite3_bind_value(set_, 3, sqlite3_column_value(row, 2));
        if (sqlite3_step(set_) == SQLITE_DONE) copied.insert(std::move(key));
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
    };
    // True when the scan reached its end without meeting a damaged page.
    auto scan = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(from, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) each(st);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    };

    exec(db_, "BEGIN IMMEDIATE", ignored);
    // Front to back; past a damaged page, back to front up to it; then every
    // key the key index still names, looked up one by one, which reaches rows
    // lying between two damaged pages.
    if (!scan("SELECT key, type, value FROM kv", copyRow)) {
        scan("SELECT key, type, value FROM kv ORDER BY rowid DESC", copyRow);
        std::vector<std::string> keys;
        scan("SELECT key FROM kv ORDER BY key", [&](sqlite3_stmt* st) {
            const unsigned char* k = sqlite3_column_text(st, 0);
            keys.emplace_back(k ? reinterpret_cast<const char*>(k) : "", size_t(sqlite3_column_bytes(st, 0)));
        });
        sqlite3_stmt* one = nullptr;
        if (sqlite3_prepare_v2(from, "SELECT key, type, value FROM kv WHERE key = ?1", -1, &one, nullptr) ==
            SQLITE_OK) {
            for (const auto& key : keys) {
                if (copied.count(key)) continue;
                sqlite3_bind_text(one, 1, key.data(), int(key.size()), SQLITE_STATIC);
                if (sqlite3_step(one) == SQLITE_ROW) copyRow(one);
                sqlite3_reset(one);
            }
        }
        sqlite3_finalize(one);
    }
    if (!exec(db_, "COMMIT", error)) {
        Console::print("store: cannot keep the values recovered from " + path + " (" + error + ")");
        exec(db_, "ROLLBACK", ignored);
        copied.clear();
    }
    sqlite3_close_v2(from);
    return copied.size();
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    sqlite3* db = nullptr;
    std::string error;
    Failure failure = Failure::None;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !prepareSchema(db, error, failure)) {
        // Only out of memory gets here; the store then fails every call politely.
        Console::print("store: cannot create an in-memory store (" + (error.empty() ? errorOf(db) : error) + ")");
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, ""));
    store->prepareStatements();
    return store;
}

bool KeyValueStore::read(const std::string& key, Stored& out) const {
    // A change a lock holds back is the newest value of its key.
    if (auto it = pending_.find(key); it != pending_.end()) {
        if (!it->second) return false;
        out = *it->second;
        return true;
    }
    if (!get_) return false;
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(get_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        const int type = sqlite3_column_int(get_, 0);
        const int column = sqlite3_column_type(get_, 1);
        if (column == SQLITE_NULL) {
            reportBroken(key, "no value");
            found = false;
        } else if (type < int(Type::Bool) || type > int(Type::Text)) {
            reportBroken(key, "a value of unknown type");
            found = false;
        } else if (column == SQLITE_BLOB && type != int(Type::Text)) {
            reportBroken(key, "a blob where a number belongs");
            found = false;
        } else if (column == SQLITE_TEXT || type == int(Type::Text)) {
            const unsigned char* t = sqlite3_column_text(get_, 1);
            out.type = Type::Text;
            out.text.assign(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(get_, 1)));
        } else {
            out.type = type == int(Type::Bool) ? Type::Bool : Type::Int;
            out.number = sqlite3_column_int64(get_, 1);
        }
    }
    const std::string error = rc == SQLITE_ROW || rc == SQLITE_DONE ? "" : errorOf(db_);
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    if (error.empty()) return found;
    // The store object stays the same for its callers; only the file behind
    // it is replaced, so a read may do it.
    if (isDamage(rc) && const_cast<KeyValueStore*>(this)->setAside(error)) return read(key, out);
    Console::print("store: cannot read '" + key + "' (" + error + ")");
    return false;
}

void KeyValueStore::reportBroken(const std::string& key, const char* what) const {
    if (!reported_.insert(key).second) return;
    Console::print("store: '" + key + "' holds " + what + "; it reads as absent");
}

bool KeyValueStore::writeNow(const std::string& key, const std::optional<Stored>& value, int& rc,
                             std::string& error) {
    sqlite3_stmt* st = value ? set_ : del_;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_int(st, 2, int(value->type));
        if (value->type == Type::Text) {
            sqlite3_bind_text(st, 3, value->text.data(), int(value->text.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(st, 3, value->number);
        }
    }
    rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) error = errorOf(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::flushPending() {
    if (!set_) return false;
    std::string error;
    if (!exec(db_, "BEGIN IMMEDIATE", error)) return false;
    int rc = SQLITE_OK;
    for (const auto& [key, value] : pending_)
        if (!writeNow(key, value, rc, error)) break;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        // A fresh store takes the kept changes along.
        if (isDamage(rc)) setAside(error);
        return pending_.empty();
    }
    if (!exec(db_, "COMMIT", error)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    }
    pending_.clear();
    return true;
}

bool KeyValueStore::write(const std::string& key, const std::optional<Stored>& value) {
    const char* what = value ? "save" : "remove";
    if (!set_) {
        Console::print(std::string("store: cannot ") + what + " '" + key + "' (store not open)");
        return false;
    }
    // While a lock holds earlier changes back, this one joins them and all
    // go in together once the file is free.
    if (!pending_.empty()) {
        pending_[key] = value;
        flushPending();
        return true;
    }
    int rc = SQLITE_OK;
    std::string error;
    if (writeNow(key, value, rc, error)) return true;
    if (isBusy(rc)) {
        Console::print("store: " + path_ + " is in use by another program; this run's changes are kept in memory "
                       "and saved once it is free");
        pending_[key] = value;
        return true;
    }
    if (isDamage(rc) && setAside(error)) return write(key, value);
    Console::print(std::string("store: cannot ") + what + " '" + key + "' (" + error + ")");
    return false;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const { return findBool(key).value_or(def); }

std::optional<bool> KeyValueStore::findBool(const std::string& key) const {
    Stored v;
    if (!read(key, v)) return std::nullopt;
    if (v.type != Type::Text) return v.number != 0;
    if (v.text == "true") return true;
    if (v.text == "false") return false;
    int64_t n = 0;
    if (parseInteger(v.text, n)) return n != 0;
    return std::nullopt;
}

int64_t KeyValueStore::getInt(const std::string& key, int64_t def) const {
    Stored v;
    if (!read(key, v)) return def;
    if (v.type == Type::Bool) return v.number != 0 ? 1 : 0;
    if (v.type == Type::Int) return v.number;
    int64_t n = 0;
    return parseInteger(v.text, n) ? n : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    Stored v;
    if (!read(key, v)) return def;
    if (v.type == Type::Bool) return v.number != 0 ? "true" : "false";
    if (v.type == Type::Int) return std::to_string(v.number);
    return v.text;
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
    return write(key, Stored{Type::Bool, value ? 1 : 0, {}});
}
bool KeyValueStore::setInt(const std::string& key, int64_t value) { return write(key, Stored{Type::Int, value, {}}); }
bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return write(key, Stored{Type::Text, 0, value});
}

bool KeyValueStore::has(const std::string& key) const {
    Stored v;
    return read(key, v);
}

void KeyValueStore::remove(const std::string& key) { write(key, std::nullopt); }

KeyValueStore& KeyValueStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = openInMemory();
    return *slot;
}

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store) {
    sharedSlot() = store ? std::move(store) : openInMemory();
}

} // namespace eng
