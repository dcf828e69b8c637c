#pragma once
// The machine gun's model on the 3D battle layer: the "py2" model with its
// shadow and base pictures, and the burst that the model's recoil clip times.
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/Sprite3D.h"
#include "entity/BattleStates.h"

#include <functional>
#include <memory>

class MachineGun;

class MachineGun3D {
public:
    // Shadow at (x + 50, y + 100), base at (x, y) scaled 0.5, both turned
    // (-37, 45, 0); model scaled 20 at (x + 45, y + 105, 0). All three go on
    // the 3D battle layer.
    static std::shared_ptr<MachineGun3D> create(float x, float y);
    // Takes the three pictures off the 3D layer.
    ~MachineGun3D();

    // Shadow at p + o + (50, 100), base at p + o, model at (p.x, p.y, 0).
    void set_position(eng::Vec2 p, eng::Vec2 o);
    const eng::Sprite3DPtr& get3DMachineGun() const { return machineGun3D; }

    // One burst, run by the gun's muzzle node so that pausing the battle
    // layer pauses it: volleys at once, the recoil clip (0 .. 4/15 s of the
    // model's animation) at `speed` while the node waits (4/15) / speed, then
    // done. Without a model animation nothing runs and done never comes.
    void fire(std::function<void()> volleys, std::function<void()> done, MachineGun& gun, float speed);

    // Loops the recoil clip at speed 0.5 while firing, else plays it once.
    void changeMG3DAnimate(machinegun_state state);

    eng::Sprite3DPtr machineGun3D;
    eng::SpritePtr shadow;
    eng::SpritePtr base;
};

using MachineGun3DPtr = std::shared_ptr<MachineGun3D>;
