/*
 * Turns TMX text into a checked in-memory map and builds a node tree from it. parse() reads the
 * map's sizes first, then its child elements in file order, with readTileset() and readLayer()
 * filling one entry each and stopping the whole load when they return false. The tilesets are
 * sorted at the end, and the gid lookups depend on that order. createNode() uses those lookups to
 * cut one sprite per drawn tile out of the tileset images.
 */
#include "core/TMXMap.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

// Flip and rotation bits of a gid.
constexpr uint32_t kGidFlags = 0xF0000000u;

bool sideOk(int v) { return v > 0 && v <= TMXMap::kMaxTiles; }

// Accepts one decimal number with white space around it. The whole piece must be used up, so
// "12a", "1 2" and "-1" fail, and so does a value too large for 32 bits. The casts are needed
// because std::isspace is undefined for negative char values.
bool readGid(std::string_view text, uint32_t& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A property without a name is skipped, one with neither value nor text becomes "", and of two
// with the same name the later wins.
TMXMap::Properties readProperties(const tinyxml2::XMLElement& e) {
    TMXMap::Properties props;
    const auto* list = e.FirstChildElement("properties");
    if (!list) return props;
    for (const auto* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (!name) continue;
        const char* value = p->Attribute("value");
        // A multi-line text property keeps its value as the element's text.
        if (!value) value = p->GetText();
        props[name] = value ? value : "";
    }
    return props;
}

} // namespace

// Unlike parse(), this lets a side be 0. Only the map's own size changes, which moves the tiles
// createNode() places, since it counts rows up from height_.
void TMXMap::setMapSize(int width, int height) {
    width_ = std::clamp(width, 0, kMaxTiles);
    height_ = std::clamp(height, 0, kMaxTiles);
}

void TMXMap::setTileSize(int width, int height) {
    tilewidth_ = std::max(1, width);
    tileheight_ = std::max(1, height);
}

void TMXMap::fail(const std::string& why) const { cclog("tile map %s: %s", name_.c_str(), why.c_str()); }

// Works on the path text alone, without touching the disk. From "maps/town.tmx", "../img/a.png"
// becomes "img/a.png". Normalising comes before the name check, so that the check sees the ".."
// parts that are left and not those that cancel out.
std::string TMXMap::resolveBeside(const std::string& from, const std::string& ref) {
    if (ref.empty()) return "";
    const std::filesystem::path r(ref);
    if (r.is_absolute() || r.has_root_name()) return "";
    const auto joined = (std::filesystem::path(from).parent_path() / r).lexically_normal();
    const std::string name = joined.generic_string();
    if (name.empty() || name == "." || !eng::FileUtils::isSafeName(name)) return "";
    return name;
}

std::shared_ptr<TMXMap> TMXMap::load(const std::string& assetName) {
    auto text = eng::FileUtils::readText(assetName, eng::FileKind::Table);
    if (!text) {
        cclog("tile map %s: file not found", assetName.c_str());
        return nullptr;
    }
    return parse(*text, assetName);
}

std::shared_ptr<TMXMap> TMXMap::parse(const std::string& text, const std::string& assetName) {
    auto map = std::shared_ptr<TMXMap>(new TMXMap());
    map->name_ = assetName;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        map->fail(std::string("not readable XML (") + doc.ErrorStr() + ")");
        return nullptr;
    }
    const auto* root = doc.FirstChildElement("map");
    if (!root) {
        map->fail("no <map> element");
        return nullptr;
    }
    const char* orientation = root->Attribute("orientation");
    if (orientation && std::string(orientation) != "orthogonal") {
        map->fail(std::string("orientation ") + orientation + " is not drawn");
        return nullptr;
    }
    // A missing or non-numeric attribute reads as 0, so the check below catches it together with
    // zero and negative sizes. These values must be set before the children are read, because
    // tilesets and layers fall back on them.
    map->width_ = root->IntAttribute("width");
    map->height_ = root->IntAttribute("height");
    map->tilewidth_ = root->IntAttribute("tilewidth");
    map->tileheight_ = root->IntAttribute("tileheight");
    if (!sideOk(map->width_) || !sideOk(map->height_) || map->tilewidth_ <= 0 || map->tileheight_ <= 0) {
        map->fail("map or tile size missing or out of range");
        return nullptr;
    }
    map->properties_ = readProperties(*root);
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string tag = e->Name();
        if (tag == "objectgroup") {
            ObjectGroup group;
            group.name = e->Attribute("name") ? e->Attribute("name") : "";
            group.properties = readProperties(*e);
            for (const auto* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
                Object obj;
                obj.name = o->Attribute("name") ? o->Attribute("name") : "";
                // The kind of an object may be stored under either attribute; "type" wins when
                // both are there.
                obj.type = o->Attribute("type") ? o->Attribute("type") : (o->Attribute("class") ? o->Attribute("class") : "");
                obj.x = o->FloatAttribute("x");
                obj.y = o->FloatAttribute("y");
                obj.width = o->FloatAttribute("width");
                obj.height = o->FloatAttribute("height");
                obj.properties = readProperties(*o);
                group.objects.push_back(std::move(obj));
            }
            map->objectGroups_.push_back(std::move(group));
        } else if (tag == "tileset") {
            Tileset ts;
            // One bad tileset or layer gives up the whole map; the callee has already printed why.
            if (!map->readTileset(*e, ts, assetName)) return nullptr;
            map->tilesets_.push_back(std::move(ts));
        } else if (tag == "layer") {
            Layer layer;
            if (!map->readLayer(*e, layer)) return nullptr;
            map->layers_.push_back(std::move(layer));
        }
    }
    // tilesetForGID() keeps the last tileset that starts at or below a gid, which is the right one
    // only in ascending order.
    std::sort(map->tilesets_.begin(), map->tilesets_.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    return map;
}

