/*
 * Exercises the SQL singleton against a real database file: open, create a table, then insert,
 * read, update and delete text by key. Failed statements show up as printed lines and, for reads,
 * an empty optional, which is why the tests pair ConsoleCapture with getDataInfo. The fixture
 * hands each test an open database in a directory of its own with an empty save table, and closes
 * it before deleting the files.
 */
#include "utils/SQL.h"

#include "engine/Console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SQLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests within one process, so none meets rows left by another.
        static int counter = 0;
        dir_ = fs::temp_directory_path() / ("vornhold-sql-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir_);
        path_ = (dir_ / "table.db").string();
        sql().open(path_);
        sql().createTable("save");
    }
    void TearDown() override {
        // Closing comes first, so that the singleton no longer has the file open when the
        // directory is removed.
        sql().close();
        fs::remove_all(dir_);
    }
    static SQL& sql() { return SQL::getInstance(); }

    fs::path dir_;
    std::string path_;
};

TEST_F(SQLTest, StoresReadsUpdatesAndDeletesByKey) {
    sql().insertData("gold", "100", "save");
    EXPECT_EQ(sql().getDataInfo("gold", "save"), "100");
    sql().updateData("gold", "250", "save");
    EXPECT_EQ(sql().getDataInfo("gold", "save"), "250");
    sql().deleteData("gold", "save");
    EXPECT_EQ(sql().getDataInfo("gold", "save"), std::nullopt);
}

TEST_F(SQLTest, ValuesSurviveClosingAndReopening) {
    sql().insertData("day", "7", "save");
    sql().close();
    EXPECT_FALSE(sql().isOpen());
    sql().open(path_);
    EXPECT_EQ(sql().getDataInfo("day", "save"), "7");
}

// Text that would change a statement built by pasting is stored as it is.
TEST_F(SQLTest, HostileKeysAndValuesAreStoredUnchanged) {
    // The last text has a zero byte inside and needs its length of 8 spelled out; built from the
    // bare literal it would stop after nul, and a value cut short in storage would go unnoticed.
    const std::string cases[] = {
        "it's",
        "'; DROP TABLE save; --",
        "x' OR '1'='1",
        "\"quoted\"",
        "天空之城",
        std::string("nul\0byte", 8),
    };
    for (const auto& text : cases) {
        sql().insertData(text, text, "save");
        EXPECT_EQ(sql().getDataInfo(text, "save"), text);
    }
    // The OR trick must not match another row.
    EXPECT_EQ(sql().getDataInfo("nobody' OR '1'='1", "save"), std::nullopt);
    // Pasted into a condition, this key would be true for every row and the update would change
    // them all. The row it's keeping its value shows that the key was compared as plain text.
    sql().updateData("x' OR '1'='1", "changed", "save");
    EXPECT_EQ(sql().getDataInfo("it's", "save"), "it's");
    EXPECT_EQ(sql().getDataInfo("x' OR '1'='1", "save"), "changed");
}

TEST_F(SQLTest, TableNamesAreQuotedNotPasted) {
    // The quote would end a pasted identifier early and let the rest drop save. Quoted as a whole
    // it names a separate table, which can hold the same key k with another value.
    const std::string odd = "save\"; DROP TABLE save; --";
    sql().createTable(odd);
    sql().insertData("k", "in odd", odd);
    sql().insertData("k", "in save", "save");
    EXPECT_EQ(sql().getDataInfo("k", odd), "in odd");
    EXPECT_EQ(sql().getDataInfo("k", "save"), "in save");

    eng::ConsoleCapture console;
    sql().createTable("");
    // The name has a zero byte after save. Read as a C string it would shrink to save and aim the
    // insert at the real table.
    sql().insertData("k", "v", std::string("save\0x", 6));
    EXPECT_TRUE(console.contains("refused the table name"));
    EXPECT_EQ(sql().getDataInfo("k", "save"), "in save");
}

TEST_F(SQLTest, UpdateTouchesOnlyTheTableItIsGiven) {
    sql().createTable("other");
    sql().insertData("k", "a", "save");
    sql().insertData("k", "b", "other");
    sql().updateData("k", "new", "other");
    EXPECT_EQ(sql().getDataInfo("k", "save"), "a");
    EXPECT_EQ(sql().getDataInfo("k", "other"), "new");
}

TEST_F(SQLTest, RefusedStatementsPrintAndKeepWhatWasStored) {
    sql().insertData("k", "first", "save");
    eng::ConsoleCapture console;
    // Inserting does not overwrite: a key is unique within its table, and replacing a value is
    // left to updateData.
    sql().insertData("k", "second", "save");
    EXPECT_TRUE(console.contains("UNIQUE constraint failed"));
    EXPECT_EQ(sql().getDataInfo("k", "save"), "first");

    console.clear();
    sql().insertData("k", "v", "missing");
    EXPECT_TRUE(console.contains("no such table"));
    EXPECT_EQ(sql().getDataInfo("k", "missing"), std::nullopt);
}

TEST_F(SQLTest, DroppedTableIsGone) {
    sql().insertData("k", "v", "save");
    sql().deleTable("save");
    eng::ConsoleCapture console;
    EXPECT_EQ(sql().getDataInfo("k", "save"), std::nullopt);
    EXPECT_TRUE(console.contains("no such table"));
    sql().createTable("save");
    // A table created again under the old name starts empty; the earlier row does not come back.
    EXPECT_EQ(sql().getDataInfo("k", "save"), std::nullopt);
}

TEST_F(SQLTest, ClosedDatabaseDoesNothingButSaySo) {
    sql().close();
    eng::ConsoleCapture console;
    sql().insertData("k", "v", "save");
    EXPECT_EQ(sql().getDataInfo("k", "save"), std::nullopt);
    EXPECT_TRUE(console.contains("database not open"));
}

TEST_F(SQLTest, FileThatIsNoDatabaseIsReportedNotCrashed) {
    sql().close();
    const std::string junk = (dir_ / "junk.db").string();
    {
        FILE* f = fopen(junk.c_str(), "wb");
        fputs("this is not a database at all, just some text that fills a page", f);
        fclose(f);
    }
    eng::ConsoleCapture console;
    // SQLite may put off reading the file until the first statement, so the test asks for some
    // line by the end and not for one from open itself.
    sql().open(junk);
    sql().createTable("save");
    EXPECT_EQ(sql().getDataInfo("k", "save"), std::nullopt);
    EXPECT_FALSE(console.lines().empty());
}

} // namespace
