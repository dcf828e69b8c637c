/*
 * Plays raids of GameFireSence from start to settlement on small hand-written maps and tables,
 * then checks the shipped raid tables and drawn frames of a shipped raid. enter_sence loads a
 * record, puts the hero on the map picture and starts a one-second tick, which fires warnings and
 * waves and decides win or loss. A result passes through the banner of the CGame window, after a
 * loss first through the revive offer, to the end code and the CSettlement window. Scene and
 * manager are shared singletons, so the raid fixtures reset them before and after a test. Time
 * moves only by stepping frames.
 */
#include "manager/GameFireSence.h"

#include "config/RaidConfig.h"
#include "core/TileMapFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/Touch.h"
#include "manager/GameSenceManager.h"
#include "manager/UserManager.h"
#include "support/ScreenFixture.h"
#include "config/ContentTables.h"
#include "config/MonsterConfig.h"
#include "ui/dlg/DlgCGame.h"
#include "ui/dlg/DlgCSettlement.h"
#include "ui/dlg/DlgCTask.h"
#include "utils/Random.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// A 4 x 3 raid map of 32-point tiles. Tiles: 1 floor, 2 sky, 3 floor and sky,
// 4 floor "true" (lower case), 5 sky with floor "FALSE", 6 no properties.
const char* kTinyMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="floor" tilewidth="32" tileheight="32" tilecount="6" columns="6">
  <tile id="0"><properties><property name="floor" value="TRUE"/></properties></tile>
  <tile id="1"><properties><property name="sky" value="TRUE"/></properties></tile>
  <tile id="2"><properties><property name="floor" value="TRUE"/><property name="sky" value="TRUE"/></properties></tile>
  <tile id="3"><properties><property name="floor" value="true"/></properties></tile>
  <tile id="4"><properties><property name="floor" value="FALSE"/><property name="sky" value="TRUE"/></properties></tile>
 </tileset>
 <layer id="1" name="floorLayer" width="4" height="3">
  <data encoding="csv">
1,2,3,4,
5,6,0,2,
2,1,6,1
</data>
 </layer>
</map>
)";

// The only layer is called ground, so a search for floorLayer finds nothing in a map that is
// otherwise complete. Raid 3 uses it, and its 2 by 2 size is the size the open grid must have.
const char* kNoFloorMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="2" tilewidth="32" tileheight="32">
 <layer id="1" name="ground" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>
</map>
)";

// A 12 x 10 yard of 32-point tiles, rows from the top: '#' a wall (floor),
// '^' a roof (sky), '.' open ground. The wall cuts the left strip off but
// for the two bottom rows; the middle cell (6, 5) is open.
const char* kYard[] = {
    "...#........",
    "...#........",
    "...#....^^..",
    "...#....^^..",
    "...#........",
    "...#........",
    "...#........",
    "...#........",
    "............",
    "............",
};

// Writes kYard as a tile layer: '#' becomes tile 1 with the floor property, '^' tile 2 with sky,
// and '.' tile 3, which the tileset counts but gives no property, so it reads as open ground. The
// loop bounds and the width and height in the XML repeat the size of kYard and have to change with
// it.
std::string yardMap() {
    std::string csv;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c) {
            const char t = kYard[r][c];
            csv += t == '#' ? "1" : t == '^' ? "2" : "3";
            // The last cell ends in a line break instead of a comma, so the list holds exactly 12
            // * 10 = 120 values.
            csv += r == 9 && c == 11 ? "\n" : ",";
        }
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="12" height="10" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="floor" tilewidth="32" tileheight="32" tilecount="3" columns="3">
  <tile id="0"><properties><property name="floor" value="TRUE"/></properties></tile>
  <tile id="1"><properties><property name="sky" value="TRUE"/></properties></tile>
 </tileset>
 <layer id="1" name="floorLayer" width="12" height="10">
  <data encoding="csv">
)") + csv + "</data>\n </layer>\n</map>\n";
}

// Type 1: 1 by 3 kills with two warnings and two waves in second 1 and 2
// (only the first of each fires) and a wave in second 4; 2 by time at second
// 60; 3 a map without a floor layer; 4 three zombies in the yard, won by
// killing them; 5 one giant zombie king in the yard, won at second 90; 6 won
// at second 3. Types 2 and 3 each tell their raid 1 apart by map and goal.
const char* kRaids = R"([
 {"id": 1, "mapName": "yard", "warm": [[1, 0, 7], [1, 0, 8], [3, 0, 9]], "times": [[2, 5], [2, 6], [4, 7]], "winMode": 1, "winModeValue": 3,
  "monsters": [[5, 1, 1], [6, 2, 2], [7, 3, 1]], "warnText": [[7, "尸群正在逼近！"], [8, "不该出现"], [9, "丧尸犬来袭！"]]},
 {"id": 2, "mapName": "tiny", "warm": [], "times": [], "winMode": 2, "winModeValue": 60},
 {"id": 3, "mapName": "nofloor", "warm": [], "times": [], "winMode": 2, "winModeValue": 5},
 {"id": 4, "mapName": "yard", "warm": [[1, 0, 1]], "times": [[1, 1]], "winMode": 1, "winModeValue": 3, "monsters": [[1, 1, 3]]},
 {"id": 5, "mapName": "yard", "warm": [], "times": [[1, 1]], "winMode": 2, "winModeValue": 90, "monsters": [[1, 4, 1]]},
 {"id": 6, "mapName": "tiny", "warm": [], "times": [], "winMode": 2, "winModeValue": 3}
])";
// Id 1 stands in each of the three tables with another goal: 3 kills, second 61 and 62 kills. A
// lookup in the wrong table therefore shows in winModeValue.
const char* kRaidsJ = R"([{"id": 1, "mapName": "tiny", "warm": [], "times": [], "winMode": 2, "winModeValue": 61}])";
// A monster entry is wave, kind, count, so the one wave brings four of kind 4. Four monsters never
// make 62 kills, which leaves this raid no way to be won by its goal.
const char* kRaidsW = R"([{"id": 1, "mapName": "yard", "warm": [], "times": [[1, 1]], "winMode": 1, "winModeValue": 62,
  "monsters": [[1, 4, 4]]}])";

// A plain screen standing for what showed before a raid.
class LobbyStandIn : public Dlgbase {
public:
    LobbyStandIn() { view = eng::LayerColor::create({20, 40, 20, 255}); }
};

