#pragma once
// A plain SQLite database for code that needs its own tables (the key-value
// store keeps to its one table). Main thread only.
//
// - Values always travel as bound text parameters (?1, ?2, ...), never inside
//   the statement's text.
// - Names of tables and columns go into statements only through
//   quoteIdentifier(), which refuses what cannot be quoted.
// - A statement the database refuses prints one console line with the
//   database's reason and returns false (or nothing for a query); nothing
//   throws.
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlDatabase {
public:
    SqlDatabase() = default;
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Opens (creating when missing) the database file; ":memory:" opens a
    // private in-memory database. An open database is closed first.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs one statement with its parameters bound in order.
    bool exec(const std::string& sql, const std::vector<std::string>& params = {});
    // The first column of the first row; nothing when there is no row (or
    // the column is NULL, or the statement failed).
    std::optional<std::string> queryFirst(const std::string& sql, const std::vector<std::string>& params = {});

    // "name" with inner double quotes doubled; nothing for an empty name or
    // one holding a NUL byte.
    static std::optional<std::string> quoteIdentifier(const std::string& name);

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<std::string>& params);
    void report(const std::string& what) const;

    sqlite3* db_ = nullptr;
};

} // namespace eng
