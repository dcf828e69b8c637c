#pragma once
// The rocket launcher's model on the 3D battle layer: the "fsq" model with
// its shadow and base pictures, and the salvo that the model's lid times.
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/Sprite3D.h"

#include <functional>
#include <memory>
#include <vector>

class RocketGun;

class RocketGun3D {
public:
    // Shadow at (x + 50, y + 100), base at (x, y) scaled 0.5, both turned
    // (-37, 45, 0); model scaled 20 at (x + 55, y + 115, 0). All three go on
    // the 3D battle layer.
    static std::shared_ptr<RocketGun3D> create(float x, float y);
    // Takes the three pictures off the 3D layer.
    ~RocketGun3D();

    // Shadow at p + o + (50, 100), base at p + o, model at (p.x, p.y, 0).
    void set_position(eng::Vec2 p, eng::Vec2 o);
    const eng::Sprite3DPtr& get3DRocketGun() const { return rocketGun3D; }

    // One salvo, run by the launcher's node so that pausing the battle layer
    // holds it and the launcher's reset cancels it:
    // - the lid opens (0 .. 5/48 s at speed 0.2) while the node waits 25/48 s;
    // - each launch, then the shot kick (from 5/48 s, 0.10625 s long, at
    //   speed 0.4) while the node waits 17/64 s;
    // - the lid closes (from 0.2 s, 4/15 s long, at speed 0.05) while the
    //   node waits 8/3 s, and the launcher is ready again.
    // Without a model animation nothing runs and the launcher is never ready.
    void fire(std::vector<std::function<void()>> launches, RocketGun& gun);
    // The launcher's state back to ready.
    void reset3DGun(RocketGun& gun);

    void setVisible(bool flag);
    bool isVisible() const;

    eng::Sprite3DPtr rocketGun3D;
    eng::SpritePtr shadow;
    eng::SpritePtr base;
};

using RocketGun3DPtr = std::shared_ptr<RocketGun3D>;
