/*
 * Loads small maps from a temporary asset folder and checks the way from XML text to drawn
 * sprites. Parsing yields sizes, layers of tile ids and tilesets, with file names resolved beside
 * the file that names them. Faulty input gives no map and a console line. A map that parsed is
 * then turned into a node with a child per layer and a sprite per tile that is not empty.
 */
#include "core/TMXMap.h"

#include "core/TileMapFixture.h"
#include "engine/Console.h"
#include "engine/Sprite.h"
#include "support/EngineFixture.h"

#include <string>

namespace {

using vtest::TempAssetRoot;

class TMXMapTest : public vtest::EngineFixture {
protected:
    // Built anew for each test and destroyed after TearDown, so the temporary root holds for the
    // whole test and the real one comes back afterwards.
    TempAssetRoot root_;
};

TEST_F(TMXMapTest, ReadsSizesLayersAndTileIdsFromCsvAndTileElements) {
    root_.writeTown();
    auto town = TMXMap::load("maps/town.tmx");
    ASSERT_TRUE(town);
    EXPECT_EQ(town->getWidth(), 4);
    EXPECT_EQ(town->getHeight(), 3);
    EXPECT_EQ(town->getTileWidth(), 32);
    EXPECT_EQ(town->getTileHeight(), 32);
    const auto* ground = town->getLayer("ground");
    ASSERT_TRUE(ground);
    // Column first, then row, counted from the top: row 0 is 1,2,1,2, so column 1 holds 2.
    EXPECT_EQ(TMXMap::getTileGIDAt(*ground, 1, 0), 2u);
    EXPECT_EQ(TMXMap::getTileGIDAt(*ground, 2, 1), 0u);
    // The file has 2147483650 here, which is 0x80000002: the top bit marks a flip and the rest is
    // tile id 2.
    EXPECT_EQ(TMXMap::getTileGIDAt(*ground, 3, 2), 2u) << "flip bits are taken off";
    // The layer is 4 wide, so column 4 is the first one outside. It reads as 0, the same as an
    // empty tile.
    EXPECT_EQ(TMXMap::getTileGIDAt(*ground, 4, 0), 0u) << "outside the layer";
    EXPECT_EQ(TMXMap::getTileGIDAt(*ground, 0, -1), 0u);
    EXPECT_EQ(town->getLayer("Mata"), nullptr);

    auto floor = TMXMap::load("maps/town_floor.tmx");
    ASSERT_TRUE(floor);
    const auto* f = floor->getLayer("floor");
    ASSERT_TRUE(f);
    // A tile element without a gid counts as 0 and still takes its place, and the last one,
    // 2147483649, loses its flip bit and becomes 1.
    EXPECT_EQ(f->gids, (std::vector<uint32_t>{1, 2, 3, 4, 0, 1, 0, 1, 1, 1, 1, 1}));
    ASSERT_TRUE(floor->getLayer("Mata"));
    EXPECT_FALSE(floor->getLayer("Mata")->visible);
}

TEST_F(TMXMapTest, TilePropertiesComeFromTheExternalTilesetBesideTheMap) {
    root_.writeTown();
    auto floor = TMXMap::load("maps/town_floor.tmx");
    ASSERT_TRUE(floor);
    ASSERT_EQ(floor->getTilesets().size(), 1u);
    // The tileset names only "ground.png", which is looked up beside the tileset in "tiles" and
    // not beside the map.
    EXPECT_EQ(floor->getTilesets()[0].image, "tiles/ground.png");
    ASSERT_TRUE(floor->getPropertiesForGID(1));
    // Tile ids in a tileset start at 0 and the map adds firstgid 1, so gid 1 is tile 0. The value
    // keeps the spelling of the file, "True" or "true", and readers must accept both.
    EXPECT_EQ(floor->getPropertiesForGID(1)->at("Collidable"), "True");
    EXPECT_EQ(floor->getPropertiesForGID(2)->at("Collidable"), "true");
    EXPECT_EQ(floor->getPropertiesForGID(0x80000001u)->at("Collidable"), "True");
    // Tile 3 has properties but not this one, so its table exists; tile 4 has no tile element at
    // all and gives null.
    EXPECT_EQ(floor->getPropertiesForGID(3)->count("Collidable"), 0u);
    EXPECT_EQ(floor->getPropertiesForGID(4), nullptr);
    EXPECT_EQ(floor->getPropertiesForGID(0), nullptr);
}

TEST_F(TMXMapTest, NamesBesideTheMapStayInsideTheAssets) {
    struct Case {
        const char* from;
        const char* ref;
        const char* expect;
    } cases[] = {
        {"maps/town.tmx", "../tiles/a.png", "tiles/a.png"},
        {"maps/town.tmx", "a.png", "maps/a.png"},
        {"maps/sub/x.tmx", "./../../t/a.tsx", "t/a.tsx"},
        {"town.tmx", "a.png", "a.png"},
        {"maps/town.tmx", "../../secret.png", ""},
        {"town.tmx", "../a.png", ""},
        {"maps/town.tmx", "/etc/passwd", ""},
        {"maps/town.tmx", "", ""},
        {"maps/town.tmx", "..", ""},
    };
    // The name is taken from the folder of the first file, and each ".." drops one folder: from
    // "maps/sub" the two in "./../../t/a.tsx" lead to the root, which leaves "t/a.tsx".
    for (const auto& c : cases) EXPECT_EQ(TMXMap::resolveBeside(c.from, c.ref), c.expect) << c.from << " + " << c.ref;
}

TEST_F(TMXMapTest, ATilesetNamedOutsideTheAssetsIsRefused) {
    std::string text = vtest::kTownFloor;
    // 18 is the length of the replaced name, so the quotes around it stay.
    text.replace(text.find("../tiles/floor.tsx"), 18, "../../../etc/x.tsx");
    root_.write("maps/evil.tmx", text);
    eng::ConsoleCapture console;
    EXPECT_EQ(TMXMap::load("maps/evil.tmx"), nullptr);
    EXPECT_TRUE(console.contains("outside the assets"));
}

TEST_F(TMXMapTest, BrokenMapsGiveAConsoleLineAndNoMap) {
    const std::string good = vtest::kTownMap;
    // Changes the first match in a copy of the good map. The text looked for must occur there, as
    // replace throws on a position that was not found.
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"not XML", "<map width="},
        {"no map element", "<tileset/>"},
        {"no width", edit(R"(width="4" height="3" tilewidth)", R"(height="3" tilewidth)")},
        {"zero tile size", edit(R"(tilewidth="32" tileheight="32">)", R"(tilewidth="0" tileheight="32">)")},
        {"huge map", edit(R"(width="4" height="3" tilewidth)", R"(width="100000" height="100000" tilewidth)")},
        {"isometric", edit("orthogonal", "isometric")},
        {"too few tiles", edit("1,1,1,2147483650", "1,1,1")},
        {"too many tiles", edit("1,1,1,2147483650", "1,1,1,1,1")},
        {"a word for a tile", edit("2,1,0,1", "2,x,0,1")},
        {"a negative tile", edit("2,1,0,1", "2,-1,0,1")},
        {"base64 data", edit(R"(encoding="csv")", R"(encoding="base64")")},
        {"compressed data", edit(R"(encoding="csv")", R"(encoding="csv" compression="zlib")")},
        {"layer without data", edit(R"(<data encoding="csv">
1,2,1,2,
2,1,0,1,
1,1,1,2147483650
</data>)", "")},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the line of one case cannot satisfy the next. The
        // tile count cases give 11 and 13 ids where 4 * 3 = 12 are due.
        eng::ConsoleCapture console;
        EXPECT_EQ(TMXMap::parse(c.text, "maps/bad.tmx"), nullptr) << c.what;
        EXPECT_TRUE(console.contains("maps/bad.tmx")) << c.what;
    }
    // The unchanged map parses, so the edited cases above fail because of their edits.
    EXPECT_TRUE(TMXMap::parse(good, "maps/good.tmx"));
}

