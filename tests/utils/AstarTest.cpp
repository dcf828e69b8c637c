/*
 * Checks a path search on a grid of columns, where straight and diagonal steps cost differently
 * and corners of blocked cells may not be cut. Grids are mostly drawn as text and turned into
 * columns. Where one route is the answer, the cells are compared; in the maze the route is checked
 * for legal steps and its cost is held against a slow independent search. Two kinds of failure are
 * kept apart: no value at all without a usable grid, and an empty path when the goal cannot be
 * reached. Paths run from the goal back to the start.
 */
#include "utils/Astar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Path = std::vector<Mark::Point>;

// Rows drawn top (highest y) to bottom, '#' blocked; turned into columns.
Astar::Grid gridOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    const int h = int(rows.size()), w = int(rows.front().size());
    Astar::Grid g(size_t(w), std::vector<int>(size_t(h), 0));
    // Rows are flipped while they are copied. With three rows, a '#' at the left of the middle row
    // lands on (0,1), and one in the middle of the last row on (1,0).
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) g[size_t(x)][size_t(h - 1 - r)] = rows[size_t(r)][size_t(x)] == '#' ? 1 : 0;
    return g;
}

int cost(const Path& p) {
    // A step that changes both coordinates counts as a diagonal, any other as straight, so the
    // path must already consist of single steps. A path of one cell costs 0.
    int c = 0;
    for (size_t i = 1; i < p.size(); ++i)
        c += (p[i].x != p[i - 1].x && p[i].y != p[i - 1].y) ? Astar::SLANT : Astar::STRAIGHT;
    return c;
}

// Every step moves to a free neighbour and no diagonal passes a blocked cell.
void expectWalkable(const Astar::Grid& g, const Path& p) {
    // No bounds are checked, so this suits paths that stay on the grid, and grids that use 1 as
    // the block mark.
    auto free = [&](int x, int y) { return g[size_t(x)][size_t(y)] != 1; };
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_TRUE(free(p[i].x, p[i].y)) << i;
        if (i == 0) continue;
        const int dx = p[i].x - p[i - 1].x, dy = p[i].y - p[i - 1].y;
        EXPECT_LE(std::abs(dx), 1);
        EXPECT_LE(std::abs(dy), 1);
        // A step from (0,0) to (1,1) needs both (0,1) and (1,0) free; one blocked cell of the two
        // forbids it.
        if (dx && dy) {
            EXPECT_TRUE(free(p[i - 1].x, p[i].y) && free(p[i].x, p[i - 1].y)) << "corner cut at " << i;
        }
    }
}

// The cheapest cost by plain relaxation until nothing changes: slow, but it
// shares nothing with the search under test.
int cheapest(const Astar::Grid& g, Mark::Point from, Mark::Point to) {
    const int w = int(g.size()), h = int(g.front().size());
    auto free = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && g[size_t(x)][size_t(y)] != 1; };
    // Stands for "not reached". It is far above a real cost, yet adding 14 still fits an int, and
    // since such a sum is not lower than the start value, unreached cells do not spread.
    std::vector<int> best(size_t(w * h), 1 << 30);
    best[size_t(from.y * w + from.x)] = 0;
    // Sweeps the whole grid until a pass lowers nothing. Costs can only fall and have a floor, so
    // the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int nx = x + dx, ny = y + dy;
                        if ((!dx && !dy) || !free(x, y) || !free(nx, ny)) continue;
                        if (dx && dy && (!free(nx, y) || !free(x, ny))) continue;
                        // Written as plain numbers to stay independent of the class. They must
                        // match SLANT and STRAIGHT, or the comparison in the maze test fails.
                        const int c = best[size_t(y * w + x)] + ((dx && dy) ? 14 : 10);
                        if (c < best[size_t(ny * w + nx)]) {
                            best[size_t(ny * w + nx)] = c;
                            changed = true;
                        }
                    }
    }
    return best[size_t(to.y * w + to.x)];
}

} // namespace

