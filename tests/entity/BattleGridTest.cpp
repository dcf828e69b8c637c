#include "entity/BattleGrid.h"

#include <gtest/gtest.h>

namespace {

struct GridCase {
    float x, y;
    int previous;
    int expected;
};

class BattleGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(BattleGridTest, FilesThePointOrKeepsThePreviousCell) {
    const GridCase& c = GetParam();
    EXPECT_EQ(BattleGrid::cellOf(c.x, c.y, c.previous), c.expected) << "at (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BattleGridTest,
    ::testing::Values(
        // Outer corners belong to their cells.
        GridCase{-20, -20, 0, 1}, GridCase{640, -20, 0, 3}, GridCase{-20, 1136, 0, 7}, GridCase{640, 1136, 0, 9},
        // Column edges are inclusive on both sides.
        GridCase{220, 100, 0, 1}, GridCase{221, 100, 0, 2}, GridCase{440, 100, 0, 2}, GridCase{441, 100, 0, 3},
        // Row 1 keeps 340; rows 2 and 3 start just above 340 and 820.
        GridCase{100, 340, 0, 1}, GridCase{100, 340.5f, 0, 4}, GridCase{300, 820, 0, 5},
        GridCase{300, 820.5f, 0, 8}, GridCase{500, 600, 0, 6},
        // The gaps between columns and everything off the grid keep the cell.
        GridCase{220.5f, 100, 5, 5}, GridCase{440.5f, 900, 4, 4}, GridCase{-20.5f, 100, 2, 2},
        GridCase{640.5f, 100, 2, 2}, GridCase{100, -20.5f, -2, -2}, GridCase{100, 1136.5f, 0, 0},
        GridCase{-500, -500, 9, 9}));

} // namespace