// Gives a test its own asset root, with the shipped files linked in and the raid tables and maps
// replaced, and an initialised scene with no raid running. Tests write the profile keys they need
// before enter_sence, because armour, gun list and mercenary are read when a raid starts.
class GameFireSenceTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The order matters: linking makes the uix and data folders, the writes then add the
        // test's own files, and loadContentTables comes after both so that it finds these raids.
        linkShippedAssets();
        root_.write("uix/sence/tiny.tmx", kTinyMap);
        root_.write("uix/sence/nofloor.tmx", kNoFloorMap);
        root_.write("uix/sence/yard.tmx", yardMap());
        root_.write("data/data_raid.json", kRaids);
        root_.write("data/data_raid_J.json", kRaidsJ);
        root_.write("data/data_raid_W.json", kRaidsW);
        writePicture("uix/sence/tiny.jpg", 800, 1200);
        writePicture("uix/sence/yard.jpg", 384, 320);
        loadContentTables();
        Random::shared().setSeed(7);
        GameFireSence::getInstance().resetForTest();
        GameSenceManager::getInstance().resetForTest();
        scene_().init();
        // The raid runs on its one-second tick; drawing a full-screen map on
        // every frame adds nothing here.
        director().setDrawEnabled(false);
    }
    void TearDown() override {
        director().setDrawEnabled(true);
        GameFireSence::getInstance().resetForTest();
        GameSenceManager::getInstance().resetForTest();
        ScreenFixture::TearDown();
    }

    // The shipped assets (layouts, zombie sheets, fonts, tables) under the
    // test's own root, but for the raid tables and maps it writes itself.
    void linkShippedAssets() {
        namespace fs = std::filesystem;
        const fs::path real(shipped_), mine(eng::FileUtils::assetRoot());
        for (const auto& e : fs::directory_iterator(real)) {
            const auto name = e.path().filename().string();
            // uix and data become real folders filled link by link, while other entries are linked
            // whole. If these two were linked whole, the test's own maps and tables would be
            // written into the shipped folders.
            if (name == "uix" || name == "data") {
                fs::create_directories(mine / name);
                for (const auto& f : fs::directory_iterator(e.path())) {
                    const auto leaf = f.path().filename().string();
                    // rfind from position 0 tests for a prefix, so all three data_raid tables are
                    // left out along with the sence folder. With a link in place, writing a test
                    // table would follow it to the shipped file.
                    if (leaf == "sence" || leaf.rfind("data_raid", 0) == 0) continue;
                    fs::create_symlink(f.path(), mine / name / leaf);
                }
            } else {
                fs::create_symlink(e.path(), mine / name);
            }
        }
    }

    static GameFireSence& scene_() { return GameFireSence::getInstance(); }
    static GameSenceManager& manager() { return GameSenceManager::getInstance(); }
    static UserManager& profile() { return UserManager::getInstance(); }

    // A picture file (PNG data: the reader goes by content).
    void writePicture(const std::string& name, int w, int h) {
        const auto path = root_.dir() / name;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 60, 60, 255));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }

    // Steps frames until the raid's one-second tick has run `n` times.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            const int before = scene_().m_fubenTime;
            for (int f = 0; f < 60 && scene_().m_fubenTime == before; ++f) step();
            ASSERT_NE(scene_().m_fubenTime, before) << "the tick did not run";
        }
    }
    // Steps frames until `done` holds, at most `seconds` of play; false if it never did.
    template <class F>
    bool playUntil(F done, double seconds) {
        for (int f = 0; f < framesFor(seconds); ++f) {
            if (done()) return true;
            step();
        }
        // Asked once more after the last step, so a condition that comes true on the final frame
        // still counts.
        return done();
    }
    bool settlementShown() { return GameUIManager::get_win_status("CSettlement"); }
    DlgCGame* game() { return GameUIManager::find<DlgCGame>("CGame"); }
    DlgCSettlement* settlement() { return GameUIManager::find<DlgCSettlement>("CSettlement"); }

    // Press and lift come at the same point with no frame between them, so no time passes in the
    // raid during a tap.
    void tap(eng::Vec2 p) {
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    // Point (0, 0) relative to the anchor, turned into world space, is where the button's anchor
    // sits on the screen. The button must have been built already, since a null one fails the
    // assertion and nothing is touched.
    void tap(const std::unique_ptr<GUIbutton>& b) {
        ASSERT_TRUE(b && b->button);
        tap(b->button->convertToWorldSpaceAR({0, 0}));
    }
    // Where a point of the map picture is on the screen.
    static eng::Vec2 onScreen(eng::Vec2 mapPoint) { return scene_().sence->convertToWorldSpace(mapPoint); }

    // A hero that never fires: no gun in the second-gun list.
    static void unarmedHero() { eng::KeyValueStore::shared().setString("raidSecondGun", "0,0"); }

    // Waits for the tick that loses the raid; the revive offer is then open.
    void playUntilOffered(double seconds) {
        // game() is null as long as no CGame window exists, so it is checked before the offer is
        // asked for.
        ASSERT_TRUE(playUntil([this] { return game() && game()->isOfferingRevive(); }, seconds));
    }

    // Members are built in the order of their declaration, so this reads the shipped asset root
    // before root_ is set up. With the two swapped, linkShippedAssets would take the test's own
    // folder for the shipped one.
    std::string shipped_ = eng::FileUtils::assetRoot();
    vtest::TempAssetRoot root_;
};

TEST_F(GameFireSenceTest, StartingARaidSetsItUpFromItsRecord) {
    eng::KeyValueStore::shared().setInt("raidArmor", 7);
    // A reward left over from earlier; the empty getRawer() below shows that starting a raid drops
    // it.
    scene_().propTable = {{1, 2}};
    scene_().enter_sence(1, 1);
    EXPECT_TRUE(printed("fubenID:1,fuben_Type:1"));
    auto& s = scene_();
    ASSERT_TRUE(s.m_fuben);
    EXPECT_EQ(s.m_fuben->mapName, "yard");
    EXPECT_TRUE(s.layer->isVisible());
    EXPECT_EQ(s.layer->getParent(), LayerManager::getInstance().get_layer_model().get());
    EXPECT_EQ(s.sence->getPosition(), eng::Vec2(320, 568));
    EXPECT_FLOAT_EQ(s.sence->getScale(), 1.5f);
    // This is the size without the scale. On the screen the yard covers 384 * 1.5 = 576 by 320 *
    // 1.5 = 480 points.
    EXPECT_EQ(s.sence_size, eng::Size(384, 320));
    EXPECT_EQ(s.m_fubenTime, 0);
    EXPECT_EQ(s.fubenHp, 100);
    EXPECT_EQ(s.armor, 7);
    EXPECT_TRUE(s.getRawer().empty());
    EXPECT_FALSE(s.m_timer.isIdle());
    EXPECT_EQ(manager().getFubenID(), 1);
    EXPECT_EQ(manager().getFubenType(), 1);
    // No free gun and the default second-gun list "1,0": gun 1.
    ASSERT_TRUE(s.m_hero);
    EXPECT_EQ(s.m_hero->gun, 1);
    EXPECT_EQ(s.m_hero->node->getParent(), s.sence.get());
    EXPECT_EQ(profile().getUseGun(), 1);
    EXPECT_FALSE(s.Mercenary) << "no mercenary by default";
    // The hero stands on the open middle cell, and the bar shows full hit points.
    EXPECT_EQ(manager().cellOf(s.m_hero->getPosition()), std::make_pair(6, 5));
    // Both labels carry the current value and the limit: 100 is the full hit points, and the 3
    // comes from winModeValue of raid 1.
    EXPECT_EQ(manager().getHpLabel()->getString(), "血量 100/100");
    EXPECT_EQ(manager().getGoalLabel()->getString(), "击杀 0/3");

    // A new raid clears the map picture's children and the old hero with them.
    s.enter_sence(2, 1);
    // Raid 2 sends no monsters, so the one child left is the new hero's node.
    EXPECT_EQ(s.sence->getChildrenCount(), 1u);
}

