#pragma once
// The battle tick's crowd check asks, for every zombie, which fellows stand
// within a short radius of it. CrowdGrid files small numbers (a zombie's
// place in the tick's snapshot) by the square of side `side` their position
// falls in, so that only the fellows of nine squares are looked at.
// - Two positions at most `side` apart are always in the same or in
//   touching squares; positions beyond the grid's edges (it spans the canvas
//   and a wide margin) are filed in its edge squares, which keeps that true.
// - forNear may give more than the fellows within `side`, never fewer; the
//   caller measures each one itself.
// - A place is moved when its position changes; positions that are not
//   finite are filed in the first square.
#include <cstddef>
#include <cstdint>
#include <vector>

class CrowdGrid {
public:
    explicit CrowdGrid(float side);

    // Forgets every place.
    void clear();
    // Files place `who` at (x, y), or moves it there.
    void put(uint32_t who, float x, float y);
    // Calls fn(who) for each place filed in the square of (x, y) or one of
    // the eight around it, until fn returns true.
    template <class Fn>
    void forNear(float x, float y, Fn&& fn) const {
        const int column = columnOf(x), row = rowOf(y);
        for (int r = row - 1; r <= row + 1; ++r) {
            if (r < 0 || r >= rows_) continue;
            for (int c = column - 1; c <= column + 1; ++c) {
                if (c < 0 || c >= columns_) continue;
                for (uint32_t who : squares_[static_cast<size_t>(r * columns_ + c)])
                    if (fn(who)) return;
            }
        }
    }

private:
    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    int columnOf(float x) const;
    int rowOf(float y) const;

    float side_;
    int columns_, rows_;
    std::vector<std::vector<uint32_t>> squares_;
    // The square of each place, or kNowhere.
    std::vector<size_t> squareOf_;
    // Squares holding a place, so clear() leaves the others alone.
    std::vector<size_t> used_;
};
