#pragma once
// The cannon, the weapon of days 3 onwards. A touch in the square below it
// selects it, a drag aims it and the release fires: the model recoils at
// once, the muzzle flashes and sounds 0.3 s later while a glow marks the
// target, and 1.5 s after the release the shell bursts at the aim point over
// a square that grows with the range rating. It fires no projectile.
//
// - The driver builds it once per run (create, then reset) and at every
//   battle calls reset, set_pos and setParam; the battle screen calls
//   isSelected, updateTargetPoint, fire and tick every frame.
// - Refused on release: an aim at y 800 or above, or 300 points or less
//   from the cannon. A refusal leaves it ready, with no cool-down.
// - The shot's timing runs in ticks, so a pause holds it; the cool-down is
//   held full while a shot is under way and runs from the tick after its burst.
#include "core/Effect.h"
#include "engine/Armature.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "entity/BattleStates.h"
#include "entity/Connector.h"
#include "entity/Connon3D.h"

#include <memory>
#include <string>

class Connon {
public:
    // Node (and the aiming line's start) at (x + 65, y + 100), model at (x, y).
    static std::shared_ptr<Connon> create(float x, float y);
    ~Connon();

    // Node to pos (the aiming line's start stays), model placed at modelPos
    // with modelOffset, bar at (x, y - 100), label at (x, y - 120) hidden,
    // ring at (x, y - 50).
    void set_pos(eng::Vec2 pos, eng::Vec2 modelPos, eng::Vec2 modelOffset);
    // Damage, burst square and cool-down from the stored ratings; cut is taken
    // off the cool-down, damageFactor multiplies the damage before the
    // survivor bonus.
    void setParam(double cut, double damageFactor);
    // Ready (a shot under way never bursts), glow hidden, no cool-down; the
    // aim marker and the aiming line hidden.
    void reset();

    bool isSelected(float x, float y);
    // The selection square; one that holds no point during the cool-down.
    eng::Rect getRect() const;
    void updateTargetPoint(float x, float y);
    // An aim given up (the system took the finger): line and marker hidden,
    // nothing fired, the gun stays ready.
    void cancelAim();
    // The release: refuses the aim or starts the shot.
    void fire();
    // fire is taken only from ready (and hides the ring); the others always.
    void changeState(connon_state s);
    connon_state getState() const { return state; }
    void tick(float dt);
    void reducedCoolDown(double t);
    void setVisible(bool flag);
    eng::Vec2 getPosition() const { return {startX, startY}; }
    void updateProgress();

    // The burst's rectangle around the aim point: half the width to each
    // side, a third of the height below and two thirds above.
    eng::Rect burstRect() const;

    eng::NodePtr view;
    Connon3DPtr connon3D;
    eng::SpritePtr heart;
    ConnectorPtr connector;
    eng::ArmaturePtr heartbeat;
    float startX = 0;
    float startY = 0;
    float targetX = 0;
    float targetY = 0;
    connon_state state = connon_state::ready;
    double time = 0;
    double delayTime = 0.3;
    double delayTime2 = 1.5;
    bool isFire = false;
    double shot_rotation = 0;
    std::string sound_fire = "sounds/cannon.mp3";
    std::string sound_selected = "sounds/selected.mp3";
    int damageRating = 1;
    int rangeRating = 1;
    int cooldownRating = 1;
    double damage = 0;
    eng::Size range{240, 240};
    double cd = 1;
    double curCD = 0;
    std::shared_ptr<Effect> eff;
    eng::SpritePtr progress_bg;
    eng::ProgressTimerPtr progress;
    std::shared_ptr<eng::Label> msg;
    eng::SpritePtr cooldown;

private:
    Connon() = default;
    // Turns the node and the model towards the aim point.
    void aim();
    void flash();
    void burst();
};

using ConnonPtr = std::shared_ptr<Connon>;
