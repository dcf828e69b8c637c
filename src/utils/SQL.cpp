/*
 * Each operation on a table passes its table name through tableName, splices the quoted result
 * into the SQL text and hands it to the one database handle, with key and value as bound
 * parameters. A refused name ends the operation before the database is touched. The handle lives
 * in a single shared instance, so open and close act for every user of it.
 */
#include "utils/SQL.h"

#include "engine/Console.h"

SQL& SQL::getInstance() {
    static SQL instance;
    return instance;
}

// SQL parameters can stand for values but not for identifiers, so a table name has to go into the
// text and must pass through here first. op only labels the console line.
std::optional<std::string> SQL::tableName(const std::string& table, const char* op) const {
    auto quoted = eng::SqlDatabase::quoteIdentifier(table);
    if (!quoted) eng::Console::print(std::string("SQL ") + op + ": refused the table name");
    return quoted;
}

void SQL::open(const std::string& path) { db_.open(path); }

void SQL::createTable(const std::string& table) {
    auto t = tableName(table, "createTable");
    if (!t) return;
    db_.exec("CREATE TABLE " + *t + " (key varchar(30) PRIMARY KEY, value text)");
}

void SQL::deleTable(const std::string& table) {
    auto t = tableName(table, "deleTable");
    if (!t) return;
    db_.exec("DROP TABLE " + *t);
}

void SQL::insertData(const std::string& key, const std::string& value, const std::string& table) {
    auto t = tableName(table, "insertData");
    if (!t) return;
    db_.exec("INSERT INTO " + *t + " (key, value) VALUES (?1, ?2)", {key, value});
}

void SQL::deleteData(const std::string& key, const std::string& table) {
    auto t = tableName(table, "deleteData");
    if (!t) return;
    db_.exec("DELETE FROM " + *t + " WHERE key = ?1", {key});
}

void SQL::updateData(const std::string& key, const std::string& value, const std::string& table) {
    auto t = tableName(table, "updateData");
    if (!t) return;
    // The list follows the parameter numbers, so value comes before key, the reverse of
    // insertData. A key with no row matches nothing and no row is added.
    db_.exec("UPDATE " + *t + " SET value = ?1 WHERE key = ?2", {value, key});
}

std::optional<std::string> SQL::getDataInfo(const std::string& key, const std::string& table) {
    auto t = tableName(table, "getDataInfo");
    if (!t) return std::nullopt;
    return db_.queryFirst("SELECT value FROM " + *t + " WHERE key = ?1", {key});
}

void SQL::close() { db_.close(); }
