#pragma once
// A large background picture cut into square image chunks, of which only
// those around the current follow camera are on screen. Each update drops
// every chunk that left the window and makes at most one missing chunk, so
// image loading is spread over frames.
// - Chunk (c, r) counts columns from the space's left edge and rows from its
//   top edge, from 0; its number is c * 1000 + r. Its image is
//   "spaces/<resname>/<resname>_<c>_<r>.<filetype>", centred at
//   ((c + 0.5) * chunkw, (spacech - r - 0.5) * chunkh) on the space's layer.
// - The window reaches one column further right and one row further up
//   than the view; chunks outside the space are never asked for.
// - Without a current camera the window stays at the last centre used (the
//   canvas centre at first).
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct SpaceSetting {
    int chunkw = 256, chunkh = 256;
    int spacecw = 0, spacech = 0;
    int width = 0, height = 0;
    std::string resname;
    std::string filetype;
    std::vector<int> entities;
};

class Space {
public:
    // Adds the space's empty layer to parent.
    Space(const eng::NodePtr& parent, SpaceSetting setting);
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    // One streaming step; nothing after destroy().
    void update();
    // Takes the layer off the parent and forgets it.
    void destroy();

    // The chunk numbers the current window needs.
    std::set<int> needed_chunks() const;
    static int chunk_number(int column, int row) { return column * 1000 + row; }
    std::string chunk_file(int column, int row) const;

    const SpaceSetting& get_setting() const { return m_setting; }
    const std::map<int, eng::SpritePtr>& get_chunks() const { return m_chunks; }
    const eng::LayerPtr& get_layer() const { return m_space_sprite; }
    eng::Vec2 get_cur_cam_center() const { return m_cur_cam_center; }

private:
    std::weak_ptr<eng::Node> m_parent;
    SpaceSetting m_setting;
    std::map<int, eng::SpritePtr> m_chunks;
    eng::Vec2 m_cur_cam_center;
    eng::LayerPtr m_space_sprite;
};