TEST(AstarTest, WithoutAGridThereIsNoAnswer) {
    Astar a;
    EXPECT_FALSE(a.findWay(0, 0, 1, 1));
    a.set_map({});
    // One column without cells: the width is 1, but there is still nowhere to search.
    a.set_map({{}});
    EXPECT_FALSE(a.findWay(0, 0, 1, 1));
    EXPECT_EQ(a.width(), 1);
}

TEST(AstarTest, OpenGridTakesTheDiagonals) {
    Astar a;
    a.set_map(gridOf({"...", "...", "..."}));
    EXPECT_EQ(a.width(), 3);
    EXPECT_EQ(a.height(), 3);
    auto p = a.findWay(0, 0, 2, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Path{{2, 2}, {1, 1}, {0, 0}}));
    // A later search starts afresh.
    p = a.findWay(2, 0, 0, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Path{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(AstarTest, CornersOfBlockedCellsAreNotCut) {
    Astar a;
    // (1,0) and (0,1) touch at a corner; (1,1) is free but cannot be reached
    // diagonally from (0,0), and nothing else is open.
    a.set_map(gridOf({"...", "#..", ".#."}));
    auto p = a.findWay(0, 0, 1, 1);
    ASSERT_TRUE(p);
    // The answer is there but empty: the search ran and found no way, unlike the case without a
    // grid.
    EXPECT_TRUE(p->empty());

    // Around a wall: the path hugs it without slipping past its ends diagonally.
    const auto g = gridOf({
        ".....",
        ".###.",
        ".....",
    });
    a.set_map(g);
    p = a.findWay(0, 1, 4, 1);
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->empty());
    EXPECT_EQ(p->front(), (Mark::Point{4, 1}));
    EXPECT_EQ(p->back(), (Mark::Point{0, 1}));
    expectWalkable(g, *p);
    // One step up, four across and one down. The diagonal from (0,1) to (1,2) would pass the
    // blocked (1,1), so both ends of the wall have to be taken at right angles.
    EXPECT_EQ(cost(*p), 4 * Astar::STRAIGHT + 2 * Astar::STRAIGHT);
}

TEST(AstarTest, FindsACheapestWayThroughAMaze) {
    const auto g = gridOf({
        "..........",
        ".########.",
        ".#......#.",
        ".#.####.#.",
        ".#.#..#.#.",
        ".#.#.##.#.",
        "...#......",
    });
    Astar a;
    a.set_map(g);
    const Mark::Point pairs[][2] = {{{4, 2}, {0, 0}}, {{5, 2}, {9, 6}}, {{0, 6}, {7, 1}}, {{9, 0}, {2, 4}}};
    for (const auto& [from, to] : pairs) {
        auto p = a.findWay(from.x, from.y, to.x, to.y);
        ASSERT_TRUE(p);
        ASSERT_FALSE(p->empty());
        EXPECT_EQ(p->front(), to);
        EXPECT_EQ(p->back(), from);
        expectWalkable(g, *p);
        // Costs are compared instead of cells, because several routes may share the lowest cost.
        EXPECT_EQ(cost(*p), cheapest(g, from, to)) << from.x << "," << from.y;
    }
}

TEST(AstarTest, UnreachableGoalsEndWithNoPath) {
    Astar a;
    a.set_map(gridOf({".....", ".###.", ".#.#.", ".###.", "....."}));
    struct Case {
        int gx, gy;
        const char* what;
    };
    // A free cell ringed by blocked ones, a blocked cell itself, and a column beyond the width of
    // 5 must all end alike.
    const Case cases[] = {{2, 2, "walled in"}, {1, 1, "blocked"}, {7, 0, "outside"}};
    for (const auto& c : cases) {
        auto p = a.findWay(0, 0, c.gx, c.gy);
        ASSERT_TRUE(p) << c.what;
        EXPECT_TRUE(p->empty()) << c.what;
    }
}

// Starts and goals off the grid on every side get no path, and the search
// never looks at a cell outside it (the corner check beside an outside start
// used to read past the columns).
TEST(AstarTest, StartsAndGoalsOutsideTheGridHaveNoPath) {
    Astar a;
    a.set_map(gridOf({"...", "...", "..."}));
    const Mark::Point inside{1, 1};
    const Mark::Point outside[] = {{-1, 1}, {3, 1}, {1, -1}, {1, 3}, {-1, -1}, {3, 3}, {-5, 0}, {100, 2}};
    for (const auto& o : outside) {
        auto from = a.findWay(o.x, o.y, inside.x, inside.y);
        ASSERT_TRUE(from) << o.x << "," << o.y;
        EXPECT_TRUE(from->empty()) << "start " << o.x << "," << o.y;
        auto to = a.findWay(inside.x, inside.y, o.x, o.y);
        ASSERT_TRUE(to);
        EXPECT_TRUE(to->empty()) << "goal " << o.x << "," << o.y;
    }
}

TEST(AstarTest, StartOnTheGoalIsAPathOfOne) {
    Astar a;
    a.set_map(gridOf({"...", "..."}));
    auto p = a.findWay(1, 1, 1, 1);
    ASSERT_TRUE(p);
    // The start counts as part of its path, so this is one cell and not the empty answer of a
    // failure.
    EXPECT_EQ(*p, (Path{{1, 1}}));
}

TEST(AstarTest, BlockMarkCanBeChangedAndShortColumnsReadFree) {
    Astar a;
    // Column 1 holds 7s, which block once 7 is the mark.
    a.set_map({{0, 0, 0}, {7, 7, 7}, {0, 0, 0}});
    auto p = a.findWay(0, 0, 2, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Path{{2, 0}, {1, 0}, {0, 0}}));
    // Under the default mark the 7s were free and the way led through (1,0). Now column 1 is a
    // wall over the full height and parts the two sides.
    a.setBlockMar(7);
    p = a.findWay(0, 0, 2, 0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->empty());

    Astar b;
    // Column 1 holds just y = 0. The path crosses it at y = 2, where no value is stored, so the
    // missing cell has to read as free.
    b.set_map({{0, 0, 0}, {0}, {0, 0, 0}});
    p = b.findWay(0, 2, 2, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Path{{2, 2}, {1, 2}, {0, 2}}));
}

