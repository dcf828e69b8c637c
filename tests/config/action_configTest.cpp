#include "config/action_config.h"

#include <gtest/gtest.h>

TEST(action_configTest, DirectionOfAStepFollowsTheAngleRanges) {
    struct Case {
        double dx, dy;
        int direction;
    };
    const Case cases[] = {
        {0, -1, 1}, {1, 1, 2},  {1, 0, 3},  {1, -1, 4},   {0, 1, 5},  {-1, -1, 6},
        {-1, 0, 7}, {-1, 1, 8}, {0, 0, 3},  {5, 1, 3},    {1, 5, 5},  {-5, 1, 7},
        {-5, -1, 7}, {3, -2, 4}, {-2, 3, 8}, {-0.0, -0.0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(action_config::get_direction_by_xy(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
}

TEST(action_configTest, MoveBetweenPointsIsCountedInWholeTiles) {
    struct Case {
        double x1, y1, x2, y2;
        int direction;
    };
    const Case cases[] = {
        {0, 0, 49, 0, 3},    // same tile: zero vector
        {0, 0, 0, 30, 5},    // next tile up
        {0, 0, 0, -1, 1},    // tile -1 below
        {0, 0, 50, 29, 3},   // one tile right, same row
        {60, 40, 10, 10, 6}, // one left, one down
        {10, 10, -1, 31, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(action_config::cal_direction(c.x1, c.y1, c.x2, c.y2), c.direction)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

TEST(action_configTest, TablesAgreeWithEachOther) {
    for (int d = 1; d <= 8; ++d) {
        const auto step = action_config::DIRETIONS[d];
        EXPECT_EQ(action_config::DIRETIONS_MAP.at(step), d);
        EXPECT_EQ(action_config::get_direction_by_xy(step.first, step.second), d);
    }
    // Left-hand directions mirror the right-hand animation of the same slant.
    const std::pair<int, int> mirrored[] = {{6, 4}, {7, 3}, {8, 2}};
    for (auto [left, right] : mirrored) {
        EXPECT_STREQ(action_config::DIRETIONS_NAME[left], action_config::DIRETIONS_NAME[right]);
        EXPECT_EQ(action_config::REVERSES[left], -action_config::REVERSES[right]);
    }
    EXPECT_EQ(action_config::get_action_by_state(action_config::STATE_WALK, 6, 2), 6);
}
