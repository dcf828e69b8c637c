/*
 * Checks the shipped ending rows: conditions are compared exactly, while texts are checked only by
 * their number, length and line breaks, so rewording within those bounds passes.
 */
#include "config/EndinfoConfig.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

using Condition = EndinfoConfig::Condition;

struct EndRow {
    int id;
    int texts;
    std::vector<Condition> condition;
};

// The hp bounds of rows 1 and 2 meet without a gap or overlap: 200 satisfies the first, 199 the
// second.
const EndRow kRows[] = {
    {1, 3, {{"hp", ">=", 200}, {"win", "", 0}}},
    {2, 4, {{"hp", "<", 200}, {"win", "", 0}}},
    {3, 3, {{"hp", "<=", 0}, {"lose", "", 0}}},
    {4, 3, {{"day", ">=", 20}}},
};

class EndinfoConfigTest : public content_test::LoadedTables {};

TEST_F(EndinfoConfigTest, EveryRowHoldsItsTextsAndConditions) {
    EXPECT_EQ(data_endinfoConfigs.ids(), (std::vector<int>{1, 2, 3, 4}));
    int broken = 0;
    for (const auto& row : kRows) {
        SCOPED_TRACE("row " + std::to_string(row.id));
        const EndinfoConfig& e = data_endinfoConfigs[row.id];
        EXPECT_EQ(e.info.size(), row.texts);
        EXPECT_EQ(e.condition.values(), row.condition);
        for (const auto& text : e.info) {
            EXPECT_GE(content_test::chars(text), 7) << text;
            EXPECT_LE(content_test::chars(text), 25) << text;
            const auto breaks = std::count(text.begin(), text.end(), '\n');
            EXPECT_LE(breaks, 2) << text;
            // Counts texts, not breaks: a text with two breaks runs over three lines and still
            // adds one.
            if (breaks > 0) ++broken;
        }
    }
    // Seven texts run over two or three lines.
    EXPECT_EQ(broken, 7);
}

TEST_F(EndinfoConfigTest, AbsentRowOrTextIsAClearError) {
    eng::ConsoleCapture out;
    EXPECT_THROW(data_endinfoConfigs[5], ContentError);
    EXPECT_TRUE(out.contains("data_endinfoConfigs has no record 5"));
    // Positions count from 1, so 4 is the first one past the three texts of row 1.
    EXPECT_THROW(data_endinfoConfigs[1].info[4], ContentError);
    EXPECT_TRUE(out.contains("data_endinfoConfigs[1].info has no position 4 (it holds 3)"));
}

} // namespace