// firstgid comes from the map's own element even for an external tileset, since it says where this
// map places the set's ids. Everything else is read from `body`, which is either that element or
// the root of the external file.
bool TMXMap::readTileset(const tinyxml2::XMLElement& e, Tileset& out, const std::string& besideName) {
    out.firstgid = e.UnsignedAttribute("firstgid", 1);
    const tinyxml2::XMLElement* body = &e;
    std::string imageBeside = besideName;
    // Declared at function level because `body` may point into it until the end; in the block
    // below it would be destroyed too early.
    tinyxml2::XMLDocument external;
    if (const char* source = e.Attribute("source")) {
        const std::string name = resolveBeside(besideName, source);
        if (name.empty()) {
            fail(std::string("tileset ") + source + " lies outside the assets; refused");
            return false;
        }
        auto text = eng::FileUtils::readText(name, eng::FileKind::Table);
        if (!text || external.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS ||
            !external.FirstChildElement("tileset")) {
            fail("tileset " + name + " missing or not readable");
            return false;
        }
        body = external.FirstChildElement("tileset");
        // An image named by an external tileset is looked up beside that tileset's file, not
        // beside the map.
        imageBeside = name;
    }
    out.tilewidth = body->IntAttribute("tilewidth", tilewidth_);
    out.tileheight = body->IntAttribute("tileheight", tileheight_);
    out.spacing = std::max(0, body->IntAttribute("spacing"));
    out.margin = std::max(0, body->IntAttribute("margin"));
    out.columns = std::max(0, body->IntAttribute("columns"));
    out.tilecount = std::max(0, body->IntAttribute("tilecount"));
    if (const auto* image = body->FirstChildElement("image")) {
        if (const char* src = image->Attribute("source")) {
            out.image = resolveBeside(imageBeside, src);
            // Weaker than a refused tileset file: the map still loads, and createNode() skips the
            // tiles of this set.
            if (out.image.empty()) cclog("tile map %s: image %s lies outside the assets; not drawn", name_.c_str(), src);
            if (out.columns == 0 && out.tilewidth > 0) {
                const int w = image->IntAttribute("width");
                // The last column has no spacing after it, so one spacing is added before
                // dividing. Width 136, margin 1, spacing 2 and tiles of 32 give (136 - 2 + 2) / 34
                // = 4 columns.
                out.columns = std::max(0, (w - 2 * out.margin + out.spacing) / (out.tilewidth + out.spacing));
            }
        }
    }
    for (const auto* t = body->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        auto props = readProperties(*t);
        // Tiles without properties get no entry, so getPropertiesForGID() answers null for them.
        if (!props.empty()) out.tileProperties[t->IntAttribute("id")] = std::move(props);
    }
    return true;
}

bool TMXMap::readLayer(const tinyxml2::XMLElement& e, Layer& out) {
    out.name = e.Attribute("name") ? e.Attribute("name") : "";
    out.width = e.IntAttribute("width", width_);
    out.height = e.IntAttribute("height", height_);
    out.visible = e.IntAttribute("visible", 1) != 0;
    if (!sideOk(out.width) || !sideOk(out.height)) {
        fail("layer " + out.name + " size out of range");
        return false;
    }
    const auto* data = e.FirstChildElement("data");
    if (!data) {
        fail("layer " + out.name + " has no data");
        return false;
    }
    // Both sides are at most kMaxTiles, so count is at most 4096 * 4096 = 16777216, which also
    // bounds the reserve below.
    const size_t count = size_t(out.width) * size_t(out.height);
    const char* encoding = data->Attribute("encoding");
    if (data->Attribute("compression") || (encoding && std::string(encoding) != "csv")) {
        fail("layer " + out.name + " data is not CSV or <tile> elements");
        return false;
    }
    out.gids.reserve(count);
    if (encoding) {
        const std::string_view text = data->GetText() ? data->GetText() : "";
        size_t at = 0;
        // One gid more than count may be stored, so that the size check at the end notices a
        // surplus without reading the rest: a 2 x 2 layer stops at its fifth gid and fails.
        while (at <= text.size() && out.gids.size() <= count) {
            size_t comma = text.find(',', at);
            if (comma == std::string_view::npos) comma = text.size();
            uint32_t gid = 0;
            const std::string_view piece = text.substr(at, comma - at);
            // A comma after the last number leaves an empty last piece.
            if (comma == text.size() && piece.find_first_not_of(" \t\r\n") == std::string_view::npos) break;
            // An empty piece between two commas, as in "1,,2", is refused here; only an empty last
            // piece is let through above.
            if (!readGid(piece, gid)) {
                fail("layer " + out.name + " has a tile id that is not a number");
                return false;
            }
            // The top four bits go, so 0x80000005 is stored as 5.
            out.gids.push_back(gid & ~kGidFlags);
            // After the last piece this is text.size() + 1, which ends the loop.
            at = comma + 1;
        }
    } else {
        // A <tile> without a gid counts as 0, an empty cell, and still takes its place in the row.
        for (const auto* t = data->FirstChildElement("tile"); t && out.gids.size() <= count;
             t = t->NextSiblingElement("tile"))
            out.gids.push_back(t->UnsignedAttribute("gid", 0) & ~kGidFlags);
    }
    // getTileGIDAt() indexes by width and height alone, so it needs exactly count gids.
    if (out.gids.size() != count) {
        fail("layer " + out.name + " does not hold width x height tiles");
        return false;
    }
    return true;
}