// The free gun comes first, then the first entry of the list that is not 0, then no gun at all:
// "0,3" gives gun 3 and "0,0" gives gun 0. Except with a free gun, the choice is also stored as
// the gun in use.
TEST_F(GameFireSenceTest, TheHeroTakesTheFreeGunElseTheSecondGunList) {
    struct Case {
        int freeGun;
        const char* list;
        int hero, useGun;
    };
    const Case cases[] = {
        {3, "2,1", 3, 1},  // a free gun: the gun in use stays as stored (1)
        {0, "2,3", 2, 2},
        {0, "0,3", 3, 3},
        {0, "0,0", 0, 0},
    };
    for (const auto& c : cases) {
        // Without the key the gun in use falls back to 1. Removing it on each pass keeps one row's
        // result from reaching the next.
        eng::KeyValueStore::shared().remove("raidUseGun");
        eng::KeyValueStore::shared().setString("raidSecondGun", c.list);
        GameUIManager::create_window("CTask");
        GameUIManager::find<DlgCTask>("CTask")->setFreeGun(c.freeGun);
        scene_().enter_sence(2, 1);
        ASSERT_TRUE(scene_().m_hero);
        EXPECT_EQ(scene_().m_hero->gun, c.hero) << c.list;
        EXPECT_EQ(profile().getUseGun(), c.useGun) << c.list;
    }

    // A free gun is for the one raid: once that raid is over the list holds again.
    eng::KeyValueStore::shared().setString("raidSecondGun", "2,1");
    GameUIManager::find<DlgCTask>("CTask")->setFreeGun(3);
    scene_().enter_sence(6, 1);
    EXPECT_EQ(scene_().m_hero->gun, 3);
    ASSERT_TRUE(playUntil([this] { return settlementShown(); }, 10));
    // The free gun is cleared when the raid ends, not when it starts. Since CTask keeps it until
    // then, the second raid below is the one that shows the list back in use, with gun 2.
    EXPECT_EQ(GameUIManager::find<DlgCTask>("CTask")->getFreeGun(), 0);
    scene_().enter_sence(6, 1);
    EXPECT_EQ(scene_().m_hero->gun, 2);
}

// Covers both ways to miss a record: an id that its table lacks, and a type that has no table. In
// both cases the scene must stay as init left it, with the layer hidden and no tick running,
// because a half-started raid would run without a record.
TEST_F(GameFireSenceTest, AnUnknownRaidStartsNothing) {
    scene_().enter_sence(9, 1);
    scene_().enter_sence(1, 4);
    EXPECT_TRUE(printed("raid 9 of type 1 has no record; it does not start"));
    EXPECT_TRUE(printed("raid 1 of type 4 has no record; it does not start"));
    EXPECT_FALSE(scene_().m_fuben);
    EXPECT_FALSE(scene_().layer->isVisible());
    EXPECT_TRUE(scene_().m_timer.isIdle());
}

TEST_F(GameFireSenceTest, FloorGridReadsFloorBeforeSkyInCapitals) {
    EXPECT_EQ(scene_().isInTheBarrier(10, 10), 0) << "no tile map yet";
    scene_().enter_sence(2, 1);
    // 0 is open, 1 floor and 2 sky, with rows from the top. In the first row tile 3 has both
    // properties and becomes 1, because floor is looked at first, and tile 4 becomes 0, because
    // "true" is not "TRUE". In the second row tile 5 has floor "FALSE" and falls through to its
    // sky property, giving 2.
    const GameFireSence::BlockMap want = {{1, 2, 1, 0}, {2, 0, 0, 2}, {2, 1, 0, 1}};
    EXPECT_EQ(scene_().m_blockmap, want);

    // The map is 128 x 96 points; rows count from the top.
    struct Case {
        float x, y;
        int value;
    };
    // The column is x / 32 and the row (96 - y) / 32, both cut to whole numbers: (80, 50) is
    // column 2, row 1, an open cell. Points exactly on the right or bottom edge belong to the last
    // column or row, so (128, 0) reads column 3, row 2. Anything beyond the edges counts as 1,
    // which keeps walkers on the map.
    const Case cases[] = {
        {-0.5f, 50, 1},  {50, -0.5f, 1},  {128.5f, 50, 1}, {50, 96.5f, 1},  // outside
        {0, 95, 1},      {40, 95, 2},     {0, 50, 2},      {80, 50, 0},     // inside
        {0, 96, 1},      {127, 10, 1},                                     // left and top edges
        {128, 95, 0},    {128, 50, 2},    {40, 0, 1},      {128, 0, 1},     // right and bottom edges
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene_().isInTheBarrier(c.x, c.y), c.value) << c.x << "," << c.y;

    EXPECT_EQ(scene_().tileCoordForPosition(40, 95), std::make_pair(1, 0));
    // The height is 96 - row * 32, so row 0 gives 96, the top edge of the map.
    EXPECT_EQ(scene_().PositionFortileCoord(1, 0), eng::Vec2(32, 96));
    // 70 / 32 gives column 2 and (96 - 20) / 32 row 2. The way back yields (2 * 32, 96 - 2 * 32) =
    // (64, 32), a corner and not the point that went in.
    const auto [col, row] = scene_().tileCoordForPosition(70, 20);
    const eng::Vec2 corner = scene_().PositionFortileCoord(col, row);
    EXPECT_EQ(corner, eng::Vec2(64, 32)) << "the top left corner of the tile under the point";
}

TEST_F(GameFireSenceTest, AMapWithoutAFloorLayerLeavesTheGridOpen) {
    scene_().enter_sence(3, 1);
    EXPECT_TRUE(printed("tile map uix/sence/nofloor.tmx: no layer floorLayer; the floor grid stays open"));
    EXPECT_EQ(scene_().m_blockmap, (GameFireSence::BlockMap{{0, 0}, {0, 0}}));
    EXPECT_EQ(scene_().isInTheBarrier(10, 10), 0);
    // The border does not come from the layer: left of the map is closed even when the grid is
    // open throughout.
    EXPECT_EQ(scene_().isInTheBarrier(-1, 10), 1);
}

TEST_F(GameFireSenceTest, OnlyTheFirstWarningAndWaveOfASecondFire) {
    // With a gun the hero could shoot the first zombie before the last count, and kinds() would no
    // longer show which waves came.
    unarmedHero();
    scene_().enter_sence(1, 1);
    // Sorted, so that the comparison does not depend on the order in which the manager keeps its
    // monsters.
    auto kinds = [] {
        std::vector<int> k;
        for (const auto& m : manager().getMonsters()) k.push_back(m->getKind());
        std::sort(k.begin(), k.end());
        return k;
    };
    ticks(2);  // seconds 0, 1
    ASSERT_TRUE(manager().getBanner());
    EXPECT_EQ(manager().getBanner()->getString(), "尸群正在逼近！");
    EXPECT_TRUE(manager().getBanner()->getParent()->getParent() == scene_().layer.get()) << "on the map layer";
    ticks(1);  // second 2: wave 5 (one kind 1), not wave 6
    EXPECT_EQ(kinds(), std::vector<int>{1});
    // Second 3 brings the warning and second 4 the wave. The banner is then already one tick, 60
    // frames, old, which is why 60 frames are taken off its two seconds below.
    ticks(2);  // seconds 3, 4
    EXPECT_EQ(manager().getBanner()->getString(), "丧尸犬来袭！");
    EXPECT_EQ(kinds(), (std::vector<int>{1, 3}));
    // The banner stays two seconds.
    step(framesFor(GameSenceManager::kBannerSeconds) - 60);
    EXPECT_TRUE(manager().getBanner());
    step(60);
    EXPECT_FALSE(manager().getBanner());
}

TEST_F(GameFireSenceTest, AWaveSendsItsKindsFromTheEdgeWithTheirTableLooks) {
    unarmedHero();
    scene_().enter_sence(1, 1);
    // The waves are sent by hand and no frame is stepped, so the tick adds nothing of its own.
    // Wave 6 is two of kind 2 and wave 7 one of kind 3, three monsters in all, still at the places
    // where they entered.
    manager().manager_monster(6);
    manager().manager_monster(7);
    const auto& monsters = manager().getMonsters();
    ASSERT_EQ(monsters.size(), 3u);
    for (const auto& m : monsters) {
        const auto* r = data_monsterConfigs.find(m->getKind());
        ASSERT_TRUE(r);
        EXPECT_EQ(m->getBlood(), r->blood);
        // The table's moveSpeed is multiplied by 20 to give the walking speed.
        EXPECT_FLOAT_EQ(m->getSpeed(), float(r->moveSpeed * 20));
        EXPECT_EQ(m->getSprite()->getParent(), scene_().sence.get()) << "on the map picture";
        const auto [c, row] = manager().cellOf(m->getPosition());
        // Near the edge means the two outermost cells on any side: columns 0, 1, 10 and 11 or rows
        // 0, 1, 8 and 9 of the 12 by 10 yard. The barrier check after it makes sure that none of
        // them entered on a wall or roof.
        EXPECT_TRUE(c < 2 || row < 2 || c >= 10 || row >= 8) << "near the edge: " << c << "," << row;
        EXPECT_EQ(scene_().isInTheBarrier(m->getPosition().x, m->getPosition().y), 0);
    }
    // A kind the zombie table lacks comes to nothing.
    manager().manager_monster(99);
    EXPECT_EQ(monsters.size(), 3u);
}

