/*
 * Checks the SQL wrapper against in-memory databases: how names are quoted, which statements are
 * refused before they change anything, and how a missing value is returned.
 */
#include "engine/SqlDatabase.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

using eng::SqlDatabase;

TEST(SqlDatabaseTest, QuoteIdentifierDoublesQuotesAndRefusesWhatCannotBeQuoted) {
    EXPECT_EQ(SqlDatabase::quoteIdentifier("save"), "\"save\"");
    EXPECT_EQ(SqlDatabase::quoteIdentifier("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(SqlDatabase::quoteIdentifier(""), std::nullopt);
    // The length is passed because a plain literal would end at the zero byte and give "a", which
    // can be quoted.
    EXPECT_EQ(SqlDatabase::quoteIdentifier(std::string("a\0b", 3)), std::nullopt);
}

TEST(SqlDatabaseTest, RefusesMoreThanOneStatementAndWrongParameterCounts) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(":memory:"));
    ASSERT_TRUE(db.exec("CREATE TABLE t (v text)"));
    eng::ConsoleCapture console;
    EXPECT_FALSE(db.exec("INSERT INTO t VALUES ('a'); DROP TABLE t"));
    EXPECT_TRUE(console.contains("more than one statement"));
    EXPECT_FALSE(db.exec("INSERT INTO t VALUES (?1)", {}));
    EXPECT_FALSE(db.exec("INSERT INTO t VALUES (?1)", {"a", "b"}));
    // Still 0: the insert before the semicolon did not run either, and the table was not dropped.
    EXPECT_EQ(db.queryFirst("SELECT count(*) FROM t"), "0");
    // A closing semicolon does not count as a second statement.
    EXPECT_TRUE(db.exec("INSERT INTO t VALUES (?1);", {"a"}));
    EXPECT_EQ(db.queryFirst("SELECT v FROM t"), "a");
}

TEST(SqlDatabaseTest, QueryOfNullOrNoRowGivesNothing) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(":memory:"));
    ASSERT_TRUE(db.exec("CREATE TABLE t (v text)"));
    EXPECT_EQ(db.queryFirst("SELECT v FROM t"), std::nullopt);
    ASSERT_TRUE(db.exec("INSERT INTO t VALUES (NULL)"));
    // A NULL value and a missing row look the same to the caller.
    EXPECT_EQ(db.queryFirst("SELECT v FROM t"), std::nullopt);
}
