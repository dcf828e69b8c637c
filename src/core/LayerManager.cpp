#include "core/LayerManager.h"

#include "engine/Director.h"

#include <cmath>

LayerManager& LayerManager::getInstance() {
    static LayerManager m;
    return m;
}

LayerManager::LayerManager() : visibleSize_(eng::Director::getInstance().getVisibleSize()) {}

void LayerManager::init(const eng::NodePtr& root) {
    if (isBuilt() || !root) return;
    layer_world = eng::Layer::create();
    layer_terrain = eng::Layer::create();
    layer_model = eng::Layer::create();
    layer_effect = eng::Layer::create();
    layer_ui = eng::Layer::create();

    layer_world->addChild(layer_terrain, 0);
    layer_world->addChild(layer_model, 0);
    layer_world->addChild(layer_effect, 0);
    root->addChild(layer_world, 0);
    root->addChild(layer_ui, 0);
    // The model layer's touch forwarding to the event bus is left out: nothing
    // listens for it.
}

void LayerManager::resetForTest() {
    layer_world.reset();
    layer_terrain.reset();
    layer_model.reset();
    layer_effect.reset();
    layer_ui.reset();
}

const eng::Vec2& win_xy_2_position(float x, float y) {
    static eng::Vec2 point;
    const eng::Size half(LayerManager::getInstance().getVisibleSize().width / 2,
                         LayerManager::getInstance().getVisibleSize().height / 2);
    // No follow camera exists: its view sits at the canvas centre, scale 1.
    const float viewX = half.width, viewY = half.height, scale = 1.0f;
    point.x = std::ceil(viewX + (x - half.width) / scale);
    point.y = std::ceil(viewY + (y - half.height) / scale);
    return point;
}
