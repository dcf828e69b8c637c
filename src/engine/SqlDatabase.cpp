/*
 * Runs single SQLite statements over one owned connection. exec and queryFirst both obtain their
 * statement from prepare, which returns either a fully bound statement or null with the reason
 * printed; the caller must finalize what it gets. db_ is non-null exactly while a database is
 * open.
 */
#include "engine/SqlDatabase.h"

#include "engine/Console.h"

#include <sqlite3.h>

namespace eng {

SqlDatabase::~SqlDatabase() { close(); }

bool SqlDatabase::open(const std::string& path) {
    // The old connection goes first, so a failed open leaves the object closed and not on its
    // former database.
    close();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Console::print("SqlDatabase: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        // The message is read before that, as it belongs to the handle; closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    // Lets a statement wait up to 250 ms for another connection's lock before it fails as busy.
    sqlite3_busy_timeout(db, 250);
    db_ = db;
    return true;
}

void SqlDatabase::close() {
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlDatabase::report(const std::string& what) const {
    // SQLite keeps only the message of the latest call on the connection, so report has to run
    // before the statement is finalized.
    Console::print("SqlDatabase: " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "database not open"));
}

sqlite3_stmt* SqlDatabase::prepare(const std::string& sql, const std::vector<std::string>& params) {
    if (!db_) {
        report("cannot run statement");
        return nullptr;
    }
    sqlite3_stmt* st = nullptr;
    // Will point just past the first statement. "SELECT 1; " leaves only a blank and passes,
    // "SELECT 1; SELECT 2" is refused, and so is a trailing comment.
    const char* tail = nullptr;
    // Empty text or a lone comment prepares with SQLITE_OK but yields no statement, hence the
    // second test.
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, &tail) != SQLITE_OK || !st) {
        report("cannot prepare statement");
        sqlite3_finalize(st);
        return nullptr;
    }
    // One statement only: anything after it would never run, so refuse it.
    if (tail && *tail && std::string(tail).find_first_not_of(" \t\r\n;") != std::string::npos) {
        Console::print("SqlDatabase: refused a text holding more than one statement");
        sqlite3_finalize(st);
        return nullptr;
    }
    // SQLite reports the highest parameter number, so ?1 used twice still wants one value. Checked
    // because an unbound parameter would silently be read as NULL.
    if (sqlite3_bind_parameter_count(st) != int(params.size())) {
        Console::print("SqlDatabase: statement wants " + std::to_string(sqlite3_bind_parameter_count(st)) +
                       " parameters, got " + std::to_string(params.size()));
        sqlite3_finalize(st);
        return nullptr;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
        // statement doesn't depend on params staying alive.
        if (sqlite3_bind_text(st, int(i + 1), params[i].data(), int(params[i].size()), SQLITE_TRANSIENT) !=
            SQLITE_OK) {
            report("cannot bind parameter");
            sqlite3_finalize(st);
            return nullptr;
        }
    }
    return st;
}

bool SqlDatabase::exec(const std::string& sql, const std::vector<std::string>& params) {
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return false;
    int rc;
    // Rows are discarded, but stepping goes on until the statement has finished or failed.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) report("statement failed");
    sqlite3_finalize(st);
    return ok;
}

std::optional<std::string> SqlDatabase::queryFirst(const std::string& sql, const std::vector<std::string>& params) {
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return std::nullopt;
    std::optional<std::string> out;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        // out stays empty for NULL, while an empty text gives a present, empty string.
        if (sqlite3_column_type(st, 0) != SQLITE_NULL) {
            // The text is fetched before its byte count, since the fetch may convert the value and
            // change its length. Using the count keeps NUL bytes inside the value.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = std::string(t ? t : "", size_t(sqlite3_column_bytes(st, 0)));
        }
    } else if (rc != SQLITE_DONE) {
        report("query failed");
    }
    // Ends the statement after one step; further rows are never read.
    sqlite3_finalize(st);
    return out;
}

std::optional<std::string> SqlDatabase::quoteIdentifier(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    std::string out = "\"";
    for (char c : name) {
        // Doubling is how SQL writes a quote inside a quoted name: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace eng
