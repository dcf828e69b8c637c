#pragma once
// The raid's hero: a gunner standing on the map, firing its gun at the
// monster nearest to it within the gun's range, or at the one the player
// tapped while that one lives and is in range.
//
// - The gun's numbers come from the weapon table and the profile's ratings:
//   damage + updatedamage[damage rating] for every gun; the machine gun (1)
//   fires speed + updatespeed × speed rating shots a second over its Range;
//   the rocket launcher (2) a salvo of quantum + updatequantum × count
//   rating missiles, one to each of the nearest monsters, and the cannon (3)
//   a shell bursting over a square of Range + updaterange × range rating
//   around its target, each every cd + updatecooldown × cool-down rating
//   seconds (at least 1); the cannon reaches as far as its square is wide.
// - A gun the table lacks, or a rating past its list, leaves a gun that
//   never fires (with a console line).
// - tick() hands each monster a shot killed to `killed`, in order.
#include "engine/DrawNode.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <vector>

class RaidMonster;

class RaidHero {
public:
    using Monsters = std::vector<std::shared_ptr<RaidMonster>>;

    static std::shared_ptr<RaidHero> create(int gun, const eng::NodePtr& map, eng::Vec2 at);

    // Cools the gun down by dt and fires when ready and a target is in range.
    void tick(float dt, const Monsters& monsters, const std::function<void(RaidMonster&)>& killed);
    // The monster the player tapped; the hero turns to it.
    void aimAt(const std::shared_ptr<RaidMonster>& monster);
    std::shared_ptr<RaidMonster> aimed() const { return aimed_.lock(); }
    // The live monster nearest `at` within `reach`, or null.
    static std::shared_ptr<RaidMonster> nearest(const Monsters& monsters, eng::Vec2 at, float reach);

    eng::Vec2 getPosition() const { return pos_; }
    void setPosition(eng::Vec2 p);

    int gun = 0;
    eng::NodePtr node;
    double damage = 0;
    // Seconds between shots.
    float interval = 0;
    float range = 0;
    int salvo = 1;
    // The cannon's burst square; 0 for the others.
    eng::Size blast;
    float cooldown = 0;
    int shots = 0;

private:
    RaidHero() = default;
    void readGun();
    std::shared_ptr<RaidMonster> target(const Monsters& monsters) const;
    void turnTo(eng::Vec2 p);
    void tracer(eng::Vec2 to);

    eng::Vec2 pos_;
    std::weak_ptr<RaidMonster> aimed_;
    std::weak_ptr<eng::Node> map_;
    eng::NodePtr body_;
};
