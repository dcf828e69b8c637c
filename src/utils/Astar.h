#pragma once
// Path finding on a grid of free and blocked cells, in eight directions,
// never cutting the corner of a blocked cell.
//
// - The grid is a list of columns: grid[x][y] is cell (x, y), counting from 0.
//   The width is the number of columns, the height the length of the first
//   column; a cell holding the block mark (1 unless changed) is blocked,
//   anything else (a cell missing from a short column too) is free.
// - Steps cost 10 along an axis and 14 on a diagonal. Nodes leave the open
//   list cheapest cost-from-start first, so the path found is a cheapest one.
// - findWay gives the whole path, goal first and start last, the order in
//   which it is walked back through the parents. No grid: nullopt; no way to
//   the goal, or a start or goal outside the grid: an empty path; start on the
//   goal: the start alone.
#include "utils/Mark.h"

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

class Astar {
public:
    using Grid = std::vector<std::vector<int>>;

    static constexpr int STRAIGHT = 10;
    static constexpr int SLANT = 14;

    static Astar& getInstance();
    Astar() { init(); }

    void init();
    // An empty grid (or one with an empty first column) is ignored.
    void set_map(const Grid& grid);
    void setBlockMar(int value) { _blockMark = value; }
    void setWayMark(int value) { _wayMark = value; }

    std::optional<std::vector<Mark::Point>> findWay(int startX, int startY, int goalX, int goalY);

    // The node for cell (x, y) reached from parent, or null: outside the grid,
    // blocked, a diagonal past a blocked cell, or a cell already reached (which
    // then takes the new route if it is cheaper).
    Mark* newMark(int x, int y, bool diagonal, Mark* parent);
    void addOpenList(Mark* node);

    int width() const { return _w; }
    int height() const { return _h; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }
    bool blocked(int x, int y) const;
    int key(int x, int y) const { return y * _w + x; }
    void pushOpen(Mark* node);
    Mark* takeCheapest();

    Grid _mapArr;
    int _w = 1, _h = 1;
    int _startX = 0, _startY = 0, _endX = 0, _endY = 0;
    int _blockMark = 1;
    int _wayMark = 0;  // kept for callers; free is anything but the block mark

    // Every node of the current search (stable addresses for the parents).
    std::deque<Mark> _nodes;
    // Cells reached so far, open or taken out, by cell.
    std::unordered_map<int, Mark*> _lookup;
    struct Open {
        int f;
        unsigned long order;
        Mark* node;
    };
    std::vector<Open> _openList;  // a heap, refreshed entries stale ones skipped
    unsigned long _order = 0;
};
