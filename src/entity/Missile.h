#pragma once
// One missile of a rocket salvo: it rises 500 points out of the launcher in
// 2 s, then reappears above the top of the screen over its target and falls
// at 765 points a second on a path that swings to one side, and bursts where
// its path ends: the driver's explosion, then splash damage over 160 x 120
// around the burst point. A landing glow marks the spot while it flies.
//
// - A missile serves one flight: after its burst the state is the bullet
//   state "READY", which no search for missile_state::ready matches.
// - The rise is an action of the node (the battle's pause holds it); the
//   fall advances only in tick.
// - dispose (also the destructor) removes the node with its trail and the glow.
#include "engine/Armature.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "entity/BattleStates.h"

#include <memory>
#include <variant>

class Missile {
public:
    using State = std::variant<missile_state, bullet_state>;

    // The node is hidden and goes on the battle layer; the launcher sets its
    // drawing order.
    static std::shared_ptr<Missile> create();
    ~Missile();

    // Draws the side and the start angle, then plans the fall from the drop
    // start to the target and puts the glow at the burst point.
    void fly(float sx, float sy, float tx, float ty, float delay);
    // The fall's path constants for a given side (+1 or -1) and start angle
    // in degrees; fly draws both. Also places the glow 40 points below the
    // end of the path.
    void plan(eng::Vec2 dropStart, eng::Vec2 target, int side, double startAngel);
    // Position and rotation on the fall at t seconds after it began.
    eng::Vec2 pathPoint(double t) const;
    double pathRotation(double t) const;

    void setMoveUp(float x, float y);
    void tick(float dt);
    void boom();
    void hit(float x, float y);
    void changeState(State s) { state = s; }
    State getState() const { return state; }
    bool isReady() const { return state == State(missile_state::ready); }
    void dispose();

    eng::NodePtr view;
    eng::SpritePtr missile;
    eng::ArmaturePtr heartbeat;
    eng::ParticleSystemPtr emitter;
    State state = missile_state::ready;
    bool began = false;
    double delayTime = 0;
    double speed = 800;
    eng::Vec2 startPoint;
    eng::Vec2 targetPoint;
    double time = 0;
    double flyTime = 0;
    int sign = 1;
    double start_angel = 0;
    double a = 0;
    double b = 0;
    double offsetY = 0;
    eng::Vec2 origin;
    double offset_angel = 0;

private:
    Missile() = default;
    bool disposed = false;
};

using MissilePtr = std::shared_ptr<Missile>;