TEST_F(TMXMapTest, AMissingFileIsAConsoleLine) {
    eng::ConsoleCapture console;
    EXPECT_EQ(TMXMap::load("maps/none.tmx"), nullptr);
    EXPECT_TRUE(console.contains("maps/none.tmx"));
}

TEST_F(TMXMapTest, TheNodeDrawsEachTileFromItsTilesetWithTheTopRowHighest) {
    root_.writeTown();
    auto town = TMXMap::load("maps/town.tmx");
    ASSERT_TRUE(town);
    auto node = town->createNode();
    EXPECT_EQ(node->getContentSize(), eng::Size(128, 96));
    ASSERT_EQ(node->getChildrenCount(), 1u);
    const auto& tiles = node->getChildren()[0]->getChildren();
    // The node's child is the layer and the tiles are the layer's children. Only the 0 in row 1
    // has no sprite.
    ASSERT_EQ(tiles.size(), 11u) << "one tile of twelve is empty";
    auto first = std::dynamic_pointer_cast<eng::Sprite>(tiles[0]);
    ASSERT_TRUE(first);
    // Tile (0, 0), gid 1: the top-left tile, the left half of the image.
    EXPECT_EQ(first->getPosition(), eng::Vec2(0, 64));
    EXPECT_EQ(first->getSpriteFrame()->getRect().origin, eng::Vec2(0, 0));
    auto second = std::dynamic_pointer_cast<eng::Sprite>(tiles[1]);
    EXPECT_EQ(second->getPosition(), eng::Vec2(32, 64));
    EXPECT_EQ(second->getSpriteFrame()->getRect().origin, eng::Vec2(32, 0));
    auto last = std::dynamic_pointer_cast<eng::Sprite>(tiles.back());
    // Column 3, row 2: x is 3 * 32 = 96 and y is 0. The flip bit does not keep this tile from
    // being drawn.
    EXPECT_EQ(last->getPosition(), eng::Vec2(96, 0));
}

TEST_F(TMXMapTest, AMissingTilesetImageDrawsNothingButTheMapStands) {
    std::string text = vtest::kTownMap;
    text.replace(text.find("ground.png"), 10, "no-image.png");
    root_.write("maps/town.tmx", text);
    eng::ConsoleCapture console;
    auto town = TMXMap::load("maps/town.tmx");
    ASSERT_TRUE(town);
    auto node = town->createNode();
    // The layer's own node is still made; it just has no sprites in it.
    EXPECT_EQ(node->getChildren()[0]->getChildrenCount(), 0u);
    EXPECT_TRUE(console.contains("tiles/no-image.png"));
}

} // namespace