TEST_F(GameFireSenceTest, MonstersWalkOnlyOpenGroundToTheHeroAndReplanWhenItMoves) {
    unarmedHero();
    scene_().enter_sence(5, 1);
    // Two ticks cover seconds 0 and 1, and raid 5 sends its one monster in second 1.
    ticks(2);
    ASSERT_EQ(manager().getMonsters().size(), 1u);
    const auto monster = manager().getMonsters().front();
    auto hero = manager().getHero();
    float closest = 1e9f;
    for (int f = 0; f < framesFor(20) && monster->getState() == RaidMonster::State::Walk; ++f) {
        step();
        const eng::Vec2 p = monster->getPosition();
        // Checked on every frame and not just at the end, so a short cut across the corner of a
        // wall fails as well.
        ASSERT_EQ(scene_().isInTheBarrier(p.x, p.y), 0) << "at " << p.x << "," << p.y;
        closest = std::min(closest, p.distance(hero->getPosition()));
    }
    EXPECT_EQ(monster->getState(), RaidMonster::State::Strike);
    EXPECT_LE(closest, GameSenceManager::kReach);

    // The hero steps off while the monster walks to it: the way is planned
    // again at once.
    hero->setPosition(manager().centreOf({9, 8}));
    step(framesFor(1.5));
    ASSERT_EQ(monster->getState(), RaidMonster::State::Walk);
    EXPECT_EQ(monster->plannedGoal(), std::make_pair(9, 8));
    // Then to the far side of the wall: the monster walks round it.
    const eng::Vec2 away = manager().centreOf({1, 2});
    hero->setPosition(away);
    step();
    // One frame is enough for the new goal. The wall fills column 3 in rows 0 to 7, so from the
    // right side the way to column 1 leads down through row 8 or 9.
    EXPECT_EQ(monster->plannedGoal(), std::make_pair(1, 2));
    for (int f = 0; f < framesFor(30) && monster->getState() != RaidMonster::State::Strike; ++f) {
        step();
        const eng::Vec2 p = monster->getPosition();
        ASSERT_EQ(scene_().isInTheBarrier(p.x, p.y), 0) << "at " << p.x << "," << p.y;
    }
    EXPECT_EQ(monster->getState(), RaidMonster::State::Strike);
    EXPECT_LE(monster->getPosition().distance(away), GameSenceManager::kReach);
}

TEST_F(GameFireSenceTest, AMonsterWhoseNextCellClosesWalksRoundIt) {
    unarmedHero();
    scene_().enter_sence(5, 1);
    ticks(2);
    ASSERT_EQ(manager().getMonsters().size(), 1u);
    const auto monster = manager().getMonsters().front();
    // Behind the wall: the only way goes through the two-cell gap at its foot.
    const eng::Vec2 away = manager().centreOf({1, 2});
    manager().getHero()->setPosition(away);
    // Holds the gap cell once it has been closed. It keeps the loop from closing the second gap
    // cell too, which would leave no way at all, and proves afterwards that the monster really
    // came to the gap.
    std::optional<GameSenceManager::Cell> closed;
    for (int f = 0; f < framesFor(40) && monster->getState() != RaidMonster::State::Strike; ++f) {
        step();
        const eng::Vec2 p = monster->getPosition();
        ASSERT_EQ(scene_().isInTheBarrier(p.x, p.y), 0) << "at " << p.x << "," << p.y;
        const eng::Vec2* next = monster->nextPoint();
        if (closed || !next) continue;
        const auto cell = manager().cellOf(*next);
        // The gap cell it heads for closes before it steps in; the other stays open.
        if (cell.first == 3 && manager().cellOf(p).first > 3) {
            // The grid is indexed by row and then column, while a cell is a (column, row) pair, so
            // cell.second comes first. The value is written straight into the grid with no call to
            // tell the monster, which has to notice the closed cell by itself.
            scene_().m_blockmap[size_t(cell.second)][3] = 1;
            closed = cell;
        }
    }
    ASSERT_TRUE(closed) << "the way never led through the gap";
    EXPECT_EQ(monster->getState(), RaidMonster::State::Strike);
    EXPECT_LE(monster->getPosition().distance(away), GameSenceManager::kReach);
}

// A strike costs the attack less the armour, but at least 0: 5 - 0 = 5, 5 - 3 = 2, and 5 - 9 is
// taken as 0. After two strikes the cases stand at 90, 96 and 100 hit points.
TEST_F(GameFireSenceTest, AStrikeTakesTheAttackLessTheArmourOnceASecondNeverBelowZero) {
    struct Case {
        int armor, perStrike;
    };
    // The giant zombie king attacks for 5.
    for (const Case c : {Case{0, 5}, Case{3, 2}, Case{9, 0}}) {
        unarmedHero();
        eng::KeyValueStore::shared().setInt("raidArmor", c.armor);
        scene_().enter_sence(5, 1);
        ASSERT_TRUE(playUntil([] {
            return !manager().getMonsters().empty() &&
                   manager().getMonsters().front()->getState() == RaidMonster::State::Strike;
        }, 30)) << c.armor;
        // Reaching the hero costs nothing yet. The first strike lands a full second after the
        // monster stops, and the one extra frame below makes sure that second is over.
        EXPECT_EQ(scene_().fubenHp, 100);
        step(framesFor(1) + 1);
        EXPECT_EQ(scene_().fubenHp, 100 - c.perStrike) << c.armor;
        step(framesFor(1));
        EXPECT_EQ(scene_().fubenHp, 100 - 2 * c.perStrike) << c.armor;
    }
    scene_().setFubenHP(3);
    step(framesFor(1) + 1);
    EXPECT_EQ(scene_().fubenHp, 3) << "armour 9 stops it all";
    eng::KeyValueStore::shared().setInt("raidArmor", 0);
    // Armour is read when a raid starts, so the 0 just stored needs a new raid to take effect.
    scene_().enter_sence(5, 1);
    ASSERT_TRUE(playUntil([] {
        return !manager().getMonsters().empty() &&
               manager().getMonsters().front()->getState() == RaidMonster::State::Strike;
    }, 30));
    scene_().setFubenHP(3);
    step(framesFor(1) + 1);
    // 3 - 5 would be -2; the hit points stop at 0, and the label shows the same.
    EXPECT_EQ(scene_().fubenHp, 0);
    EXPECT_EQ(manager().getHpLabel()->getString(), "血量 0/100");
}

