/*
 * Loads tile maps and wraps their drawing in a node, while the map data itself sits in one static
 * slot shared by all instances. Both factories go through holding, which replaces that slot.
 * Queries and setters on any node therefore act on the map loaded last, not on the one the node
 * was made from. With the slot empty, queries return none and setters do nothing.
 */
#include "core/base_layer/tmxTiledMapEx.h"

namespace {
// A function-local static is constructed on first use, so the slot is ready even for calls made
// during static initialisation.
std::shared_ptr<TMXMap>& kept() {
    static std::shared_ptr<TMXMap> map;
    return map;
}
} // namespace

const std::shared_ptr<TMXMap>& tmxTiledMapEx::keptMap() { return kept(); }
// Affects every instance: their queries return none from here on, while nodes already built keep
// their drawing child.
void tmxTiledMapEx::forgetKeptMap() { kept().reset(); }

// The slot is assigned before the null check, so a failed load also drops the previous map. The
// outer node copies the drawing's content size, because adding a child is not what sets it here.
std::shared_ptr<tmxTiledMapEx> tmxTiledMapEx::holding(const std::shared_ptr<TMXMap>& map) {
    kept() = map;
    if (!map) return nullptr;
    auto node = std::make_shared<tmxTiledMapEx>();
    auto drawing = map->createNode();
    node->setContentSize(drawing->getContentSize());
    node->addChild(drawing);
    return node;
}

std::shared_ptr<tmxTiledMapEx> tmxTiledMapEx::create(const std::string& file) { return holding(TMXMap::load(file)); }

std::shared_ptr<tmxTiledMapEx> tmxTiledMapEx::createWithXML(const std::string& xml, const std::string& resourcePath) {
    // The files the map names are looked up beside its own name.
    std::string name = resourcePath;
    // Adds the separator just when it is missing: "maps" and "maps/" both give "maps/(xml)", and
    // an empty path gives "(xml)".
    if (!name.empty() && name.back() != '/') name += '/';
    return holding(TMXMap::parse(xml, name + "(xml)"));
}

// The pointer is borrowed from the kept map. Fetch it again after another create or forgetKeptMap,
// which let go of that map.
const TMXMap::Layer* tmxTiledMapEx::getLayer(const std::string& name) const {
    return kept() ? kept()->getLayer(name) : nullptr;
}
std::optional<std::string> tmxTiledMapEx::getDescription() const {
    if (!kept()) return std::nullopt;
    return "<TMXTiledMap | Tag = " + std::to_string(getTag()) + ", Layers = " +
           std::to_string(kept()->getLayers().size()) + ">";
}
const TMXMap::Properties* tmxTiledMapEx::getPropertiesForGID(uint32_t gid) const {
    return kept() ? kept()->getPropertiesForGID(gid) : nullptr;
}
// std::nullopt covers both no map and an unknown name; a property with an empty value still
// returns a present, empty string.
std::optional<std::string> tmxTiledMapEx::getProperty(const std::string& name) const {
    if (!kept()) return std::nullopt;
    auto it = kept()->getProperties().find(name);
    if (it == kept()->getProperties().end()) return std::nullopt;
    return it->second;
}
std::optional<eng::Size> tmxTiledMapEx::getMapSize() const {
    if (!kept()) return std::nullopt;
    return eng::Size(float(kept()->getWidth()), float(kept()->getHeight()));
}
// The casts drop the fraction: 10.9 becomes 10.
void tmxTiledMapEx::setMapSize(eng::Size s) {
    if (kept()) kept()->setMapSize(int(s.width), int(s.height));
}
std::optional<eng::Size> tmxTiledMapEx::getTileSize() const {
    if (!kept()) return std::nullopt;
    return eng::Size(float(kept()->getTileWidth()), float(kept()->getTileHeight()));
}
void tmxTiledMapEx::setTileSize(eng::Size s) {
    if (kept()) kept()->setTileSize(int(s.width), int(s.height));
}
std::optional<std::string> tmxTiledMapEx::getMapOrientation() const {
    if (!kept()) return std::nullopt;
    return kept()->getOrientation();
}
void tmxTiledMapEx::setMapOrientation(const std::string& orientation) {
    if (kept()) kept()->setOrientation(orientation);
}
// Returns a copy, so edits take effect only when passed back through setObjectGroups.
std::optional<std::vector<TMXMap::ObjectGroup>> tmxTiledMapEx::getObjectGroups() const {
    if (!kept()) return std::nullopt;
    return kept()->getObjectGroups();
}
void tmxTiledMapEx::setObjectGroups(std::vector<TMXMap::ObjectGroup> groups) {
    if (kept()) kept()->setObjectGroups(std::move(groups));
}
std::optional<TMXMap::Properties> tmxTiledMapEx::getProperties() const {
    if (!kept()) return std::nullopt;
    return kept()->getProperties();
}
// Replaces the whole set. To change one entry, copy it with getProperties, edit the copy and pass
// it here.
void tmxTiledMapEx::setProperties(TMXMap::Properties properties) {
    if (kept()) kept()->setProperties(std::move(properties));
}
