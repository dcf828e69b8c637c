#include "engine/KeyValueStore.h"

#include "engine/Console.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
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

// How long a write waits for a lock held by another connection.
constexpr int kBusyTimeoutMs = 250;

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
        for (const char* side : {"-wal", "-shm", "-journal"}) {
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
// committed change is missed.
sqlite3* openForReading(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::string wal = path + "-wal";
    const bool logPending = fs::exists(wal, ec) && fs::file_size(wal, ec) != 0;
    const std::string uri = readOnlyUri(path, !logPending);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        error = errorOf(db);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

std::string savedValues(size_t n) { return std::to_string(n) + (n == 1 ? " saved value" : " saved values"); }

std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

} // namespace

struct KeyValueStore::Stored {
    Type type = Type::Int;
    int64_t number = 0;
    std::string text;
};

int KeyValueStore::schemaVersion() { return kSchemaVersion; }

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    sqlite3_close_v2(db_);
}

bool KeyValueStore::prepareSchema(sqlite3* db, std::string& error) {
    std::string mode, check, versionText;
    // Touching the file reads its header: this is where garbage shows.
    if (!pragmaText(db, "PRAGMA journal_mode=WAL", mode, error)) return false;
    if (!exec(db, "PRAGMA synchronous=FULL", error)) return false;
    if (!pragmaText(db, "PRAGMA quick_check", check, error)) return false;
    if (check != "ok") {
        error = "integrity check: " + check;
        return false;
    }
    if (!pragmaText(db, "PRAGMA user_version", versionText, error)) return false;
    int64_t version = 0;
    parseInteger(versionText, version);
    if (version > kSchemaVersion) {
        Console::printf("store: saved by a newer version (schema %lld, this build knows %d); using it as it is",
                        static_cast<long long>(version), kSchemaVersion);
        return true;
    }
    if (version == kSchemaVersion) return true;

    // All steps and the new version land in one transaction, or none do.
    if (!exec(db, "BEGIN IMMEDIATE", error)) return false;
    for (int v = int(version); v < kSchemaVersion; ++v) {
        if (!exec(db, kMigrations[v], error)) {
            std::string ignored;
            exec(db, "ROLLBACK", ignored);
            return false;
        }
    }
    // The version is a number of ours, never text from outside.
    std::string setVersion = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (!exec(db, setVersion.c_str(), error) || !exec(db, "COMMIT", error)) {
        std::string ignored;
        exec(db, "ROLLBACK", ignored);
        return false;
    }
    return true;
}

sqlite3* KeyValueStore::openFile(const std::string& path, std::string& error, bool& corrupt) {
    corrupt = false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = errorOf(db);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!prepareSchema(db, error)) {
        int code = sqlite3_errcode(db) & 0xff;
        corrupt = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || error.rfind("integrity check", 0) == 0;
        sqlite3_close_v2(db);
        return nullptr;
    }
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
    bool corrupt = false;
    sqlite3* db = openFile(path, error, corrupt);
    // A file that may be read but not written opens, yet every save would
    // fail: it is played on from memory below instead.
    if (db && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        db = nullptr;
        error = sqlite3_errstr(SQLITE_READONLY);
    }
    // Only a file sqlite cannot make sense of is moved; a locked or
    // unwritable one is left alone for a later run.
    std::string moved;
    if (!db && corrupt) {
        moved = moveAside(path);
        if (moved.empty()) {
            Console::print("store: " + path + " is unreadable (" + error + ") and could not be moved aside");
            // Whatever it still holds is played on from memory.
            auto store = openInMemory();
            const size_t n = store->salvage(path);
            Console::print("store: recovered " + savedValues(n) + " from " + path +
                           "; this run's data stays in memory only");
            return store;
        }
        Console::print("store: " + path + " is unreadable (" + error + "); moved to " + moved +
                       ", starting a fresh store");
        db = openFile(path, error, corrupt);
    }
    if (db) {
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
        if (store->prepareStatements()) {
            if (!moved.empty()) {
                const size_t n = store->salvage(moved);
                Console::print("store: recovered " + savedValues(n) + " from " + moved);
            }
            return store;
        }
        // Read the message before the store closes its connection.
        error = errorOf(db);
    } else if (!corrupt && fs::is_regular_file(path, ec)) {
        size_t n = 0;
        std::string readError;
        if (auto store = readIntoMemory(path, n, readError)) {
            Console::print("store: cannot write " + path + " (" + error + "); playing on its " + savedValues(n) +
                           ", this run's changes stay in memory and are not saved");
            return store;
        }
        error += "; reading it: " + readError;
    }
    Console::print("store: cannot use " + path + " (" + error + "); this run's data stays in memory only");
    return openInMemory();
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
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !prepareSchema(db, error)) {
        // Only out of memory gets here; the store then fails every call politely.
        Console::print("store: cannot create an in-memory store (" + (error.empty() ? errorOf(db) : error) + ")");
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, ""));
    store->prepareStatements();
    return store;
}

bool KeyValueStore::read(const std::string& key, Stored& out) const {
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
    } else if (rc != SQLITE_DONE) {
        Console::print("store: cannot read '" + key + "' (" + errorOf(db_) + ")");
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

void KeyValueStore::reportBroken(const std::string& key, const char* what) const {
    if (!reported_.insert(key).second) return;
    Console::print("store: '" + key + "' holds " + what + "; it reads as absent");
}

bool KeyValueStore::write(const std::string& key, Type type, int64_t number, const std::string* text) {
    if (!set_) {
        Console::print("store: cannot save '" + key + "' (store not open)");
        return false;
    }
    sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(set_, 2, int(type));
    if (text) {
        sqlite3_bind_text(set_, 3, text->data(), int(text->size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(set_, 3, number);
    }
    int rc = sqlite3_step(set_);
    if (rc != SQLITE_DONE) Console::print("store: cannot save '" + key + "' (" + errorOf(db_) + ")");
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
    Stored v;
    if (!read(key, v)) return def;
    if (v.type != Type::Text) return v.number != 0;
    if (v.text == "true") return true;
    if (v.text == "false") return false;
    int64_t n = 0;
    return parseInteger(v.text, n) ? n != 0 : def;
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

bool KeyValueStore::setBool(const std::string& key, bool value) { return write(key, Type::Bool, value ? 1 : 0, nullptr); }
bool KeyValueStore::setInt(const std::string& key, int64_t value) { return write(key, Type::Int, value, nullptr); }
bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return write(key, Type::Text, 0, &value);
}

bool KeyValueStore::has(const std::string& key) const {
    Stored v;
    return read(key, v);
}

void KeyValueStore::remove(const std::string& key) {
    if (!del_) return;
    sqlite3_bind_text(del_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(del_) != SQLITE_DONE) {
        Console::print("store: cannot remove '" + key + "' (" + errorOf(db_) + ")");
    }
    sqlite3_reset(del_);
    sqlite3_clear_bindings(del_);
}

KeyValueStore& KeyValueStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = openInMemory();
    return *slot;
}

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store) {
    sharedSlot() = store ? std::move(store) : openInMemory();
}

} // namespace eng