TEST_F(GameFireSenceTest, TheHerosFireWinsAKillGoalRaid) {
    scene_().enter_sence(4, 1);
    EXPECT_EQ(manager().getDestroyedCount(), 0);
    auto hero = manager().getHero();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->gun, 1);
    // The machine gun at the first ratings: 20 a shot, 2.2 shots a second.
    EXPECT_DOUBLE_EQ(hero->damage, 20);
    EXPECT_NEAR(hero->interval, 1 / 2.2, 1e-6);
    EXPECT_FLOAT_EQ(hero->range, 900);
    // lastEndCode stays empty until the raid has ended, banner included, so this waits past the
    // last kill. Unlike the raids won by time, this one depends on the hero hitting within the 40
    // seconds.
    ASSERT_TRUE(playUntil([] { return manager().lastEndCode().has_value(); }, 40));
    EXPECT_EQ(*manager().lastEndCode(), 0);
    EXPECT_EQ(manager().getDestroyedCount(), 3);
    // Three zombies of 100 hit points take five shots each.
    EXPECT_GE(hero->shots, 15);
    EXPECT_TRUE(settlementShown());

    // A new raid starts its kill count again.
    GameUIManager::hide_window("CSettlement");
    scene_().enter_sence(4, 1);
    EXPECT_EQ(manager().getDestroyedCount(), 0);
    EXPECT_EQ(manager().getGoalLabel()->getString(), "击杀 0/3");
}

TEST_F(GameFireSenceTest, TheHerosGunTakesItsNumbersFromTheTableAtTheProfilesRatings) {
    profile().setMachineGunRating(3, 4, 1);
    profile().setRocketRating(2, 3, 2);
    profile().setConnonRating(4, 2, 3);
    scene_().enter_sence(2, 1);
    struct Case {
        int gun;
        double damage;
        float interval, range;
        int salvo;
        float blast;
    };
    // The sums are base value and rating bonus. Gun 2 at ratings 2, 3, 2 has damage 106, 45
    // seconds between shots and a salvo of 2 + 2 * 3 = 8; gun 3 alone has a blast, as wide as its
    // range. The ratings must be set before change_hero, which works the numbers out.
    const Case cases[] = {
        {1, 20 + 32, 1 / 2.8f, 900, 1, 0},
        {2, 100 + 6, 55 - 10, 10000, 2 + 2 * 3, 0},
        {3, 150 + 96, 55 - 15, 280, 1, 280},
    };
    for (const Case& c : cases) {
        scene_().change_hero(c.gun);
        const auto& h = *scene_().m_hero;
        EXPECT_DOUBLE_EQ(h.damage, c.damage) << c.gun;
        EXPECT_NEAR(h.interval, c.interval, 1e-5) << c.gun;
        EXPECT_FLOAT_EQ(h.range, c.range) << c.gun;
        EXPECT_EQ(h.salvo, c.salvo) << c.gun;
        EXPECT_FLOAT_EQ(h.blast.width, c.blast) << c.gun;
    }
}

TEST_F(GameFireSenceTest, TheHeroFiresAtTheNearestInRangeAndATapAimsIt) {
    scene_().enter_sence(5, 1);
    // The clock is stopped, so no wave of the raid joins the two monsters sent by hand, and the
    // hero fires only when the test calls its tick.
    scene_().gamePuse();
    auto hero = manager().getHero();
    manager().manager_monster(1);
    manager().manager_monster(1);
    ASSERT_EQ(manager().getMonsters().size(), 2u);
    auto near = manager().getMonsters()[0], far = manager().getMonsters()[1];
    // Put them by hand: one close, one further off, both out of reach.
    hero->range = 200;
    const eng::Vec2 h = hero->getPosition();
    // Moves a monster by giving it a path of one point and walking it for 100 seconds, long enough
    // to arrive. The path is emptied afterwards so that it stays there. The goal (-1, -1) is a
    // cell that does not exist.
    auto placeAt = [](const std::shared_ptr<RaidMonster>& m, eng::Vec2 p) {
        m->setPath({p}, {-1, -1});
        m->walk(100);
        m->setPath({}, {-1, -1});
    };
    placeAt(near, h + eng::Vec2(0, 96));
    placeAt(far, h + eng::Vec2(160, 0));
    // The monsters stand 96 and 160 points away, both within the range of 200, so only the choice
    // of the nearest decides. One second is longer than the machine gun's interval of about 0.45,
    // which makes a shot due.
    hero->tick(1, manager().getMonsters(), {});
    EXPECT_LT(near->getBlood(), 500);
    EXPECT_EQ(far->getBlood(), 500);
    // Out of range nothing is fired at.
    hero->range = 80;
    const int shots = hero->shots;
    hero->tick(1, manager().getMonsters(), {});
    EXPECT_EQ(hero->shots, shots);
    hero->range = 200;

    // A tap on the far one aims the hero at it, through the raid's own screen.
    GameUIManager::show_window("CGame");
    tap(onScreen(far->getPosition()));
    EXPECT_EQ(hero->aimed(), far);
    // The near monster was already hit above, so its present blood is the value to compare with,
    // not the full 500.
    const double nearBlood = near->getBlood();
    hero->tick(1, manager().getMonsters(), {});
    EXPECT_LT(far->getBlood(), 500);
    EXPECT_EQ(near->getBlood(), nearBlood);
    // A drag is no tap.
    touch(eng::TouchPhase::Began, onScreen(near->getPosition()));
    touch(eng::TouchPhase::Moved, onScreen(near->getPosition()) + eng::Vec2(40, 0));
    touch(eng::TouchPhase::Ended, onScreen(near->getPosition()) + eng::Vec2(40, 0));
    EXPECT_EQ(hero->aimed(), far);
}

TEST_F(GameFireSenceTest, MonstersReachingTheHeroLoseTheRaidAndAFallenTypeThreeEndsWithZero) {
    unarmedHero();
    scene_().enter_sence(1, 3);
    EXPECT_EQ(scene_().m_fuben->winModeValue, 62);
    playUntilOffered(90);
    EXPECT_EQ(scene_().fubenHp, 0);
    EXPECT_FALSE(settlementShown());
    tap(game()->giveUpButton);
    EXPECT_FALSE(game()->isOfferingRevive());
    step(framesFor(DlgCGame::kGrowSeconds + DlgCGame::kHoldSeconds) + 2);
    ASSERT_TRUE(manager().lastEndCode());
    // The raid was lost, yet type 3 ends with code 0, the same as a win.
    EXPECT_EQ(*manager().lastEndCode(), 0);
    EXPECT_TRUE(settlementShown());
}

TEST_F(GameFireSenceTest, EachRaidTypeReadsItsOwnTable) {
    struct Case {
        int type;
        const char* map;
        int goal;
    };
    for (const Case c : {Case{1, "yard", 3}, Case{2, "tiny", 61}, Case{3, "yard", 62}}) {
        // The id stays 1 throughout, so only the type can lead to the different records.
        scene_().enter_sence(1, c.type);
        ASSERT_TRUE(scene_().m_fuben) << c.type;
        EXPECT_EQ(scene_().m_fuben->mapName, c.map) << c.type;
        EXPECT_EQ(scene_().m_fuben->winModeValue, c.goal) << c.type;
        EXPECT_EQ(manager().getFubenType(), c.type);
    }
}

TEST_F(GameFireSenceTest, WinByTimeAtSecondSixtyUnlessTheHitPointsRanOut) {
    scene_().enter_sence(2, 1);
    ticks(60);  // seconds 0 to 59
    // Sixty ticks end with second 59, so a raid won at second 60 must still be running here. One
    // tick more reaches the goal, and the end code follows only after the banner has grown and
    // held.
    EXPECT_FALSE(manager().lastEndCode());
    ticks(1);  // second 60, then the end banner
    step(framesFor(DlgCGame::kGrowSeconds + DlgCGame::kHoldSeconds) + 2);
    ASSERT_TRUE(manager().lastEndCode());
    EXPECT_EQ(*manager().lastEndCode(), 0);

    // Hit points at 0 before second 60: lost, with a revive offer.
    scene_().enter_sence(2, 1);
    ticks(59);
    scene_().setFubenHP(0);
    ticks(1);
    // The first half of the test left code 0 behind. Finding none here shows that enter_sence
    // clears it and that an open offer does not yet count as an end.
    EXPECT_FALSE(manager().lastEndCode());
    ASSERT_TRUE(game());
    EXPECT_TRUE(game()->isOfferingRevive());
    EXPECT_TRUE(scene_().m_timer.isIdle()) << "the raid waits for the answer";
}