TEST(AstarTest, MarkKeepsTheCheaperParent) {
    Mark start, near, far, m;
    start.creat(0, 0, nullptr, 0, 0);
    near.creat(1, 0, &start, 10, 0);
    far.creat(5, 5, &start, 14 * 5, 0);
    m.creat(2, 0, &far, 10, 30);
    // 70 of the parent far plus the step of 10.
    EXPECT_EQ(m.get_g(), 80);
    // The total is the way walked so far and leaves the estimate out: 80, not 80 + 30.
    EXPECT_EQ(m.get_f(), m.get_g());
    EXPECT_EQ(m.get_h(), 30);
    // Through near the way costs 10 + 10 = 20, less than 80, so parent, cost and estimate are all
    // replaced together.
    m.takeBestPare(&near, 10, 20);
    EXPECT_EQ(m.get_pMark(), &near);
    EXPECT_EQ(m.get_g(), 20);
    EXPECT_EQ(m.get_h(), 20);
    m.takeBestPare(&far, 10, 99);  // dearer: ignored
    // No parent means no offer, even though a cost of 0 would beat 20.
    m.takeBestPare(nullptr, 0, 99);
    EXPECT_EQ(m.get_pMark(), &near);
    EXPECT_EQ(m.get_h(), 20);
    EXPECT_EQ(m.get_point(), (Mark::Point{2, 0}));
    m.init();
    EXPECT_EQ(m.get_pMark(), nullptr);
    EXPECT_EQ(m.get_g(), 0);
}
