#pragma once
// A node holding a drawn tile map as its only child. Nothing in the game
// makes one.
//
// - create(file) and createWithXML(xml, resourcePath) read a map and keep it
//   as the one map shared by all instances: the last one made (a map that
//   cannot be read leaves none kept). They return a new instance holding the
//   map's drawing, or null.
// - The queries and setters act on that kept map, not on the instance's own
//   child, and return none while no map is kept.
#include "core/TMXMap.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class tmxTiledMapEx : public eng::Node {
public:
    static std::shared_ptr<tmxTiledMapEx> create(const std::string& file);
    // resourcePath: the folder the files the map names are found in.
    static std::shared_ptr<tmxTiledMapEx> createWithXML(const std::string& xml, const std::string& resourcePath);

    // The kept map (tests), or null.
    static const std::shared_ptr<TMXMap>& keptMap();
    static void forgetKeptMap();

    const TMXMap::Layer* getLayer(const std::string& name) const;
    std::optional<std::string> getDescription() const;
    const TMXMap::Properties* getPropertiesForGID(uint32_t gid) const;
    std::optional<std::string> getProperty(const std::string& name) const;
    std::optional<eng::Size> getMapSize() const;
    void setMapSize(eng::Size s);
    std::optional<eng::Size> getTileSize() const;
    void setTileSize(eng::Size s);
    std::optional<std::string> getMapOrientation() const;
    void setMapOrientation(const std::string& orientation);
    std::optional<std::vector<TMXMap::ObjectGroup>> getObjectGroups() const;
    void setObjectGroups(std::vector<TMXMap::ObjectGroup> groups);
    std::optional<TMXMap::Properties> getProperties() const;
    void setProperties(TMXMap::Properties properties);

private:
    static std::shared_ptr<tmxTiledMapEx> holding(const std::shared_ptr<TMXMap>& map);
};
