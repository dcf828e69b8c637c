#pragma once
// What every gun model stands on: its shadow and its base, both lying on the
// tilted ground of the 3D battle layer, and the model itself above them.
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/Sprite3D.h"

#include <string>

class GunMount3D {
public:
    // Shadow at (x + 50, y + 100), base at (x, y) scaled 0.5, both turned
    // like the ground; the model scaled 20 at (x, y) + modelOffset.
    static void build(eng::SpritePtr& shadow, eng::SpritePtr& base, eng::Sprite3DPtr& model,
                      const std::string& modelFile, float x, float y, eng::Vec2 modelOffset);
    // Shadow at p + o + (50, 100), base at p + o, model at (p.x, p.y, 0).
    static void place(eng::Sprite& shadow, eng::Sprite& base, eng::Sprite3D& model, eng::Vec2 p, eng::Vec2 o);
    // Takes the three off the 3D layer.
    static void remove(const eng::SpritePtr& shadow, const eng::SpritePtr& base, const eng::Sprite3DPtr& model);
};
