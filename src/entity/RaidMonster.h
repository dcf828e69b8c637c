#pragma once
// One monster of a raid: a zombie of the battle's kinds walking the raid map
// toward the hero, cell by cell along the path it was given, striking the
// raid once a second when it stands by the hero, and dying when its hit
// points run out.
//
// - Looks, hit points, speed and attack come from the zombie table: the
//   "zombie" frame sheet of its kind, `blood`, `moveSpeed` × 20 points a
//   second and `damage`.
// - Positions are points of the map picture (its own, unscaled space, origin
//   bottom left), which are also the tile map's points.
// - The sprite turns to face where it walks; the sheets are drawn walking up.
// - blow() counts only while alive: the hit that brings the hit points to 0
//   answers true, plays the death clip and leaves the monster dead; when the
//   clip ends the sprite goes and isGone() turns true.
// - A hurt monster shows a small hit-point bar above it.
#include "core/Model.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <memory>
#include <utility>
#include <vector>

struct MonsterConfig;

class RaidMonster : public std::enable_shared_from_this<RaidMonster> {
public:
    enum class State { Walk, Strike, Dead };
    using Cell = std::pair<int, int>;  // column, row

    // The drawing size of a sheet frame next to the map's 32-point tiles.
    static constexpr float kLookScale = 0.6f;

    static std::shared_ptr<RaidMonster> create(const MonsterConfig& record, const eng::NodePtr& map, eng::Vec2 at);
    ~RaidMonster();

    // Walks `dt` seconds along the path; stops at its end.
    void walk(float dt);
    void setPath(std::vector<eng::Vec2> points, Cell goal);
    // The next point the monster walks to, if any.
    const eng::Vec2* nextPoint() const;
    bool pathDone() const { return next_ >= path_.size(); }
    // The hero's cell the path was planned to; {-1, -1} before any plan.
    Cell plannedGoal() const { return goal_; }

    void startStriking();
    void startWalking();
    bool blow(double damage);

    State getState() const { return state_; }
    bool isAlive() const { return state_ != State::Dead; }
    bool isGone() const { return gone_; }
    eng::Vec2 getPosition() const { return pos_; }
    int getKind() const { return kind_; }
    double getBlood() const { return blood_; }
    float getSpeed() const { return speed_; }
    int getAttack() const { return attack_; }
    // Seconds until the next strike while striking.
    float strikeClock = 0;
    const eng::SpritePtr& getSprite() const;

private:
    RaidMonster() = default;
    void place(eng::Vec2 p);
    void showBlood();
    std::string clip(const char* name) const;

    int kind_ = 0;
    double blood_ = 0, fullBlood_ = 0;
    float speed_ = 0;
    int attack_ = 0;
    State state_ = State::Walk;
    bool gone_ = false;
    eng::Vec2 pos_;
    std::vector<eng::Vec2> path_;
    size_t next_ = 0;
    Cell goal_{-1, -1};
    std::unique_ptr<Model> model_;
    eng::NodePtr bar_, barFill_;
};
