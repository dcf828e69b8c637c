#pragma once
// The fixed stack of layers under the root scene:
//   root
//   +- layer_world: layer_terrain, layer_model (the battle canvas), layer_effect
//   +- layer_ui: the screens (z 50) and the back-key layer (z 0)
// All are added at local z 0, so the order of addition decides what draws on
// top. The stack is built once at start-up; every later init() and every
// getter hands out that same set. Every touch phase on the model layer goes
// to the event bus (GameListener) as MODEL_LAYER / TOUCH (phase, x, y).
#include "engine/Geometry.h"
#include "engine/Layer.h"

class LayerManager {
public:
    static LayerManager& getInstance();

    // Builds the stack on root; a second call keeps the first set.
    void init(const eng::NodePtr& root);
    bool isBuilt() const { return layer_world != nullptr; }

    // Null until init().
    const eng::LayerPtr& get_layer_model() const { return layer_model; }
    const eng::LayerPtr& get_layer_ui() const { return layer_ui; }
    const eng::LayerPtr& get_layer_effect() const { return layer_effect; }
    const eng::LayerPtr& get_layer_terrain() const { return layer_terrain; }

    // The visible size, read when the manager is first reached.
    eng::Size getVisibleSize() const { return visibleSize_; }

    // Forgets the stack (tests); the layers stay wherever they hang.
    void resetForTest();

private:
    LayerManager();
    void forwardTouchesToEventBus();

    eng::LayerPtr layer_world;
    eng::LayerPtr layer_terrain;
    eng::LayerPtr layer_model;
    eng::LayerPtr layer_effect;
    eng::LayerPtr layer_ui;
    eng::Size visibleSize_;
};

// Window point to world point through the current 2D follow camera:
// x' = ceil(view x + (x - W/2) / scale), y' likewise with the height. The
// game never makes that camera; without one the canvas is its own camera
// (view centred, scale 1) and the result is the point rounded up. The result
// is one record, reused by every call.
const eng::Vec2& win_xy_2_position(float x, float y);
