#pragma once
// The scene of the older raid battle, which nothing in the game starts: a
// large map picture the player drags around, a floor grid read from the
// raid's tile map, a one-second tick that raises warnings and sends waves on
// the raid's timetable, a win by kills or by time, a loss when the raid's hit
// points run out, and a revive offer.
//
// - init() builds a hidden, see-through layer on the battle canvas with the
//   map picture (canvas centre, scale 1.5), takes drags on it, reads the raid
//   tables and registers the raid's screens "CTask", "CGame" and
//   "CSettlement" with the screen registry.
// - Dragging moves the map against the finger by the drag factor (stored
//   sensitivity / 20 + 1), x kept in [W - 1.5·w/2, 1.5·w/2] and y likewise
//   (the upper limit wins when they cross); one finger at a time. A hidden
//   layer takes no touches, and a cancelled touch ends the hold like a lift.
// - Tile coordinates follow the collision grid of the world map: columns from
//   the left, rows from the top, from 0, in the tile map's own points.
// - isInTheBarrier: 0 without a tile map, 1 outside it, else the grid value
//   (0 open, 1 floor, 2 sky). A point on the right or bottom edge reads the
//   last column or row.
// - The tick runs only while hit points are above 0: a healing mercenary
//   (skill type 1) adds its value up to 100, the first warning and the first
//   wave of the current second fire, and the win is checked; at 0 hit points
//   the raid is lost. The second count then rises.
// - gameResult: the end code is 0 for a win, 1 for a loss but 0 in a raid of
//   type 3. A loss offers a revive on "CGame" first.
// - A raid id without a record in its type's table starts nothing (console line).
// - Starting a raid hides the screens on show; leaveRaid() (the settlement's
//   close button) brings them back. A tap (a touch that hardly moves) on a
//   monster aims the hero at it.
#include "config/RaidConfig.h"
#include "core/TMXMap.h"
#include "engine/Geometry.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "manager/GameSenceManager.h"
#include "utils/timer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameFireSence {
public:
    using BlockMap = std::vector<std::vector<int>>;
    static constexpr float kMapScale = 1.5f;
    static constexpr int kFullHp = 100;
    static constexpr const char* kFirstMap = "uix/sence/map1.jpg";

    static GameFireSence& getInstance();

    void init();
    bool isInitialised() const { return layer != nullptr; }

    void enter_sence(int id, int type);
    void change_hero(int gun);
    void BoomEff();

    void _initBlockMap();
    void SetBlockMap(const std::shared_ptr<TMXMap>& map);
    std::pair<int, int> tileCoordForPosition(float x, float y) const;
    eng::Vec2 PositionFortileCoord(int column, int row) const;
    int isInTheBarrier(float x, float y) const;

    void gameUpdata();
    void setFubenHP(int hp) { fubenHp = hp; }
    void setRawer(std::map<int, int> table) { propTable = std::move(table); }
    const std::map<int, int>& getRawer() const { return propTable; }

    // "win" wins; anything else loses.
    void gameResult(const std::string& result);
    void gamePuse();
    void gameContinue();
    void gameOut();

    // The drag handlers, as the layer's touch listener calls them.
    bool onTouchBegan(eng::Vec2 p);
    void onTouchMoved(eng::Vec2 p);
    void onTouchEnded(eng::Vec2 p);
    void onTouchCancelled();
    // A touch that ends this close to where it began is a tap.
    static constexpr float kTapSlop = 12.f;

    // Back from the settlement to the screens that showed before the raid.
    void leaveRaid();
    const std::vector<std::string>& screensBefore() const { return screensBefore_; }

    // Takes the layer off the canvas and forgets every raid value (tests).
    void resetForTest();

    eng::LayerColorPtr layer;
    eng::SpritePtr sence;
    eng::Size sence_size;
    bool on_touch = false;
    float Sensitivity = 1;
    timer m_timer;
    int fubenID = 0;
    int fuben_Type = 0;
    const RaidConfig* m_fuben = nullptr;
    int m_fubenTime = 0;
    // The second at which the raid was last won or lost.
    int m_resultTime = 0;
    int fubenHp = kFullHp;
    int armor = 0;
    // Item id -> count.
    std::map<int, int> propTable;
    std::shared_ptr<TMXMap> map_barrier;
    BlockMap m_blockmap;
    std::shared_ptr<GameSenceManager::Hero> m_hero;
    std::shared_ptr<GameSenceManager::Mercenary> Mercenary;

private:
    GameFireSence() = default;
    static float dragFactor();
    void endRaid(int endCode);

    eng::Vec2 lastPoint_;
    eng::Vec2 downPoint_;
    std::vector<std::string> screensBefore_;
};
