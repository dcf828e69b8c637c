#pragma once
// A world drawn as a tile map, with a second "floor" map of the same world
// whose layer "floor" marks the tiles that block movement (tile property
// "Collidable" exactly "True"), turned into a grid of 0 and 1.
// - Canvas points have their origin at the bottom left, y up; tile
//   coordinates count columns from the left and rows from the top, from 0.
//   Tile size and map size are the floor map's.
// - m_blockmap[r][c] holds tile (c, r): row 0 is the map's top row.
// - Without a floor map every point is free, outside points too.
#include "core/TMXMap.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class MapManager {
public:
    using BlockMap = std::vector<std::vector<int>>;

    static MapManager& getInstance();

    // Loads "<name>.tmx" (drawn, added to parent), "<name>_floor.tmx" and an
    // undrawn copy of "<name>.tmx", then builds the grid. A missing or broken
    // file gives a console line; false when the world map could not be read.
    bool init(const eng::NodePtr& parent, const std::string& name);
    // A grid of the floor map's size, all 0; nothing without a floor map.
    void _initBlockMap();
    // Sets each cell from the layer "floor" of map; only cells inside the
    // grid are written.
    void SetBlockMap(const std::shared_ptr<TMXMap>& map);

    // The floor map's layer "Mata", or null.
    const TMXMap::Layer* get_map_barrier() const;
    const std::shared_ptr<TMXMap>& get_map_model() const { return map_model; }
    const std::shared_ptr<TMXMap>& get_map_floor() const { return map_barrier; }
    const eng::NodePtr& get_map_world() const { return map_worldMap; }
    eng::Vec2 getHomePoint() const { return homePoint; }
    const BlockMap& get_blockmap() const { return m_blockmap; }

    // The tile under a canvas point, as (column, row); (0, 0) without a floor map.
    std::pair<int, int> tileCoordForPosition(float x, float y) const;
    // The canvas point of a tile's top-left corner.
    eng::Vec2 PositionFortileCoord(int column, int row) const;
    // Outside the map (x < 0, y < 0, or past the far edges) is blocked. A
    // point on the right or bottom edge reads the last column or row.
    bool isInTheBarrier(float x, float y) const;

    // Takes the drawn map off parent and forgets the maps, grid and home point.
    void destroy_map(const eng::NodePtr& parent);

private:
    MapManager() = default;

    eng::NodePtr map_worldMap;
    std::shared_ptr<TMXMap> map_world;
    std::shared_ptr<TMXMap> map_barrier;
    std::shared_ptr<TMXMap> map_model;
    BlockMap m_blockmap;
    eng::Vec2 homePoint;
};
