#pragma once
// The cannon's model on the 3D battle layer: the "pt1" model with its shadow
// and base pictures, and its recoil clip.
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/Sprite3D.h"

#include <memory>

class Connon3D {
public:
    // Shadow at (x + 50, y + 100), base at (x, y) scaled 0.5, both turned
    // (-37, 45, 0); model scaled 20 at (x + 55, y + 115, 0). All three go on
    // the 3D battle layer.
    static std::shared_ptr<Connon3D> create(float x, float y);
    // Takes the three pictures off the 3D layer.
    ~Connon3D();

    // Shadow at p + o + (50, 100), base at p + o, model at (p.x, p.y, 0).
    void set_position(eng::Vec2 p, eng::Vec2 o);
    const eng::Sprite3DPtr& get3DConnon() const { return connon3D; }
    // The recoil: 0 .. 4/15 s of the model's animation once at speed 0.8;
    // nothing when the model has no animation.
    void fire();
    void setVisible(bool flag);
    bool isVisible() const;

    eng::Sprite3DPtr connon3D;
    eng::SpritePtr shadow;
    eng::SpritePtr base;
};

using Connon3DPtr = std::shared_ptr<Connon3D>;