// The first match wins when layers share a name. The pointer leads into this map, so it must not
// be used after the map is gone.
const TMXMap::Layer* TMXMap::getLayer(const std::string& name) const {
    for (const auto& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

uint32_t TMXMap::getTileGIDAt(const Layer& layer, int column, int row) {
    if (column < 0 || row < 0 || column >= layer.width || row >= layer.height) return 0;
    // Row-major: in a layer 10 wide, column 3 of row 2 is index 23.
    return layer.gids[size_t(row) * size_t(layer.width) + size_t(column)];
}

// With sets starting at 1 and 101, gid 100 belongs to the first and gid 150 to the second. Gid 0
// is an empty cell and has none.
const TMXMap::Tileset* TMXMap::tilesetForGID(uint32_t gid) const {
    gid &= ~kGidFlags;
    if (gid == 0) return nullptr;
    const Tileset* found = nullptr;
    for (const auto& ts : tilesets_)
        if (ts.firstgid <= gid) found = &ts;
    return found;
}

const TMXMap::Properties* TMXMap::getPropertiesForGID(uint32_t gid) const {
    const Tileset* ts = tilesetForGID(gid);
    if (!ts) return nullptr;
    // Tile properties are keyed by the id within the set: gid 150 in a set starting at 101 is tile
    // 49.
    auto it = ts->tileProperties.find(int((gid & ~kGidFlags) - ts->firstgid));
    return it == ts->tileProperties.end() ? nullptr : &it->second;
}

eng::NodePtr TMXMap::createNode() const {
    auto node = eng::Node::create();
    node->setContentSize({float(width_ * tilewidth_), float(height_ * tileheight_)});
    auto& textures = eng::Director::getInstance().getTextureCache();
    // Keyed by the address of each tileset, which holds because tilesets_ does not change during
    // this call. Each image is requested once here, not once per tile.
    std::map<const Tileset*, eng::TexturePtr> images;
    for (const auto& ts : tilesets_) images[&ts] = ts.image.empty() ? nullptr : textures.addImage(ts.image);
    int z = 0;
    for (const auto& layer : layers_) {
        auto layerNode = eng::Node::create();
        layerNode->setVisible(layer.visible);
        // A hidden layer still gets its node, its sprites and its z, so making it visible later
        // puts it at its place in the stack.
        node->addChild(layerNode, z++);
        for (int row = 0; row < layer.height; ++row) {
            for (int col = 0; col < layer.width; ++col) {
                const uint32_t gid = getTileGIDAt(layer, col, row);
                const Tileset* ts = tilesetForGID(gid);
                // Skips empty cells and sets without a picture; the columns test also keeps the
                // divisions below from dividing by zero.
                if (!ts || !images[ts] || ts->columns <= 0) continue;
                const int local = int(gid - ts->firstgid);
                // Local id 5 in a set of 4 columns is column 1, row 1; with margin 1, spacing 2
                // and 32 x 32 tiles its cut starts at 1 + 34 = 35 on both axes.
                const float x = float(ts->margin + (local % ts->columns) * (ts->tilewidth + ts->spacing));
                const float y = float(ts->margin + (local / ts->columns) * (ts->tileheight + ts->spacing));
                auto sprite = eng::Sprite::createWithSpriteFrame(
                    eng::SpriteFrame::create(images[ts], {x, y, float(ts->tilewidth), float(ts->tileheight)}));
                sprite->setAnchorPoint({0, 0});
                // Rows count down from the top while y grows upwards, so the row is turned over:
                // in a map of 10 rows of 32, row 0 sits at y 288 and row 9 at 0.
                sprite->setPosition(float(col * tilewidth_), float((height_ - 1 - row) * tileheight_));
                layerNode->addChild(sprite, 0);
            }
        }
    }
    return node;
}
