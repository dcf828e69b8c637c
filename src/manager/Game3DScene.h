#pragma once
// The 3D part of the battle ground: one transparent layer at the bottom of
// the battle canvas holding the tilted ground image and the guns' 3D models,
// all drawn by one orthographic camera (flag USER1). Built once at start-up;
// each battle only swaps the ground image.
// - addChild3D before init, or with no node, prints a line and adds nothing.
// - get3DLayer before init prints a line and returns null.
#include "core/Camera3D.h"
#include "core/base_layer/LayerColorEX.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <memory>
#include <optional>
#include <string>

class Game3DScene {
public:
    static Game3DScene& getInstance();

    // Builds the layer (first child of the model layer), the ground and the
    // camera; a second call only makes what is missing.
    void init();
    // Adds the node to the layer (at z when given, else 0) and gives the
    // whole layer the USER1 camera mask again.
    void addChild3D(const eng::NodePtr& node, std::optional<int> z = std::nullopt);
    // Re-textures the ground and puts it at (320, 568 + offsetY); makes the
    // ground first when there is none.
    void changeMap(const std::string& path, float offsetY = 0);
    eng::NodePtr get3DLayer() const;

    // Forgets the layer, ground and camera (tests); nothing is detached.
    void resetForTest();

    std::shared_ptr<LayerColorEX> Layer;
    eng::SpritePtr map;
    std::shared_ptr<Camera3D> _camera;

private:
    Game3DScene() = default;
    eng::SpritePtr makeGround(const std::string& path) const;
};