TEST_F(GameFireSenceTest, AHealingMercenaryStopsAtOneHundred) {
    eng::KeyValueStore::shared().setInt("raidMercenary", 1);  // skill type 1, value 5
    scene_().enter_sence(2, 1);
    ASSERT_TRUE(scene_().Mercenary);
    EXPECT_EQ(scene_().Mercenary->skillType, 1);
    EXPECT_EQ(scene_().Mercenary->skillValue, 5);
    scene_().setFubenHP(97);
    ticks(1);
    // 97 + 5 would be 102 and is cut to 100; from 90 the same tick gives 95.
    EXPECT_EQ(scene_().fubenHp, 100);
    scene_().setFubenHP(90);
    ticks(1);
    EXPECT_EQ(scene_().fubenHp, 95);
    // At 0 the tick loses the raid; the healer does not lift it off the floor.
    scene_().setFubenHP(0);
    ticks(1);
    // The loss is decided before the healing in the same tick. In the other order the hero would
    // stand at 5 and could never fall while a healer is with him.
    EXPECT_EQ(scene_().fubenHp, 0);
    EXPECT_TRUE(game() && game()->isOfferingRevive());

    // A raid started without one has none, even after one that had.
    eng::KeyValueStore::shared().setInt("raidMercenary", 0);
    scene_().enter_sence(2, 1);
    EXPECT_FALSE(scene_().Mercenary);
}

TEST_F(GameFireSenceTest, ALossEndsWithCodeOneButZeroInARaidOfTypeThree) {
    struct Case {
        int type;
        int code;
        const char* banner;
    };
    for (const Case c : {Case{1, 1, "副本失败"}, Case{2, 1, "副本失败"}, Case{3, 0, "副本胜利"}}) {
        // Type 1 takes raid 2, which sends no monsters; the tables of types 2 and 3 hold nothing
        // but raid 1. The single tick below is second 0, before any wave, so the loss comes from
        // the hit points set by hand.
        scene_().enter_sence(c.type == 1 ? 2 : 1, c.type);
        scene_().setFubenHP(0);
        ticks(1);
        ASSERT_TRUE(game() && game()->isOfferingRevive()) << c.type;
        EXPECT_FALSE(settlementShown());
        tap(game()->giveUpButton);
        EXPECT_EQ(game()->banner->getString(), c.banner) << c.type;
        step(framesFor(DlgCGame::kGrowSeconds + DlgCGame::kHoldSeconds) + 2);
        ASSERT_TRUE(manager().lastEndCode()) << c.type;
        EXPECT_EQ(*manager().lastEndCode(), c.code) << c.type;
        EXPECT_TRUE(settlementShown());
        // The settlement goes by the end code and not by the hit points, so a fallen raid of type
        // 3 reads as completed.
        EXPECT_EQ(settlement()->result->getString(), c.code == 0 ? "副本完成" : "副本失败");
        // Hidden again, or the check on the next pass that no settlement shows before the answer
        // would fail.
        GameUIManager::hide_window("CSettlement");
    }
}

TEST_F(GameFireSenceTest, ReviveRestoresTheRaidAndItsBlastClearsTheHerosSide) {
    unarmedHero();
    scene_().enter_sence(4, 1);
    // Waits until all three are striking, because the blast kills what stands by the hero and the
    // count of 3 further down needs every one of them there.
    ASSERT_TRUE(playUntil([] {
        const auto& ms = manager().getMonsters();
        return ms.size() == 3 && std::all_of(ms.begin(), ms.end(), [](const auto& m) {
                   return m->getState() == RaidMonster::State::Strike;
               });
    }, 30));
    scene_().setFubenHP(2);
    playUntilOffered(5);
    EXPECT_EQ(scene_().fubenHp, 0);
    EXPECT_TRUE(scene_().m_timer.isIdle()) << "the raid waits for the answer";
    const int at = scene_().m_fubenTime;
    // The monsters stand still while the offer is open.
    const eng::Vec2 still = manager().getMonsters().front()->getPosition();
    step(framesFor(2));
    EXPECT_EQ(scene_().m_fubenTime, at);
    EXPECT_EQ(manager().getMonsters().front()->getPosition(), still);

    tap(game()->reviveButton);
    EXPECT_FALSE(game()->isOfferingRevive());
    EXPECT_EQ(scene_().fubenHp, 100);
    EXPECT_FALSE(manager().isPaused());
    EXPECT_FALSE(scene_().m_timer.isIdle());
    EXPECT_GT(scene_().sence->getNumberOfRunningActions(), 0u) << "the blast shakes the map";
    // The three kills count towards the goal of raid 4, which is also 3, so the revive itself
    // makes the raid winnable on the next tick.
    EXPECT_EQ(manager().getDestroyedCount(), 3) << "and kills what stood by the hero";
    // The kill goal is met: the next tick wins.
    ticks(1);
    step(framesFor(DlgCGame::kGrowSeconds + DlgCGame::kHoldSeconds) + 2);
    ASSERT_TRUE(manager().lastEndCode());
    EXPECT_EQ(*manager().lastEndCode(), 0);
}

TEST_F(GameFireSenceTest, TheEndBannerPlaysBeforeTheSettlement) {
    eng::KeyValueStore::shared().setInt("raidArmor", 4);
    scene_().enter_sence(6, 1);
    // Changes the stored armour while the raid runs. Reading 4 at the end shows that the raid
    // writes back the value it took at the start, over whatever was stored meanwhile.
    eng::KeyValueStore::shared().setInt("raidArmor", 99);
    // Raid 6 is won at second 3, which is the fourth tick.
    ticks(4);
    ASSERT_TRUE(game());
    EXPECT_TRUE(GameUIManager::get_win_status("CGame"));
    EXPECT_TRUE(game()->banner->isVisible());
    EXPECT_EQ(game()->banner->getString(), "副本胜利");
    EXPECT_FALSE(settlementShown());
    step(framesFor(DlgCGame::kGrowSeconds + DlgCGame::kHoldSeconds) + 2);
    EXPECT_TRUE(settlementShown());
    EXPECT_FALSE(GameUIManager::get_win_status("CGame"));
    EXPECT_EQ(profile().getArmor(), 4) << "the armour read at the start is stored back";
}

TEST_F(GameFireSenceTest, TheSettlementShowsTheRaidAndItsCloseButtonLeavesIt) {
    GameUIManager::registerWindow("lobby", [] { return std::make_unique<LobbyStandIn>(); });
    GameUIManager::show_window("lobby");
    scene_().enter_sence(6, 1);
    EXPECT_FALSE(GameUIManager::get_win_status("lobby")) << "the raid takes the screen";
    // Set after enter_sence, since starting a raid empties the rewards. Item 1 is shown by its
    // name, while 42 falls back to the plain word for an item with its number.
    scene_().setRawer({{1, 2}, {42, 1}});
    ASSERT_TRUE(playUntil([this] { return settlementShown(); }, 10));
    auto* s = settlement();
    EXPECT_EQ(s->result->getString(), "副本完成");
    EXPECT_EQ(s->kills->getString(), "击杀：0");
    EXPECT_EQ(s->seconds->getString(), "用时：3秒");
    EXPECT_EQ(s->rewards->getString(), "奖励：武器跃升×2  道具42×1");
    EXPECT_FALSE(scene_().layer->isVisible()) << "the raid was left before";

    // A second raid started before the first was left keeps the lobby to go back to.
    scene_().enter_sence(6, 1);
    // Waits for the end code and not for the settlement, which is still on show from the first
    // raid and would end the wait at once.
    ASSERT_TRUE(playUntil([] { return manager().lastEndCode().has_value(); }, 10));
    ASSERT_TRUE(settlementShown());
    tap(s->closeButton);
    EXPECT_FALSE(settlementShown());
    EXPECT_TRUE(GameUIManager::get_win_status("lobby"));
    // The remembered screens are dropped once they have been shown again, so the next raid starts
    // with an empty list.
    EXPECT_TRUE(scene_().screensBefore().empty());
}

