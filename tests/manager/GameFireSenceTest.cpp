#include "manager/GameFireSence.h"

#include "config/RaidConfig.h"
#include "core/TileMapFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/Touch.h"
#include "manager/GameSenceManager.h"
#include "manager/UserManager.h"
#include "support/ScreenFixture.h"
#include "ui/dlg/DlgCGame.h"
#include "ui/dlg/DlgCTask.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

const char* kNoFloorMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="2" tilewidth="32" tileheight="32">
 <layer id="1" name="ground" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>
</map>
)";

// Type 1: 1 by 3 kills with two warnings and two waves in second 1 and 2;
// 2 by time at second 60; 3 a map without a floor layer. Types 2 and 3: one
// raid each, won at second 60.
const char* kRaids = R"([
 {"id": 1, "mapName": "tiny", "warm": [[1, 0, 7], [1, 0, 8], [3, 0, 9]], "times": [[2, 5], [2, 6], [4, 7]], "winMode": 1, "winModeValue": 3},
 {"id": 2, "mapName": "tiny", "warm": [], "times": [], "winMode": 2, "winModeValue": 60},
 {"id": 3, "mapName": "nofloor", "warm": [], "times": [], "winMode": 2, "winModeValue": 5}
])";
const char* kRaidsJ = R"([{"id": 1, "mapName": "tiny", "warm": [], "times": [], "winMode": 2, "winModeValue": 60}])";
const char* kRaidsW = R"([{"id": 1, "mapName": "tiny", "warm": [], "times": [], "winMode": 2, "winModeValue": 60}])";

class GameFireSenceTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        root_.write("uix/sence/tiny.tmx", kTinyMap);
        root_.write("uix/sence/nofloor.tmx", kNoFloorMap);
        root_.write("data/data_raid.json", kRaids);
        root_.write("data/data_raid_J.json", kRaidsJ);
        root_.write("data/data_raid_W.json", kRaidsW);
        writePicture("uix/sence/tiny.jpg", 800, 1200);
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
    bool settlementShown() { return GameUIManager::get_win_status("CSettlement"); }
    DlgCGame* game() { return GameUIManager::find<DlgCGame>("CGame"); }

    vtest::TempAssetRoot root_;
};

TEST_F(GameFireSenceTest, StartingARaidSetsItUpFromItsRecord) {
    eng::KeyValueStore::shared().setInt("raidArmor", 7);
    scene_().propTable = {{1, 2}};
    scene_().enter_sence(1, 1);
    EXPECT_TRUE(printed("fubenID:1,fuben_Type:1"));
    auto& s = scene_();
    ASSERT_TRUE(s.m_fuben);
    EXPECT_EQ(s.m_fuben->mapName, "tiny");
    EXPECT_TRUE(s.layer->isVisible());
    EXPECT_EQ(s.layer->getParent(), LayerManager::getInstance().get_layer_model().get());
    EXPECT_EQ(s.sence->getPosition(), eng::Vec2(320, 568));
    EXPECT_FLOAT_EQ(s.sence->getScale(), 1.5f);
    EXPECT_EQ(s.sence_size, eng::Size(800, 1200));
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

    // A new raid clears the map picture's children and the old hero with them.
    s.enter_sence(2, 1);
    EXPECT_EQ(s.sence->getChildrenCount(), 1u);
}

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
        eng::KeyValueStore::shared().remove("raidUseGun");
        eng::KeyValueStore::shared().setString("raidSecondGun", c.list);
        GameUIManager::create_window("CTask");
        GameUIManager::find<DlgCTask>("CTask")->setFreeGun(c.freeGun);
        scene_().enter_sence(2, 1);
        ASSERT_TRUE(scene_().m_hero);
        EXPECT_EQ(scene_().m_hero->gun, c.hero) << c.list;
        EXPECT_EQ(profile().getUseGun(), c.useGun) << c.list;
    }
}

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
    const GameFireSence::BlockMap want = {{1, 2, 1, 0}, {2, 0, 0, 2}, {2, 1, 0, 1}};
    EXPECT_EQ(scene_().m_blockmap, want);

    // The map is 128 x 96 points; rows count from the top.
    struct Case {
        float x, y;
        int value;
    };
    const Case cases[] = {
        {-0.5f, 50, 1},  {50, -0.5f, 1},  {128.5f, 50, 1}, {50, 96.5f, 1},  // outside
        {0, 95, 1},      {40, 95, 2},     {0, 50, 2},      {80, 50, 0},     // inside
        {0, 96, 1},      {127, 10, 1},                                     // left and top edges
        {128, 95, 0},    {128, 50, 2},    {40, 0, 1},      {128, 0, 1},     // right and bottom edges
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene_().isInTheBarrier(c.x, c.y), c.value) << c.x << "," << c.y;

    EXPECT_EQ(scene_().tileCoordForPosition(40, 95), std::make_pair(1, 0));
    EXPECT_EQ(scene_().PositionFortileCoord(1, 0), eng::Vec2(32, 96));
    const auto [col, row] = scene_().tileCoordForPosition(70, 20);
    const eng::Vec2 corner = scene_().PositionFortileCoord(col, row);
    EXPECT_EQ(corner, eng::Vec2(64, 32)) << "the top left corner of the tile under the point";
}

