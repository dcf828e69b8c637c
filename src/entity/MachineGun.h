#pragma once
// The player's machine gun: while the state is fire it shoots bursts of
// three bullets at the aim point. Every volley heats the gun; at full heat it
// locks out ("冷却中...") until it has cooled back to 0. Bullets are pooled.
//
// - The driver builds it once per run (create), then at every battle calls
//   reset, set_pos and setParam; the battle screen calls tick every frame and
//   pairs `_ammos` with zombies.
// - changeState(fire) is refused while locked out (`is_superheat`).
// - An aim point less than 100 points from the muzzle fires nothing.
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "entity/BattleStates.h"
#include "entity/Bullet.h"
#include "entity/MachineGun3D.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Effect;

// Bullet patterns by number: offsets from the muzzle point in the gun's
// turned frame. Bursts use patterns 1 and 2.
extern const std::map<int, std::vector<eng::Vec2>> machinegun_barrage;

class MachineGun {
public:
    // Muzzle node at (x - 20, y - 130), heat bar, label, model at (x, y),
    // burst type 1.
    static std::shared_ptr<MachineGun> create(float x, float y);
    ~MachineGun();

    // Muzzle node to node, pivot to origin, model placed at modelPos with
    // modelOffset, heat bar at (node.x - 20, node.y), label at
    // (node.x, node.y + 20) and hidden.
    void set_pos(eng::Vec2 node, eng::Vec2 origin, eng::Vec2 modelPos, eng::Vec2 modelOffset);
    // Damage, speed and penetration from the stored ratings; heat is the heat
    // per volley, damageFactor multiplies the damage before the survivor bonus.
    void setParam(double heat, double damageFactor);
    // Heat 0 and the bar refreshed, which clears a lock-out.
    void reset();
    void changeState(machinegun_state state);
    void updateTargetPoint(float x, float y);
    void tick(float dt);

    // Burst description n (only 1 exists): two volleys, patterns 1 and 2 at
    // 2000 and 1800 points per second.
    void setBarrageType(int type);
    // One volley of a pattern at a bullet speed towards the aim point.
    void fire(int pattern, double speed);
    // Heat bar from the heat; sets the lock-out at 100 % and clears it at 0 %.
    void updateProgress();
    // Every flying bullet becomes ready (end of a battle).
    void retireAll();

    // Kept for completeness; nothing in the battle calls them.
    void reduced_superheat(double n);
    void set_delta_superheat(double n) { delta_superheat = n; }
    void onPause();
    void onResume() {}

    eng::NodePtr _view;
    MachineGun3DPtr _mg3d;
    machinegun_state _state = machinegun_state::cooling;
    float _targetX = 0;
    float _targetY = 0;
    eng::Vec2 origin{460, 1020};
    std::shared_ptr<Effect> eff;
    bool is_shot = true;
    bool isFireFlag = true;
    std::vector<BulletPtr> _ammos;
    std::string sound_fire = "sounds/machinegun1.wav";
    int damageRating = 1;
    int speedRating = 1;
    int penetrationRating = 1;
    double damage = 0;
    int through = 1;
    double gun_speed = 2;
    double cur_superheat = 0;
    double max_superheat = 100;
    double delta_superheat = 1;
    double delta_cooldown = 1;
    double time_cooldown = 0.3;
    bool is_superheat = false;

    // The burst description: one entry per volley.
    std::vector<double> time;
    std::vector<int> barrageType;
    std::vector<double> speed;

    eng::SpritePtr progress_bg;
    eng::ProgressTimerPtr progress;
    std::shared_ptr<eng::Label> msg;

private:
    MachineGun() = default;
    void destroyEffect();
    // The first ready bullet of the pool, else a new one appended to it.
    BulletPtr takeBullet();
};

using MachineGunPtr = std::shared_ptr<MachineGun>;
