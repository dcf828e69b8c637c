#pragma once
// A tile map read from a TMX file (orthogonal maps, layer data in CSV or as
// <tile> elements), and the node that draws it.
// - Tile coordinates count columns from the left and rows from the top, both
//   from 0. Tile ids (gids) have their flip bits taken off.
// - Files the map names (external tilesets, tileset images) are found beside
//   the map and must stay inside the asset root; a name that leaves it is
//   refused with a console line.
// - A file that cannot be read as a map gives one console line and no map.
#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

class TMXMap {
public:
    using Properties = std::map<std::string, std::string>;

    struct Tileset {
        uint32_t firstgid = 1;
        int tilewidth = 0, tileheight = 0;
        int spacing = 0, margin = 0;
        int columns = 0, tilecount = 0;
        // Asset name of the tileset image; empty when it has none.
        std::string image;
        // Local tile id -> its properties.
        std::map<int, Properties> tileProperties;
    };

    struct Layer {
        std::string name;
        int width = 0, height = 0;
        bool visible = true;
        // Row by row from the top, width * height gids.
        std::vector<uint32_t> gids;
    };

    struct Object {
        std::string name, type;
        float x = 0, y = 0, width = 0, height = 0;
        Properties properties;
    };
    struct ObjectGroup {
        std::string name;
        std::vector<Object> objects;
        Properties properties;
    };

    // The largest side, in tiles, a map or layer may have.
    static constexpr int kMaxTiles = 4096;

    // Reads the asset of that name; null (with a console line) when it is
    // missing or broken.
    static std::shared_ptr<TMXMap> load(const std::string& assetName);
    // Reads a map from text; `assetName` names it in console lines and is the
    // place the files it names are looked up beside.
    static std::shared_ptr<TMXMap> parse(const std::string& text, const std::string& assetName);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getTileWidth() const { return tilewidth_; }
    int getTileHeight() const { return tileheight_; }
    const std::string& getName() const { return name_; }
    const std::vector<Tileset>& getTilesets() const { return tilesets_; }
    const std::vector<Layer>& getLayers() const { return layers_; }
    // "orthogonal", the one orientation that is read.
    const std::string& getOrientation() const { return orientation_; }
    // The map's own properties and object groups, in file order.
    const Properties& getProperties() const { return properties_; }
    const std::vector<ObjectGroup>& getObjectGroups() const { return objectGroups_; }

    // Changes of the read values; layers keep their own size.
    void setMapSize(int width, int height);
    void setTileSize(int width, int height);
    void setOrientation(const std::string& orientation) { orientation_ = orientation; }
    void setProperties(Properties p) { properties_ = std::move(p); }
    void setObjectGroups(std::vector<ObjectGroup> groups) { objectGroups_ = std::move(groups); }

    // Null when the map has no layer of that name.
    const Layer* getLayer(const std::string& name) const;
    // 0 for a tile outside the layer.
    static uint32_t getTileGIDAt(const Layer& layer, int column, int row);
    // The properties of a tile, or null when it has none.
    const Properties* getPropertiesForGID(uint32_t gid) const;
    // The tileset a gid belongs to, or null.
    const Tileset* tilesetForGID(uint32_t gid) const;

    // A new node drawing every visible layer, bottom to top in file order,
    // each tile a sprite with its bottom left at the tile's bottom left.
    // Content size is the map's size in points.
    eng::NodePtr createNode() const;

    // The asset name of `ref` as named from a file beside `from`; empty when
    // it would leave the asset root.
    static std::string resolveBeside(const std::string& from, const std::string& ref);

private:
    bool readTileset(const tinyxml2::XMLElement& e, Tileset& out, const std::string& besideName);
    bool readLayer(const tinyxml2::XMLElement& e, Layer& out);
    void fail(const std::string& why) const;

    std::string name_;
    int width_ = 0, height_ = 0, tilewidth_ = 0, tileheight_ = 0;
    std::vector<Tileset> tilesets_;
    std::vector<Layer> layers_;
    std::string orientation_ = "orthogonal";
    Properties properties_;
    std::vector<ObjectGroup> objectGroups_;
};
