/*
 * Loads a world's tile maps, turns the floor map into a grid of free and blocked cells and answers
 * whether a canvas point is blocked. init() has to load the floor map before it builds the grid,
 * because the grid takes its size from that map. A query in isInTheBarrier() goes from canvas
 * point to tile through tileCoordForPosition() and then reads the grid. destroy_map() drops maps
 * and grid together, after which points count as free.
 */
#include "core/MapManager.h"

#include "engine/Console.h"

#include <algorithm>
#include <cmath>

namespace {
// A tile index of any float, NaN and far-off points included, without
// leaving the int range.
int tileIndex(float v) {
    // NaN would pass through both floor and clamp, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // Floor rather than truncation keeps points just outside apart from the first tile: -0.5 gives
    // -1, not 0.
    return int(std::clamp(std::floor(v), -1e9f, 1e9f));
}
} // namespace

MapManager& MapManager::getInstance() {
    static MapManager m;
    return m;
}

bool MapManager::init(const eng::NodePtr& parent, const std::string& name) {
    map_world = TMXMap::load(name + ".tmx");
    map_barrier = TMXMap::load(name + "_floor.tmx");
    map_model = TMXMap::load(name + ".tmx");
    // _initBlockMap() returns without touching the grid when there is no floor map, so the cells
    // of an earlier map would survive without this.
    m_blockmap.clear();
    _initBlockMap();
    SetBlockMap(map_barrier);
    map_worldMap = map_world ? map_world->createNode() : nullptr;
    if (map_worldMap && parent) parent->addChild(map_worldMap, 0);
    return map_world != nullptr;
}

void MapManager::_initBlockMap() {
    if (!map_barrier) return;
    m_blockmap.assign(size_t(map_barrier->getHeight()), std::vector<int>(size_t(map_barrier->getWidth()), 0));
}

void MapManager::SetBlockMap(const std::shared_ptr<TMXMap>& map) {
    if (!map) return;
    if (m_blockmap.empty()) _initBlockMap();
    const TMXMap::Layer* floor = map->getLayer("floor");
    if (!floor) cclog("tile map %s: no layer floor; nothing blocks", map->getName().c_str());
    // Rows and columns stop at the smaller of map and grid, so a map of another size can be
    // passed; cells beyond it keep their value.
    const int rows = std::min<int>(map->getHeight(), int(m_blockmap.size()));
    for (int r = 0; r < rows; ++r) {
        auto& line = m_blockmap[size_t(r)];
        const int cols = std::min<int>(map->getWidth(), int(line.size()));
        for (int c = 0; c < cols; ++c) {
            // A gid of 0 is an empty tile. Without the layer each visited cell reads as empty and
            // is set to free.
            const uint32_t gid = floor ? TMXMap::getTileGIDAt(*floor, c, r) : 0;
            int cell = 0;
            if (gid != 0) {
                const auto* props = map->getPropertiesForGID(gid);
                if (props) {
                    auto it = props->find("Collidable");
                    cell = it != props->end() && it->second == "True" ? 1 : 0;
                }
            }
            // Written for free tiles as well, so a second map replaces the marks of the first
            // instead of adding to them.
            line[size_t(c)] = cell;
        }
    }
}

const TMXMap::Layer* MapManager::get_map_barrier() const { return map_barrier ? map_barrier->getLayer("Mata") : nullptr; }

std::pair<int, int> MapManager::tileCoordForPosition(float x, float y) const {
    if (!map_barrier) return {0, 0};
    const float tw = float(map_barrier->getTileWidth()), th = float(map_barrier->getTileHeight());
    const int column = tileIndex(x / tw);
    // Turns y-up into rows from the top. With 10 rows of height 32, y = 300 gives (320 - 300) / 32
    // = 0.625, row 0, while y = 0 gives row 10, one past the last. The result isn't limited to the
    // map; isInTheBarrier() does that itself.
    const int row = tileIndex((th * float(map_barrier->getHeight()) - y) / th);
    return {column, row};
}

eng::Vec2 MapManager::PositionFortileCoord(int column, int row) const {
    if (!map_barrier) return {0, 0};
    const float tw = float(map_barrier->getTileWidth()), th = float(map_barrier->getTileHeight());
    // The reverse of the row formula above: with 10 rows of height 32, row 0 gives y = 320 and row
    // 9 gives y = 32.
    return {std::floor(float(column) * tw), std::floor(th * float(map_barrier->getHeight()) - float(row) * th)};
}

bool MapManager::isInTheBarrier(float x, float y) const {
    if (!map_barrier || m_blockmap.empty()) return false;
    const float w = float(map_barrier->getWidth() * map_barrier->getTileWidth());
    const float h = float(map_barrier->getHeight() * map_barrier->getTileHeight());
    // Written as a negated "inside" test so that a NaN coordinate, for which each comparison is
    // false, counts as blocked.
    if (!(x >= 0 && y >= 0 && x <= w && y <= h)) return true;
    auto [column, row] = tileCoordForPosition(x, y);
    row = std::clamp(row, 0, int(m_blockmap.size()) - 1);
    const auto& line = m_blockmap[size_t(row)];
    if (line.empty()) return false;
    column = std::clamp(column, 0, int(line.size()) - 1);
    return line[size_t(column)] == 1;
}

void MapManager::destroy_map(const eng::NodePtr& parent) {
    // A node that hangs from another parent is left there; just this manager's reference to it
    // goes.
    if (map_worldMap && parent && map_worldMap->getParent() == parent.get()) map_worldMap->removeFromParent();
    map_worldMap.reset();
    map_world.reset();
    map_barrier.reset();
    map_model.reset();
    m_blockmap.clear();
    homePoint = {0, 0};
}
