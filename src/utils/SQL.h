#pragma once
// Text values by text key in tables of one SQL database. Each table has the
// columns `key` (text, at most 30 characters, the primary key) and `value`
// (text); every operation names its table.
//
// - Keys and values are bound parameters; a table name is written into the
//   statement as a quoted identifier, so no text can change what a statement
//   does. An empty table name or one holding a NUL byte is refused.
// - None of the operations reports a status: a statement the database
//   refuses (a key already in the table, a missing table, no open database)
//   prints a console line and changes nothing.
// - getDataInfo gives the value of the key, nothing when the table has no
//   such row.
#include <optional>
#include <string>

#include "engine/SqlDatabase.h"

class SQL {
public:
    static SQL& getInstance();

    void open(const std::string& path);
    void createTable(const std::string& table);
    void deleTable(const std::string& table);
    void insertData(const std::string& key, const std::string& value, const std::string& table);
    void deleteData(const std::string& key, const std::string& table);
    void updateData(const std::string& key, const std::string& value, const std::string& table);
    std::optional<std::string> getDataInfo(const std::string& key, const std::string& table);
    void close();

    bool isOpen() const { return db_.isOpen(); }

private:
    std::optional<std::string> tableName(const std::string& table, const char* op) const;

    eng::SqlDatabase db_;
};
