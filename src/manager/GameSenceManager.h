#pragma once
// The raid manager of the older raid scene (GameFireSence): the monsters, the
// hero's fight and the raid's banners and hit-point bar. Nothing in the game
// starts a raid.
//
// - init(id, map, type) starts the manager's part of a raid: no kills, no
//   monsters, not paused, and a frame tick that moves the fight.
// - makeHero(gun) reads the scene's floor grid and puts a hero for that gun
//   on the open cell nearest the middle of the map picture; makeMercenary
//   (index) looks the mercenary up in its small roster (none for an unknown
//   index, with a console line).
// - manager_monster(wave) sends the wave's groups of the raid's record: each
//   monster on an open cell near the map's edge from which the hero can be
//   reached (anywhere reachable when no such cell is near the edge).
// - Each frame a walking monster follows a path of the grid path finder to
//   the hero's cell through open cells only (grid value 0), planned again when
//   the hero's cell changes or the next cell is no longer open; within
//   kReach of the hero it strikes once a second, taking its attack less the
//   raid's armour from the raid's hit points (never below 0). The hero fires
//   (RaidHero); a kill counts at once and the body goes when its death clip
//   ends. The fight moves only while the raid's one-second tick runs.
// - waringEff(warning) shows the warning's text of the raid's record as a
//   banner on the map layer for kBannerSeconds.
// - aimAt(point on the map picture) aims the hero at the live monster under
//   the point, if any.
// - pause() and continueRaid() stop and restart the scene's tick and the
//   fight; boom() shakes the map and its blast hits every monster near the
//   hero; gameOut(code) keeps the end code, clears the monsters and leaves the
//   raid through the scene.
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "entity/RaidHero.h"
#include "entity/RaidMonster.h"
#include "utils/Astar.h"
#include "utils/timer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameSenceManager {
public:
    using Hero = RaidHero;
    using Cell = RaidMonster::Cell;
    struct Mercenary {
        int index = 0;
        // 1: restores skillValue raid hit points every second.
        int skillType = 0;
        int skillValue = 0;
    };

    // A monster strikes from this close to the hero (map points).
    static constexpr float kReach = 40.f;
    static constexpr float kBannerSeconds = 2.f;
    // The revive blast: its reach around the hero and its damage.
    static constexpr float kBlastReach = 260.f;
    static constexpr double kBlastDamage = 300;

    static GameSenceManager& getInstance();

    void init(int fubenID, const eng::NodePtr& map, int fubenType);
    std::shared_ptr<Hero> makeHero(int gun);
    std::shared_ptr<Mercenary> makeMercenary(int index);

    void waringEff(int warning);
    void manager_monster(int wave);
    void monsterDestroyed() { ++destroyed_; }
    int getDestroyedCount() const { return destroyed_; }
    bool aimAt(eng::Vec2 mapPoint);

    void pause();
    void continueRaid();
    void boom();
    void gameOut(int endCode);

    // One frame of the fight (the frame tick calls it).
    void update(float dt);

    bool isPaused() const { return paused_; }
    int getFubenID() const { return fubenID_; }
    int getFubenType() const { return fubenType_; }
    const std::vector<std::shared_ptr<RaidMonster>>& getMonsters() const { return monsters_; }
    std::shared_ptr<Hero> getHero() const { return hero_.lock(); }
    // The code of the last raid left, none while no raid has ended.
    std::optional<int> lastEndCode() const { return endCode_; }
    // The banner on show, or null.
    eng::LabelPtr getBanner() const;
    eng::LabelPtr getHpLabel() const { return hpLabel_; }
    eng::LabelPtr getGoalLabel() const { return goalLabel_; }

    // The cell under a point of the map picture, and the centre of a cell.
    Cell cellOf(eng::Vec2 p) const;
    eng::Vec2 centreOf(Cell c) const;
    bool isOpen(Cell c) const;

    void resetForTest();

private:
    GameSenceManager() = default;
    void readGrid();
    // Marks the open cells joined to `from`.
    void markReachable(Cell from);
    void plan(RaidMonster& m, Cell heroCell);
    void strike(RaidMonster& m);
    void buildHud();
    void refreshHud();
    void clearMonsters();
    void killed(RaidMonster& m);

    int fubenID_ = 0, fubenType_ = 0;
    std::weak_ptr<eng::Node> map_;
    int destroyed_ = 0;
    bool paused_ = false;
    std::optional<int> endCode_;
    std::weak_ptr<Hero> hero_;
    std::vector<std::shared_ptr<RaidMonster>> monsters_;
    timer frame_;

    // The floor grid as the path finder takes it and the cells the hero's
    // cell reaches.
    Astar astar_;
    int cols_ = 0, rows_ = 0;
    std::vector<char> reachable_;

    eng::LayerColorPtr hud_;
    eng::LayerColorPtr hpFill_;
    eng::LabelPtr hpLabel_, goalLabel_, timeLabel_;
    std::weak_ptr<eng::Label> banner_;
};
