/*
 * Checks how the map manager turns a floor map into a grid of blocked cells and answers questions
 * about points from it. A test writes a small town map into a temporary asset root, calls init,
 * and then reads the grid, the converted coordinates or the nodes hung in the scene. The manager
 * is one shared instance, so the fixture takes the map off again after a test.
 */
#include "core/MapManager.h"

#include "core/TileMapFixture.h"
#include "engine/Console.h"
#include "support/EngineFixture.h"

namespace {

using vtest::TempAssetRoot;

class MapManagerTest : public vtest::EngineFixture {
protected:
    void TearDown() override {
        // The manager outlives the test, so its map has to go while the scene it hangs in still
        // exists, before the base fixture tears that down.
        mm().destroy_map(scenePtr());
        EngineFixture::TearDown();
    }
    static MapManager& mm() { return MapManager::getInstance(); }
    TempAssetRoot root_;
};

TEST_F(MapManagerTest, GridBlocksOnlyTilesWhoseCollidableIsExactlyTrue) {
    root_.writeTown();
    ASSERT_TRUE(mm().init(scenePtr(), "maps/town"));
    // Indexed by row and then column, with the top row first; 1 is blocked and 0 is free.
    const MapManager::BlockMap expected = {
        {1, 0, 0, 0},  // "True", "true", another property, no properties
        {0, 1, 0, 1},  // empty tiles are free
        {1, 1, 1, 1},  // a flipped tile keeps its properties
    };
    EXPECT_EQ(mm().get_blockmap(), expected);
    ASSERT_TRUE(mm().get_map_barrier());
    EXPECT_EQ(mm().get_map_barrier()->name, "Mata");
    ASSERT_TRUE(mm().get_map_model());
    EXPECT_NE(mm().get_map_model(), mm().get_map_floor());
    ASSERT_TRUE(mm().get_map_world());
    EXPECT_EQ(mm().get_map_world()->getParent(), &scene());
}

TEST_F(MapManagerTest, PointsReadTheGridAndTheOutsideIsBlocked) {
    root_.writeTown();
    ASSERT_TRUE(mm().init(scenePtr(), "maps/town"));
    // The map is 128 x 96 points; row 0 (the top row) spans y 64 to 96.
    struct Case {
        float x, y;
        bool blocked;
        const char* what;
    } cases[] = {
        {10, 90, true, "top-left tile, True"},
        {40, 90, false, "lower-case true"},
        {40, 50, true, "row 1, column 1"},
        {70, 50, false, "an empty tile"},
        {0, 70, true, "the left edge is inside"},
        {40, 96, false, "the top edge is inside"},
        {-0.5f, 50, true, "left of the map"},
        {50, -0.5f, true, "below the map"},
        {128.5f, 50, true, "right of the map"},
        {50, 96.5f, true, "above the map"},
        {128, 50, true, "the right edge reads the last column"},
        {70, 0, true, "the bottom edge reads the last row"},
        {std::nanf(""), 10, true, "not a number"},
    };
    // The row counts down from the top edge: y 50 gives (96 - 50) / 32 = 1.4, so row 1. The far
    // edges divide to one past the end, x 128 to column 4 and y 0 to row 3, and are drawn back to
    // column 3 and row 2.
    for (const auto& c : cases) EXPECT_EQ(mm().isInTheBarrier(c.x, c.y), c.blocked) << c.what;
}

TEST_F(MapManagerTest, TileCoordinatesRoundTripToTheTopLeftCorner) {
    root_.writeTown();
    ASSERT_TRUE(mm().init(scenePtr(), "maps/town"));
    EXPECT_EQ(mm().tileCoordForPosition(40, 50), std::make_pair(1, 1));
    EXPECT_EQ(mm().tileCoordForPosition(127, 1), std::make_pair(3, 2));
    // Point (40, 50) lies in tile (1, 1), whose corner is (32, 64): 32 <= 40 < 64 and 64 >= 50 >
    // 32. At y 64, the line between two rows, the point belongs to the lower one.
    for (auto [x, y] : {std::pair{40.f, 50.f}, {0.f, 95.f}, {127.f, 1.f}, {64.f, 64.f}}) {
        auto [column, row] = mm().tileCoordForPosition(x, y);
        const eng::Vec2 corner = mm().PositionFortileCoord(column, row);
        EXPECT_LE(corner.x, x);
        EXPECT_GT(corner.x + 32, x);
        EXPECT_GE(corner.y, y);
        EXPECT_LT(corner.y - 32, y);
    }
    EXPECT_EQ(mm().PositionFortileCoord(1, 1), eng::Vec2(32, 64));
}

TEST_F(MapManagerTest, WithoutAFloorMapEveryPointIsFree) {
    root_.writeTown();
    std::filesystem::remove(root_.dir() / "maps/town_floor.tmx");
    eng::ConsoleCapture console;
    // The floor map is optional: init reports the file it could not load and still succeeds,
    // whereas a world map that cannot be loaded makes it fail.
    EXPECT_TRUE(mm().init(scenePtr(), "maps/town"));
    EXPECT_TRUE(console.contains("maps/town_floor.tmx"));
    EXPECT_EQ(mm().get_map_floor(), nullptr);
    EXPECT_TRUE(mm().get_blockmap().empty());
    EXPECT_EQ(mm().get_map_barrier(), nullptr);
    // With no grid there is no outside either, so points that a loaded map would block are free
    // here.
    for (auto [x, y] : {std::pair{10.f, 90.f}, {-100.f, -100.f}, {1e9f, 5.f}}) EXPECT_FALSE(mm().isInTheBarrier(x, y));
}

TEST_F(MapManagerTest, AMissingWorldMapIsReportedAndNothingIsDrawn) {
    eng::ConsoleCapture console;
    EXPECT_FALSE(mm().init(scenePtr(), "maps/nowhere"));
    EXPECT_TRUE(console.contains("maps/nowhere.tmx"));
    EXPECT_EQ(mm().get_map_world(), nullptr);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(MapManagerTest, ALargerMapOnlyWritesCellsInsideTheGrid) {
    root_.writeTown();
    ASSERT_TRUE(mm().init(scenePtr(), "maps/town"));
    // Eight columns of blocking tiles against the 4 x 3 grid.
    std::string wide = vtest::kTownFloor;
    auto widen = [&](const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so the loop ends even when the replacement
        // contains what is looked for.
        for (size_t at = wide.find(from); at != std::string::npos; at = wide.find(from, at + to.size()))
            wide.replace(at, from.size(), to);
    };
    widen(R"(width="4")", R"(width="8")");
    // The 6 steps over the tag itself, so that what is replaced is just the tiles between the two
    // tags.
    const size_t open = wide.find("<data>") + 6, close = wide.find("</data>");
    std::string tiles;
    // Eight columns by three rows make 24 tiles.
    for (int i = 0; i < 24; ++i) tiles += R"(<tile gid="1"/>)";
    wide.replace(open, close - open, tiles);
    // The layer kept as twelve comma-separated zeros fits 4 x 3 cells, so it needs 24 tiles as
    // well once the width says 8.
    widen(R"(<data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>)", R"(<data>)" + tiles + "</data>");
    root_.write("maps/wide.tmx", wide);
    auto map = TMXMap::load("maps/wide.tmx");
    ASSERT_TRUE(map);
    mm().SetBlockMap(map);
    // The grid keeps the 3 x 4 size init gave it; columns 4 to 7 of the wide map are dropped. A
    // null map, tried next, leaves the cells as they were.
    EXPECT_EQ(mm().get_blockmap(), MapManager::BlockMap(3, std::vector<int>(4, 1)));
    mm().SetBlockMap(nullptr);
    EXPECT_EQ(mm().get_blockmap(), MapManager::BlockMap(3, std::vector<int>(4, 1)));
}

TEST_F(MapManagerTest, DestroyTakesTheMapOffAndForgetsEverything) {
    root_.writeTown();
    ASSERT_TRUE(mm().init(scenePtr(), "maps/town"));
    // Taken before destroy_map, because afterwards the manager answers null and the node's parent
    // could not be checked.
    auto drawn = mm().get_map_world();
    mm().destroy_map(scenePtr());
    EXPECT_EQ(drawn->getParent(), nullptr);
    EXPECT_EQ(mm().get_map_world(), nullptr);
    EXPECT_EQ(mm().get_map_floor(), nullptr);
    EXPECT_EQ(mm().get_map_model(), nullptr);
    EXPECT_TRUE(mm().get_blockmap().empty());
    EXPECT_FALSE(mm().isInTheBarrier(-5, -5));
}

} // namespace
