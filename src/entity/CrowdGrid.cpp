#include "entity/CrowdGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// The canvas (640 x 1136) and the margins zombies walk in from and are
// knocked into: x from -240 to 880, y from -440 to 1576.
constexpr float kLeft = -240, kRight = 880;
constexpr float kBottom = -440, kTop = 1576;

int clampedIndex(float v, float low, float side, int count) {
    if (!std::isfinite(v)) return 0;
    const float i = std::floor((v - low) / side);
    if (i < 0) return 0;
    if (i >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(i);
}
} // namespace

CrowdGrid::CrowdGrid(float side)
    : side_(side > 0 ? side : 1),
      columns_(static_cast<int>(std::ceil((kRight - kLeft) / side_))),
      rows_(static_cast<int>(std::ceil((kTop - kBottom) / side_))),
      squares_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

int CrowdGrid::columnOf(float x) const { return clampedIndex(x, kLeft, side_, columns_); }

int CrowdGrid::rowOf(float y) const { return clampedIndex(y, kBottom, side_, rows_); }

void CrowdGrid::clear() {
    for (size_t square : used_) squares_[square].clear();
    used_.clear();
    squareOf_.clear();
}

void CrowdGrid::put(uint32_t who, float x, float y) {
    const size_t square = static_cast<size_t>(rowOf(y) * columns_ + columnOf(x));
    if (who >= squareOf_.size()) squareOf_.resize(size_t(who) + 1, kNowhere);
    const size_t was = squareOf_[who];
    if (was == square) return;
    if (was != kNowhere) std::erase(squares_[was], who);
    auto& list = squares_[square];
    if (list.empty()) used_.push_back(square);
    list.push_back(who);
    squareOf_[who] = square;
}