TEST_F(GameFireSenceTest, PauseAndContinueStopAndRestartTheTick) {
    scene_().enter_sence(2, 1);
    ticks(1);
    scene_().gamePuse();
    const int at = scene_().m_fubenTime;
    step(framesFor(3));
    EXPECT_EQ(scene_().m_fubenTime, at);
    eng::KeyValueStore::shared().setInt("raidSensitivity", 40);
    scene_().gameContinue();
    // A stored 40 gives factor 3; the drag test below stores 20 and gets 2.
    EXPECT_FLOAT_EQ(scene_().Sensitivity, 3.0f) << "the drag factor is read again";
    scene_().gameContinue();  // a second call keeps the one timer
    ticks(1);
    // Two timers started together would run out in the same frame and leave at + 2.
    EXPECT_EQ(scene_().m_fubenTime, at + 1);
    scene_().gameOut();
    EXPECT_TRUE(scene_().m_timer.isIdle());
    EXPECT_FALSE(scene_().layer->isVisible());
}

TEST_F(GameFireSenceTest, DraggingMovesTheMapAgainstTheFingerWithinItsEdges) {
    // The setting is stored first because gameContinue reads it. The pause right after stops the
    // clock that the call started, before the raid itself begins.
    eng::KeyValueStore::shared().setInt("raidSensitivity", 20);
    scene_().gameContinue();  // factor 2
    scene_().gamePuse();
    scene_().enter_sence(2, 1);
    auto& map = *scene_().sence;
    // A hidden layer takes nothing.
    scene_().layer->setVisible(false);
    touch(eng::TouchPhase::Began, {300, 500});
    EXPECT_FALSE(scene_().on_touch);
    touch(eng::TouchPhase::Ended, {300, 500});
    scene_().layer->setVisible(true);

    touch(eng::TouchPhase::Began, {300, 500});
    EXPECT_TRUE(scene_().on_touch);
    touch(eng::TouchPhase::Moved, {310, 480});
    // The finger moved by (10, -20). At factor 2 and against the finger that is (-20, +40), from
    // (320, 568) to (300, 608).
    EXPECT_EQ(map.getPosition(), eng::Vec2(300, 608));
    // The picture is 800 x 1200 at scale 1.5: x stays in [40, 600], y in [236, 900].
    touch(eng::TouchPhase::Moved, {610, 280});
    // Without limits the map would now be at (-300, 1008). Half the scaled picture is 600 by 900,
    // so x may not fall below 640 - 600 = 40 nor y rise above 900, or the edge of the picture
    // would come into the canvas.
    EXPECT_EQ(map.getPosition(), eng::Vec2(40, 900));
    touch(eng::TouchPhase::Moved, {0, 1100});
    EXPECT_EQ(map.getPosition(), eng::Vec2(600, 236));
    // A second finger is not taken while the first holds.
    touch(eng::TouchPhase::Began, {100, 100}, 1);
    touch(eng::TouchPhase::Moved, {200, 200}, 1);
    EXPECT_EQ(map.getPosition(), eng::Vec2(600, 236));
    touch(eng::TouchPhase::Ended, {200, 200}, 1);
    // A cancelled touch ends the hold like a lift.
    touch(eng::TouchPhase::Cancelled, {0, 1100});
    EXPECT_FALSE(scene_().on_touch);
    touch(eng::TouchPhase::Began, {0, 0});
    EXPECT_TRUE(scene_().on_touch);
    touch(eng::TouchPhase::Ended, {0, 0});
}

TEST_F(GameFireSenceTest, UpperLimitWinsWhenThePictureIsNarrowerThanTheCanvas) {
    writePicture("uix/sence/narrow.jpg", 200, 200);
    scene_().sence->setTexture("uix/sence/narrow.jpg");
    // enter_sence normally fills sence_size. No raid starts here, so the size of the new picture
    // is copied by hand, after the texture has been changed.
    scene_().sence_size = scene_().sence->getContentSize();
    scene_().layer->setVisible(true);
    touch(eng::TouchPhase::Began, {300, 500});
    // Raising to the lower limit first and cutting to the upper one last gives 150 on both axes.
    // In the other order the map would end at 490 and 986.
    touch(eng::TouchPhase::Moved, {200, 400});
    // Limits [640 - 150, 150] and [1136 - 150, 150] cross: both end at 150.
    EXPECT_EQ(scene_().sence->getPosition(), eng::Vec2(150, 150));
    touch(eng::TouchPhase::Ended, {200, 400});
}

TEST_F(GameFireSenceTest, TheBlastShakesTheMapAndEndsWhereItBegan) {
    scene_().enter_sence(2, 1);
    scene_().gamePuse();
    scene_().BoomEff();
    step(1);
    EXPECT_NE(scene_().sence->getPosition(), eng::Vec2(320, 568));
    // The shake is made of four moves of 0.03 and four of 0.05 seconds, 0.32 in all; two spare
    // frames let it finish. It runs on although the raid is paused.
    step(framesFor(4 * 0.03 + 4 * 0.05) + 2);
    EXPECT_EQ(scene_().sence->getNumberOfRunningActions(), 0u);
    // Compared with a tolerance, since the way back is a sum of float steps.
    EXPECT_NEAR(scene_().sence->getPositionX(), 320, 1e-3);
    EXPECT_NEAR(scene_().sence->getPositionY(), 568, 1e-3);
}