TEST_F(GameFireSenceTest, AMapWithoutAFloorLayerLeavesTheGridOpen) {
    scene_().enter_sence(3, 1);
    EXPECT_TRUE(printed("tile map uix/sence/nofloor.tmx: no layer floorLayer; the floor grid stays open"));
    EXPECT_EQ(scene_().m_blockmap, (GameFireSence::BlockMap{{0, 0}, {0, 0}}));
    EXPECT_EQ(scene_().isInTheBarrier(10, 10), 0);
    EXPECT_EQ(scene_().isInTheBarrier(-1, 10), 1);
}

TEST_F(GameFireSenceTest, OnlyTheFirstWarningAndWaveOfASecondFire) {
    scene_().enter_sence(1, 1);
    ticks(3);  // seconds 0, 1, 2
    EXPECT_EQ(manager().shownWarnings(), std::vector<int>{7});
    EXPECT_EQ(manager().sentWaves(), std::vector<int>{5});
    ticks(2);  // seconds 3, 4
    EXPECT_EQ(manager().shownWarnings(), (std::vector<int>{7, 9}));
    EXPECT_EQ(manager().sentWaves(), (std::vector<int>{5, 7}));
}

TEST_F(GameFireSenceTest, WinByKillsEndsOnTheNextTick) {
    scene_().enter_sence(1, 1);
    ticks(1);
    manager().monsterDestroyed();
    manager().monsterDestroyed();
    ticks(1);
    EXPECT_FALSE(manager().lastEndCode());
    manager().monsterDestroyed();
    ticks(1);
    ASSERT_TRUE(manager().lastEndCode());
    EXPECT_EQ(*manager().lastEndCode(), 0);
    EXPECT_TRUE(settlementShown());
    EXPECT_FALSE(scene_().layer->isVisible());
    EXPECT_TRUE(scene_().m_timer.isIdle());
}

TEST_F(GameFireSenceTest, WinByTimeAtSecondSixtyUnlessTheHitPointsRanOut) {
    scene_().enter_sence(2, 1);
    ticks(60);  // seconds 0 to 59
    EXPECT_FALSE(manager().lastEndCode());
    ticks(1);  // second 60
    ASSERT_TRUE(manager().lastEndCode());
    EXPECT_EQ(*manager().lastEndCode(), 0);

    // Hit points at 0 before second 60: lost, with a revive offer.
    scene_().enter_sence(2, 1);
    ticks(59);
    scene_().setFubenHP(0);
    ticks(1);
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
    EXPECT_EQ(scene_().fubenHp, 100);
    scene_().setFubenHP(90);
    ticks(1);
    EXPECT_EQ(scene_().fubenHp, 95);

    // A raid started without one has none, even after one that had.
    eng::KeyValueStore::shared().setInt("raidMercenary", 0);
    scene_().enter_sence(2, 1);
    EXPECT_FALSE(scene_().Mercenary);
}

