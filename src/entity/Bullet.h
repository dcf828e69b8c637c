#pragma once
// One projectile of the machine gun or of a survivor. Bullets are pooled by
// whoever fires them: a bullet goes ready -> fly -> ready and is fired again.
// The sprite is the bullet's own and is hidden while the bullet is ready;
// the owner adds it to the battle layer.
//
// - tick moves a flying bullet along its straight line from the start point;
//   it leaves flight 100 points past the left, right, bottom or top edge.
// - hit takes one penetration and 10 damage; the bullet is ready when either
//   reaches 0.
// - The grid cell starts at 0 so a new bullet matches no zombie until filed.
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "entity/BattleStates.h"

#include <memory>
#include <string>

class Bullet {
public:
    // A sprite from imagePath, or with asArmature the "vhld_zd" animation
    // playing `clip` (survivor bullets). Anchor (0.8, 0.5), hidden.
    static std::shared_ptr<Bullet> create(const std::string& imagePath, bool asArmature = false,
                                          const std::string& clip = "");

    bullet_state getState() const { return _state; }
    eng::Vec2 get_position() const;
    void setParam(int through, double damage);
    // fly shows the sprite, ready hides it.
    void changeState(bullet_state state);
    // Rotation in degrees, clockwise; velocity in points per second.
    void fire(float x, float y, float vx, float vy, float rotation);
    void tick(float dt);
    void hit();
    // Files the bullet in the battle grid by its sprite position.
    void updateRectID();

    bullet_state _state = bullet_state::ready;
    eng::NodePtr _view;
    int _rectID = 0;
    int through = 1;
    double damage = 1;
    float time = 0;
    float rotation_angel = 0;
    eng::Vec2 start;
    eng::Vec2 velocity;
};

using BulletPtr = std::shared_ptr<Bullet>;
