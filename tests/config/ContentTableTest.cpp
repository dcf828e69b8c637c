/*
 * Exercises ContentTable on its own with rows built in memory: what a repeated id does, and how an
 * absent id is answered by a throwing lookup, a null pointer or false.
 */
#include "config/ContentTable.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int id;
    std::string text;
};

TEST(ContentTableTest, ALaterRecordWithTheSameIdReplacesTheEarlier) {
    ContentTable<Row> table("data_rows");
    table.add({2, "first"});
    table.add({1, "other"});
    table.add({2, "second"});
    // Ids come back ascending, not in the order 2, 1 they were added.
    EXPECT_EQ(table.ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(table[2].text, "second");
}

TEST(ContentTableTest, AnAbsentIdIsReportedAndNeverInvented) {
    ContentTable<Row> table("data_rows");
    table.add({1, "one"});
    eng::ConsoleCapture out;
    EXPECT_THROW(table.at(3), ContentError);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"data_rows has no record 3"});
    EXPECT_EQ(table.find(3), nullptr);
    EXPECT_FALSE(table.contains(3));
    EXPECT_EQ(table.size(), 1);
}

} // namespace
