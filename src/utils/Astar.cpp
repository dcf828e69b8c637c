#include "utils/Astar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Heap order: smallest f first, earliest entry first among equals.
template <class Open>
bool later(const Open& a, const Open& b) {
    return a.f != b.f ? a.f > b.f : a.order > b.order;
}

} // namespace

Astar& Astar::getInstance() {
    static Astar instance;
    return instance;
}

void Astar::init() {
    _mapArr.clear();
    _w = _h = 1;
    _startX = _startY = _endX = _endY = 0;
    _blockMark = 1;
    _wayMark = 0;
    _nodes.clear();
    _lookup.clear();
    _openList.clear();
    _order = 0;
}

void Astar::set_map(const Grid& grid) {
    if (grid.empty() || grid.front().empty()) return;
    _mapArr = grid;
    _w = int(grid.size());
    _h = int(grid.front().size());
}

bool Astar::blocked(int x, int y) const {
    // Only cells of the grid are ever looked at; outside counts as blocked.
    if (x < 0 || x >= _w || x >= int(_mapArr.size())) return true;
    const auto& column = _mapArr[size_t(x)];
    return size_t(y) < column.size() && column[size_t(y)] == _blockMark;
}

Mark* Astar::newMark(int x, int y, bool diagonal, Mark* parent) {
    if (!inside(x, y)) return nullptr;
    if (blocked(x, y)) return nullptr;
    if (diagonal && parent && (blocked(x, parent->get_posY()) || blocked(parent->get_posX(), y))) return nullptr;
    const int estimate = (std::abs(_endX - x) + std::abs(_endY - y)) * STRAIGHT;
    const int cost = diagonal ? SLANT : STRAIGHT;
    if (auto it = _lookup.find(key(x, y)); it != _lookup.end()) {
        const int before = it->second->get_f();
        it->second->takeBestPare(parent, cost, estimate);
        // A cheaper route re-enters the node at its new place in the order.
        if (it->second->get_f() != before) pushOpen(it->second);
        return nullptr;
    }
    Mark& node = _nodes.emplace_back();
    node.creat(x, y, parent, cost, estimate);
    return &node;
}

void Astar::addOpenList(Mark* node) {
    if (!node) return;
    pushOpen(node);
    _lookup[key(node->get_posX(), node->get_posY())] = node;
}

void Astar::pushOpen(Mark* node) {
    _openList.push_back({node->get_f(), _order++, node});
    std::push_heap(_openList.begin(), _openList.end(), later<Open>);
}

Mark* Astar::takeCheapest() {
    while (!_openList.empty()) {
        std::pop_heap(_openList.begin(), _openList.end(), later<Open>);
        const Open top = _openList.back();
        _openList.pop_back();
        // An entry made before the node found a cheaper route is stale.
        if (top.f == top.node->get_f()) return top.node;
    }
    return nullptr;
}

std::optional<std::vector<Mark::Point>> Astar::findWay(int startX, int startY, int goalX, int goalY) {
    if (_mapArr.empty()) return std::nullopt;
    _startX = startX;
    _startY = startY;
    _endX = goalX;
    _endY = goalY;
    _nodes.clear();
    _lookup.clear();
    _openList.clear();
    _order = 0;

    std::vector<Mark::Point> path;
    // No way leads from or to a cell outside the grid.
    if (!inside(startX, startY) || !inside(goalX, goalY)) return path;

    Mark* current = &_nodes.emplace_back();
    current->creat(startX, startY, nullptr, 0, 0);
    // The start counts as reached, so no neighbour leads back into it.
    _lookup[key(startX, startY)] = current;

    while (current) {
        if (current->get_posX() == goalX && current->get_posY() == goalY) {
            for (Mark* m = current; m; m = m->get_pMark()) path.push_back(m->get_point());
            return path;
        }
        const int x = current->get_posX(), y = current->get_posY();
        addOpenList(newMark(x + 1, y - 1, true, current));
        addOpenList(newMark(x + 1, y + 1, true, current));
        addOpenList(newMark(x - 1, y + 1, true, current));
        addOpenList(newMark(x - 1, y - 1, true, current));
        addOpenList(newMark(x, y - 1, false, current));
        addOpenList(newMark(x + 1, y, false, current));
        addOpenList(newMark(x, y + 1, false, current));
        addOpenList(newMark(x - 1, y, false, current));
        current = takeCheapest();
    }
    return path;
}
