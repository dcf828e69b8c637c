#pragma once
// The raid manager of the older raid scene (GameFireSence): the least that
// lets a raid run. Nothing in the game starts a raid.
//
// - init(id, map, type) starts the manager's part of a raid: no kills, no
//   warnings or waves yet, not paused.
// - makeHero(gun) puts a hero for that gun on the middle of the map picture;
//   makeMercenary(index) looks the mercenary up in its small roster (none
//   for an unknown index, with a console line).
// - waringEff(warning) and manager_monster(wave) record what they were asked
//   to show and send, and say so on the console; monsterDestroyed() counts a
//   kill towards the raid's kill goal.
// - pause() and continueRaid() stop and restart the raid scene's tick;
//   boom() shakes the map; gameOut(code) keeps the end code and leaves the
//   raid through the scene.
#include "engine/Node.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameSenceManager {
public:
    struct Hero {
        int gun = 0;
        eng::NodePtr node;
    };
    struct Mercenary {
        int index = 0;
        // 1: restores skillValue raid hit points every second.
        int skillType = 0;
        int skillValue = 0;
    };

    static GameSenceManager& getInstance();

    void init(int fubenID, const eng::NodePtr& map, int fubenType);
    std::shared_ptr<Hero> makeHero(int gun);
    std::shared_ptr<Mercenary> makeMercenary(int index);

    void waringEff(int warning);
    void manager_monster(int wave);
    void monsterDestroyed() { ++destroyed_; }
    int getDestroyedCount() const { return destroyed_; }

    void pause();
    void continueRaid();
    void boom();
    void gameOut(int endCode);

    bool isPaused() const { return paused_; }
    int getFubenID() const { return fubenID_; }
    int getFubenType() const { return fubenType_; }
    const std::vector<int>& shownWarnings() const { return warnings_; }
    const std::vector<int>& sentWaves() const { return waves_; }
    // The code of the last raid left, none while no raid has ended.
    std::optional<int> lastEndCode() const { return endCode_; }

    void resetForTest();

private:
    GameSenceManager() = default;

    int fubenID_ = 0, fubenType_ = 0;
    std::weak_ptr<eng::Node> map_;
    int destroyed_ = 0;
    bool paused_ = false;
    std::vector<int> warnings_, waves_;
    std::optional<int> endCode_;
};
