#pragma once
// The rocket launcher, the weapon of days 2 onwards. A touch in the square
// below it selects it, a drag aims it (aiming line and marker) and the
// release puts it in fire; its next tick either refuses the aim or starts a
// salvo: the lid opens, the missiles leave one after another, the lid closes
// and the launcher is ready, while the cool-down runs from the salvo's start.
//
// - The driver builds it once per run (create, then reset) and at every
//   battle calls reset, set_pos and setParam; the battle screen calls
//   isSelected, updateTargetPoint, changeState(fire) and tick every frame.
// - Refused on release: an aim at y 850 or above, or less than 150 points
//   from the launcher. A refusal leaves it ready, with no cool-down.
// - Selectable only while visible, ready and with no cool-down left.
// - Every launch makes a new missile; reset disposes of the battle's missiles.
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "entity/BattleStates.h"
#include "entity/Connector.h"
#include "entity/Missile.h"
#include "entity/RocketGun3D.h"

#include <memory>
#include <string>
#include <vector>

class RocketGun {
public:
    static std::shared_ptr<RocketGun> create(float x, float y);
    ~RocketGun();

    // Node and start point to pos, model placed at modelPos with modelOffset,
    // bar at (x, y - 100), ring at (x, y - 50), a new hidden label at
    // (x, y - 120).
    void set_pos(eng::Vec2 pos, eng::Vec2 modelPos, eng::Vec2 modelOffset);
    // Damage, missiles per salvo and cool-down from the stored ratings; cut
    // is taken off the cool-down, damageFactor multiplies the damage before
    // the survivor bonus.
    void setParam(double cut, double damageFactor);
    // Missiles disposed, a salvo under way cancelled, ready, no cool-down;
    // the aim marker and the aiming line hidden.
    void reset();

    bool isSelected(float x, float y);
    // The selection square; one that holds no point during the cool-down.
    eng::Rect getRect() const;
    void updateTargetPoint(float x, float y);
    // An aim given up (the system took the finger): line and marker hidden,
    // nothing fired, the gun stays ready.
    void cancelAim();
    void changeState(rocketgun_state s) { state = s; }
    rocketgun_state getState() const { return state; }
    void tick(float dt);
    void reducedCoolDown(double t);
    void setVisible(bool flag);
    eng::Vec2 getPosition() const { return {startX, startY}; }
    // Bar at curCD / cd.
    void updateProgress();

    // One launch of a salvo: a new missile from the launcher, x offset dx,
    // falling near the aim point.
    void launch(float dx);

    eng::NodePtr view;
    RocketGun3DPtr _rg3d;
    eng::SpritePtr heart;
    ConnectorPtr connector;
    float startX = 0;
    float startY = 0;
    float targetX = 0;
    float targetY = 0;
    rocketgun_state state = rocketgun_state::ready;
    int count = 8;
    std::vector<MissilePtr> ammos;
    int zorder = 1000;
    double shot_rotation = 0;
    std::string sound_fire = "sounds/rocket.wav";
    std::string sound_selected = "sounds/selected.mp3";
    int damageRating = 1;
    int countRating = 1;
    int cooldownRating = 1;
    double damage = 0;
    double cd = 1;
    double curCD = 0;
    eng::SpritePtr progress_bg;
    eng::ProgressTimerPtr progress;
    eng::SpritePtr cooldown;
    std::shared_ptr<eng::Label> msg;

private:
    RocketGun() = default;
    // The first ready missile of the list, else a new one appended to it.
    MissilePtr takeMissile();
};

using RocketGunPtr = std::shared_ptr<RocketGun>;
