/*
 * Drives the tiled map node through creation, queries and setters, and pins down that the map data
 * is shared by all instances instead of belonging to one node. Creating a map replaces the kept
 * one, so an older node then reports the newer map, and a setter called on one node is seen
 * through the other. A failed load leaves no map kept. Since that state outlives a single test,
 * the fixture clears it before and after each one.
 */
#include "core/base_layer/tmxTiledMapEx.h"

#include "core/TileMapFixture.h"
#include "support/EngineFixture.h"

namespace {

// Two tiles of 16 each way give a 32 by 32 map. The tileset starts at gid 1, so its tile id 0 is
// found under gid 1.
const char* kSmallMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">
 <properties><property name="title" value="harbour"/></properties>
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="1" columns="1">
  <tile id="0"><properties><property name="sky" value="TRUE"/></properties></tile>
 </tileset>
 <layer id="1" name="floorLayer" width="2" height="2"><data encoding="csv">1,0,0,1</data></layer>
 <objectgroup name="spawns"><object name="gate" type="door" x="8" y="24" width="16" height="8"/></objectgroup>
</map>
)";

class tmxTiledMapExTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The no-map test depends on this: a map kept by an earlier test would answer its queries.
        tmxTiledMapEx::forgetKeptMap();
    }
    void TearDown() override {
        tmxTiledMapEx::forgetKeptMap();
        EngineFixture::TearDown();
    }
    vtest::TempAssetRoot root_;
};

TEST_F(tmxTiledMapExTest, WithoutAMapEveryQueryIsEmptyAndSettersDoNothing) {
    auto node = std::make_shared<tmxTiledMapEx>();
    // The setters run before the queries, so a setter that brought a map into being would show up
    // below.
    node->setMapSize({5, 5});
    node->setProperties({{"a", "b"}});
    node->setMapOrientation("isometric");
    node->setObjectGroups({});
    EXPECT_EQ(node->getLayer("floorLayer"), nullptr);
    EXPECT_FALSE(node->getDescription());
    EXPECT_EQ(node->getPropertiesForGID(1), nullptr);
    EXPECT_FALSE(node->getProperty("title"));
    EXPECT_FALSE(node->getMapSize());
    EXPECT_FALSE(node->getTileSize());
    EXPECT_FALSE(node->getMapOrientation());
    EXPECT_FALSE(node->getObjectGroups());
    EXPECT_FALSE(node->getProperties());
}

TEST_F(tmxTiledMapExTest, CreateKeepsTheLastMapForEveryInstance) {
    auto first = tmxTiledMapEx::createWithXML(kSmallMap, "maps");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->getChildrenCount(), 1u) << "the drawn map is the only child";
    EXPECT_EQ(first->getContentSize(), eng::Size(32, 32));
    EXPECT_EQ(*first->getMapSize(), eng::Size(2, 2));
    EXPECT_EQ(*first->getTileSize(), eng::Size(16, 16));
    EXPECT_EQ(*first->getMapOrientation(), "orthogonal");
    EXPECT_EQ(*first->getProperty("title"), "harbour");
    EXPECT_FALSE(first->getProperty("none"));
    ASSERT_TRUE(first->getPropertiesForGID(1));
    // The value comes back as spelled in the XML, capitals included.
    EXPECT_EQ(first->getPropertiesForGID(1)->at("sky"), "TRUE");
    ASSERT_TRUE(first->getLayer("floorLayer"));
    // This is a copy, so it can be written back after the second map has replaced the first.
    const auto groups = *first->getObjectGroups();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].objects.size(), 1u);
    EXPECT_EQ(groups[0].objects[0].name, "gate");
    EXPECT_EQ(groups[0].objects[0].type, "door");
    // 24 is the y of the XML; it is not flipped against the map height of 32.
    EXPECT_FLOAT_EQ(groups[0].objects[0].y, 24);

    // A second map replaces the kept one for the first instance too.
    root_.writeTown();
    auto second = tmxTiledMapEx::create("maps/town.tmx");
    ASSERT_TRUE(second);
    EXPECT_EQ(*first->getMapSize(), eng::Size(4, 3));
    first->setTileSize({8, 8});
    EXPECT_EQ(*second->getTileSize(), eng::Size(8, 8));
    first->setMapOrientation("isometric");
    EXPECT_EQ(*second->getMapOrientation(), "isometric");
    first->setObjectGroups(groups);
    // The small map's groups, set through the first node, now stand in the town map that the
    // second one reads.
    ASSERT_EQ(second->getObjectGroups()->size(), 1u);
    EXPECT_EQ((*second->getObjectGroups())[0].objects[0].name, "gate");

    // A map that cannot be read gives no instance and leaves none kept.
    EXPECT_FALSE(tmxTiledMapEx::create("maps/missing.tmx"));
    // The first node still exists, but its queries are empty because the failed load dropped the
    // shared map.
    EXPECT_FALSE(first->getMapSize());
    EXPECT_FALSE(tmxTiledMapEx::createWithXML("<map", ""));
}

} // namespace
