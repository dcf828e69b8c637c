#include "entity/CrowdGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<uint32_t> near(const CrowdGrid& grid, float x, float y) {
    std::vector<uint32_t> found;
    grid.forNear(x, y, [&](uint32_t who) {
        found.push_back(who);
        return false;
    });
    return found;
}

bool finds(const CrowdGrid& grid, float x, float y, uint32_t who) {
    const auto found = near(grid, x, y);
    return std::count(found.begin(), found.end(), who) == 1;
}

// Two positions one side apart or less are always met, wherever they are:
// across square lines, at the canvas edges, far beyond them.
TEST(CrowdGridTest, MeetsEveryFellowWithinOneSide) {
    struct Case {
        float x, y, dx, dy;
    };
    const Case cases[] = {
        {100, 600, 0, 41},      {100, 600, 41, 0},       {100, 600, -41, -41},   {-240, -440, 41, 41},
        {-241, -441, -41, -41}, {879, 1575, 41, 41},     {-5000, -9000, 30, 30}, {9000, 9000, -41, -41},
        {-260, 600, 41, 0},     {880.5f, 600, -41, 0.5f}, {204.9f, 297.9f, 7, 9},  {0, 0, 40.99f, 40.99f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " + " << c.dx << "," << c.dy);
        CrowdGrid grid(41);
        grid.put(0, c.x, c.y);
        grid.put(1, c.x + c.dx, c.y + c.dy);
        EXPECT_TRUE(finds(grid, c.x, c.y, 1));
        EXPECT_TRUE(finds(grid, c.x + c.dx, c.y + c.dy, 0));
    }
}

TEST(CrowdGridTest, MovingAPlaceRefilesItAndClearForgetsAll) {
    CrowdGrid grid(41);
    grid.put(0, 100, 100);
    grid.put(1, 110, 110);
    grid.put(2, 400, 900);
    EXPECT_EQ(near(grid, 100, 100), (std::vector<uint32_t>{0, 1}));
    // Far away: met there and no longer here, and filed once only.
    grid.put(1, 410, 905);
    grid.put(1, 411, 906);
    EXPECT_EQ(near(grid, 100, 100), (std::vector<uint32_t>{0}));
    EXPECT_EQ(near(grid, 400, 900).size(), 2u);
    // Stops at the first place the caller asks to stop at.
    int calls = 0;
    grid.forNear(400, 900, [&](uint32_t) { return ++calls == 1; });
    EXPECT_EQ(calls, 1);
    grid.clear();
    EXPECT_TRUE(near(grid, 100, 100).empty());
    EXPECT_TRUE(near(grid, 400, 900).empty());
    grid.put(1, 100, 100);
    EXPECT_EQ(near(grid, 100, 100), (std::vector<uint32_t>{1}));
}

TEST(CrowdGridTest, PositionsThatAreNotNumbersAreFiledSafely) {
    CrowdGrid grid(41);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    grid.put(0, nan, nan);
    grid.put(1, -inf, inf);
    grid.put(2, 100, 100);
    // Both in the first square, far from everything else.
    EXPECT_EQ(near(grid, nan, nan), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(near(grid, 100, 100), (std::vector<uint32_t>{2}));
}

}  // namespace