TEST_F(GameFireSenceTest, TheRaidScreensStandOutsideTheSixteen) {
    const auto names = GameUIManager::get_All_windwos();
    for (const char* n : {"CTask", "CGame", "CSettlement"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_EQ(names.size(), 19u);
}

// The shipped tables and the generated maps they name.
class RaidAssetsTest : public vtest::EngineFixture {};

TEST_F(RaidAssetsTest, EveryRaidNamesAGeneratedMapWithAllThreeKindsOfTile) {
    // This fixture loads no content tables, so the test loads the raid tables itself and clears
    // them at the end, leaving no shipped raids behind for other tests.
    ASSERT_TRUE(loadRaidTables());
    int raids = 0;
    for (int type = 1; type <= 3; ++type) {
        const auto* table = raidTableOfType(type);
        ASSERT_TRUE(table);
        EXPECT_FALSE(table->empty()) << type;
        for (const auto& [id, raid] : *table) {
            ++raids;
            EXPECT_TRUE(raid.winMode == 1 || raid.winMode == 2) << type << "/" << id;
            EXPECT_GT(raid.winModeValue, 0);
            auto map = TMXMap::load("uix/sence/" + raid.mapName + ".tmx");
            ASSERT_TRUE(map) << raid.mapName;
            const auto* floor = map->getLayer("floorLayer");
            ASSERT_TRUE(floor) << raid.mapName;
            bool seen[3] = {false, false, false};
            for (uint32_t gid : floor->gids) {
                const auto* p = map->getPropertiesForGID(gid);
                // Floor is asked before sky, as in the scene's own grid, but here it is enough
                // that the property exists, whatever its value. Empty cells and tiles without
                // either property count as kind 0.
                const int kind = p && p->count("floor") ? 1 : p && p->count("sky") ? 2 : 0;
                seen[kind] = true;
            }
            EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << raid.mapName;
            // The picture covers the map.
            auto picture = eng::Sprite::create("uix/sence/" + raid.mapName + ".jpg");
            EXPECT_EQ(picture->getContentSize(), eng::Size(float(map->getWidth() * map->getTileWidth()),
                                                           float(map->getHeight() * map->getTileHeight())));
        }
    }
    EXPECT_GE(raids, 3);
    clearRaidTables();
}

TEST_F(RaidAssetsTest, ABrokenTableLeavesAllThreeEmpty) {
    vtest::TempAssetRoot root;
    root.write("data/data_raid.json", R"([{"id": 1, "mapName": "m", "warm": [], "times": [], "winMode": 1, "winModeValue": 3}])");
    root.write("data/data_raid_J.json", R"([{"id": 1, "mapName": "m", "warm": [[1, 2]], "times": [], "winMode": 1, "winModeValue": 3}])");
    root.write("data/data_raid_W.json", "[]");
    eng::ConsoleCapture console;
    // Only the second table is broken, by a warm entry of two numbers where the good records have
    // three. The first is sound and must still end up empty, so raids are never offered from a
    // half-loaded set.
    EXPECT_FALSE(loadRaidTables());
    EXPECT_TRUE(data_raidConfigs.empty());
    EXPECT_TRUE(data_raid_JConfigs.empty());
    EXPECT_TRUE(console.contains("data/data_raid_J.json: record 1 (id 1): field `warm`"));
}

} // namespace

namespace {

// A shipped raid as a player sees it: drawn frames of the real map, sheets
// and screens. With VORNHOLD_RAID_SHOTS set to a folder the frames are kept there.
class RaidOnScreenTest : public vtest::ScreenFixture {
protected:
    // Differs from the fixture above in two ways: it keeps the shipped assets and leaves drawing
    // on, since screenshots are taken here. The fixed seed makes the random sequence start the
    // same on each run.
    void SetUp() override {
        ScreenFixture::SetUp();
        loadContentTables();
        Random::shared().setSeed(3);
        GameFireSence::getInstance().resetForTest();
        GameSenceManager::getInstance().resetForTest();
        GameFireSence::getInstance().init();
    }
    void TearDown() override {
        GameFireSence::getInstance().resetForTest();
        GameSenceManager::getInstance().resetForTest();
        ScreenFixture::TearDown();
    }
    // An empty variable counts as unset. Frames then go to the system's temporary folder, and
    // their paths are noted so that the destructor can remove them; frames in a folder the user
    // named are never noted and stay.
    std::string shot(const std::string& name) {
        const char* keep = std::getenv("VORNHOLD_RAID_SHOTS");
        const auto dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(dir);
        const auto path = (dir / ("raid-" + name + ".png")).string();
        EXPECT_TRUE(director().saveScreenshot(path));
        if (!(keep && *keep)) kept_.push_back(path);
        return path;
    }
    // Runs after TearDown, and also when an assertion has ended the test early, so no temporary
    // frames are left behind.
    ~RaidOnScreenTest() override {
        for (const auto& p : kept_) std::filesystem::remove(p);
    }
    // The colour of a design point of a saved frame (origin bottom left).
    static SDL_Color pixel(const std::string& path, int x, int y) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        EXPECT_TRUE(raw);
        if (!raw) return {};
        // In RGBA32 the bytes lie in memory as red, green, blue, alpha on any machine, so p[0] to
        // p[3] can be read directly.
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        // Scales from the 640 by 1136 canvas to the size of the saved frame and turns y over,
        // because image rows count from the top: y = 0 is the last row. x must stay within 0 to
        // 639 and y within 0 to 1135 to hit the picture.
        const int px = x * img->w / 640, py = img->h - 1 - y * img->h / 1136;
        const auto* p = static_cast<uint8_t*>(img->pixels) + py * img->pitch + px * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(img);
        return c;
    }
    void tap(const std::unique_ptr<GUIbutton>& b) {
        ASSERT_TRUE(b && b->button);
        const eng::Vec2 p = b->button->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    std::vector<std::string> kept_;
};

TEST_F(RaidOnScreenTest, ARaidInProgressShowsTheMapTheHeroItsMonstersAndTheHitPoints) {
    auto& scene = GameFireSence::getInstance();
    auto& manager = GameSenceManager::getInstance();
    scene.enter_sence(1, 1);
    ASSERT_TRUE(scene.m_fuben);
    // Second 5 has the first warning on show; by second 12 the second wave walks in.
    step(framesFor(6.3));
    ASSERT_TRUE(manager.getBanner());
    shot("warning");
    step(framesFor(7));
    const auto win = director().getWinSize();
    int inSight = 0;
    for (const auto& m : manager.getMonsters()) {
        const eng::Vec2 p = m->getSprite()->convertToWorldSpaceAR({0, 0});
        inSight += m->isAlive() && p.x >= 0 && p.y >= 0 && p.x <= win.width && p.y <= win.height;
    }
    EXPECT_GT(inSight, 0) << "monsters walk in sight of the hero";
    EXPECT_GT(manager.getDestroyedCount(), 0) << "and the hero shoots them";
    const auto path = shot("fight");
    // The hit-point bar's red fill in the dark band across the top.
    const SDL_Color fill = pixel(path, 40, 1136 - 120 + 70);
    // The point is at height 1136 - 120 + 70 = 1086, 50 points below the top. Wide limits tell red
    // from the dark band without fixing the exact shade.
    EXPECT_GT(fill.r, 150);
    EXPECT_LT(fill.g, 80);
    // The hero stands in the middle of the screen, ringed in green.
    const eng::Vec2 hero = manager.getHero()->node->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(hero.x, 320, 48);
    EXPECT_NEAR(hero.y, 568, 48);
    step(framesFor(12));
    shot("later");
    // The raid plays on to its end: a banner, then the settlement.
    auto game = [] { return GameUIManager::find<DlgCGame>("CGame"); };
    // Stops at whichever comes first, the end banner or the revive offer, as the outcome of this
    // fight is not fixed. game() is looked up on each pass and may still be null.
    for (int f = 0; f < framesFor(120) && !(game() && (game()->banner->isVisible() || game()->isOfferingRevive())); ++f)
        step();
    ASSERT_TRUE(game());
    step(framesFor(0.6));
    shot("end");
    // An offer left open would hold the raid for good, and the settlement waited for below would
    // not come.
    if (game()->isOfferingRevive()) tap(game()->giveUpButton);
    for (int f = 0; f < framesFor(3) && !GameUIManager::get_win_status("CSettlement"); ++f) step();
    EXPECT_TRUE(GameUIManager::get_win_status("CSettlement"));
    shot("settlement");

    // A raid with no gun to answer the monsters: the revive offer over the map.
    tap(GameUIManager::find<DlgCSettlement>("CSettlement")->closeButton);
    // Takes effect with the raid started next, whose hero then has no gun and is sure to fall.
    eng::KeyValueStore::shared().setString("raidSecondGun", "0,0");
    scene.enter_sence(1, 3);
    for (int f = 0; f < framesFor(60) && !(game()->isOfferingRevive()); ++f) {
        // Cuts hit points above 20 down to 21 at most, so a few strikes bring the offer and the 60
        // seconds are enough. At 20 or less the raid is left alone and the last strikes count in
        // full.
        if (scene.fubenHp > 20) scene.setFubenHP(std::min(scene.fubenHp, 21));
        step();
    }
    ASSERT_TRUE(game()->isOfferingRevive());
    shot("revive");
}

} // namespace