TEST_F(GameFireSenceTest, ALossEndsWithCodeOneButZeroInARaidOfTypeThree) {
    struct Case {
        int type;
        int code;
    };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
        scene_().enter_sence(c.type == 1 ? 2 : 1, c.type);
        scene_().setFubenHP(0);
        ticks(1);
        ASSERT_TRUE(game() && game()->isOfferingRevive()) << c.type;
        EXPECT_FALSE(settlementShown());
        ASSERT_TRUE(game()->answerRevive(false));
        ASSERT_TRUE(manager().lastEndCode()) << c.type;
        EXPECT_EQ(*manager().lastEndCode(), c.code) << c.type;
        EXPECT_TRUE(settlementShown());
        GameUIManager::hide_window("CSettlement");
    }
}

TEST_F(GameFireSenceTest, ReviveRestoresTheRaidAndShakesTheMap) {
    scene_().enter_sence(2, 1);
    ticks(2);
    scene_().setFubenHP(-5);
    ticks(1);
    ASSERT_TRUE(game()->answerRevive(true));
    EXPECT_EQ(scene_().fubenHp, 100);
    EXPECT_FALSE(manager().isPaused());
    EXPECT_FALSE(scene_().m_timer.isIdle());
    EXPECT_GT(scene_().sence->getNumberOfRunningActions(), 0u) << "the blast shakes the map";
    const int before = scene_().m_fubenTime;
    ticks(1);
    EXPECT_EQ(scene_().m_fubenTime, before + 1);
    EXPECT_FALSE(manager().lastEndCode());
}

TEST_F(GameFireSenceTest, TheEndBannerPlaysBeforeTheSettlementWhenOnScreen) {
    GameUIManager::show_window("CGame");
    eng::KeyValueStore::shared().setInt("raidArmor", 4);
    scene_().enter_sence(1, 1);
    eng::KeyValueStore::shared().setInt("raidArmor", 99);
    for (int i = 0; i < 3; ++i) manager().monsterDestroyed();
    ticks(1);
    ASSERT_TRUE(game());
    EXPECT_TRUE(game()->banner->isVisible());
    EXPECT_EQ(game()->banner->getString(), "副本胜利");
    EXPECT_FALSE(settlementShown());
    step(framesFor(DlgCGame::kGrowSeconds + DlgCGame::kHoldSeconds) + 2);
    EXPECT_TRUE(settlementShown());
    EXPECT_FALSE(GameUIManager::get_win_status("CGame"));
    EXPECT_EQ(profile().getArmor(), 4) << "the armour read at the start is stored back";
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
    EXPECT_FLOAT_EQ(scene_().Sensitivity, 3.0f) << "the drag factor is read again";
    scene_().gameContinue();  // a second call keeps the one timer
    ticks(1);
    EXPECT_EQ(scene_().m_fubenTime, at + 1);
    scene_().gameOut();
    EXPECT_TRUE(scene_().m_timer.isIdle());
    EXPECT_FALSE(scene_().layer->isVisible());
}

TEST_F(GameFireSenceTest, DraggingMovesTheMapAgainstTheFingerWithinItsEdges) {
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
    EXPECT_EQ(map.getPosition(), eng::Vec2(300, 608));
    // The picture is 800 x 1200 at scale 1.5: x stays in [40, 600], y in [236, 900].
    touch(eng::TouchPhase::Moved, {610, 280});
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
    scene_().sence_size = scene_().sence->getContentSize();
    scene_().layer->setVisible(true);
    touch(eng::TouchPhase::Began, {300, 500});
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
    step(framesFor(4 * 0.03 + 4 * 0.05) + 2);
    EXPECT_EQ(scene_().sence->getNumberOfRunningActions(), 0u);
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
    EXPECT_FALSE(loadRaidTables());
    EXPECT_TRUE(data_raidConfigs.empty());
    EXPECT_TRUE(data_raid_JConfigs.empty());
    EXPECT_TRUE(console.contains("data/data_raid_J.json: record 1 (id 1): field `warm`"));
}

} // namespace
