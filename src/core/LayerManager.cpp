/*
 * Builds the layer stack under a root node, relays touches on the battle canvas to the event bus
 * and turns window points into world points. init() creates the layers, hangs them in drawing
 * order and then attaches the touch listener, which needs the model layer to exist. The point
 * conversion doesn't need the stack: it uses the visible size stored by the constructor and the
 * current follow camera, so it also works before init().
 */
#include "core/LayerManager.h"

#include "core/CameraManager.h"
#include "core/GameListener.h"
#include "engine/Director.h"
#include "engine/EventListener.h"

#include <cmath>

LayerManager& LayerManager::getInstance() {
    static LayerManager m;
    return m;
}

LayerManager::LayerManager() : visibleSize_(eng::Director::getInstance().getVisibleSize()) {}

void LayerManager::init(const eng::NodePtr& root) {
    // A null root leaves the manager unbuilt, so a later call with a real root still builds the
    // stack.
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
    forwardTouchesToEventBus();
}

// Every touch phase on the battle canvas goes to the event bus as
// MODEL_LAYER / TOUCH (phase, x, y). The listener claims every touch but does
// not swallow, so the touches still reach whatever lies beneath.
void LayerManager::forwardTouchesToEventBus() {
    auto touch = eng::EventListenerTouchOneByOne::create();
    // Captures nothing and is copied into each callback, so the listener holds no reference to
    // this manager.
    auto forward = [](const char* phase, eng::Touch* t) {
        const eng::Vec2 p = t->getLocation();
        GameListener::getInstance().on_event(GameListener::MAIN_EVENT_MODEL_LAYER, GameListener::SUB_EVENT_TOUCH,
                                             {std::string(phase), double(p.x), double(p.y)});
    };
    touch->onTouchBegan = [forward](eng::Touch* t, eng::Event*) {
        forward("began", t);
        return true;
    };
    touch->onTouchMoved = [forward](eng::Touch* t, eng::Event*) { forward("moved", t); };
    touch->onTouchEnded = [forward](eng::Touch* t, eng::Event*) { forward("ended", t); };
    touch->onTouchCancelled = [forward](eng::Touch* t, eng::Event*) { forward("cancelled", t); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch,
                                                                                           layer_model.get());
}

void LayerManager::resetForTest() {
    // isBuilt() looks at this pointer alone; once it is null the next init() makes a fresh set.
    layer_world.reset();
    layer_terrain.reset();
    layer_model.reset();
    layer_effect.reset();
    layer_ui.reset();
}

const eng::Vec2& win_xy_2_position(float x, float y) {
    // The next call overwrites this record, so a caller that needs two converted points at once
    // must copy the first.
    static eng::Vec2 point;
    const eng::Size half(LayerManager::getInstance().getVisibleSize().width / 2,
                         LayerManager::getInstance().getVisibleSize().height / 2);
    // Without a current follow camera the canvas is its own camera: the view
    // sits at the canvas centre, scale 1.
    float viewX = half.width, viewY = half.height, scale = 1.0f;
    if (const auto& camera = CameraManager::getInstance().get_current_camera()) {
        const eng::Vec2& view = camera->get_view_position();
        viewX = view.x;
        viewY = view.y;
        // A scale of 0 would divide by zero below, so the default of 1 stays in force.
        if (camera->get_scale() != 0) scale = camera->get_scale();
    }
    // With a canvas 960 wide, view x 500 and scale 2, x = 580 gives ceil(500 + (580 - 480) / 2) =
    // 550.
    point.x = std::ceil(viewX + (x - half.width) / scale);
    point.y = std::ceil(viewY + (y - half.height) / scale);
    return point;
}
