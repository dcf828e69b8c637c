/*
 * Routes key releases from one shared layer to two replaceable handlers. init() has to come first,
 * since it creates the layer and ties the listener to it; addKeypadMainLayer() then moves that
 * layer and swaps the handlers. A release passes through onKeyReleased() to BackClickFun() or
 * MenuClickFun().
 */
#include "utils/KeypadMainLayer.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/EventListener.h"

namespace {

KeypadMainLayer::Handler printing(const char* line) {
    return [line] { eng::Console::print(line); };
}

} // namespace

KeypadMainLayer& KeypadMainLayer::getInstance() {
    static KeypadMainLayer instance;
    return instance;
}

void KeypadMainLayer::init() {
    if (KeypadLayer) {
        KeypadLayer->removeFromParentAndCleanup(false);
        // Listeners are looked up by node, so this must happen while KeypadLayer still points at
        // the old layer.
        eng::Director::getInstance().getEventDispatcher().removeEventListenersForNode(KeypadLayer.get());
    }
    KeypadLayer = eng::Layer::create();
    Parents.reset();
    backClickFun = printing("BACK clicked!");
    menuClickFun = printing("MENU clicked!");

    auto listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](int keyCode, eng::Event*) { onKeyReleased(keyCode); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, KeypadLayer.get());
}

void KeypadMainLayer::addKeypadMainLayer(const eng::NodePtr& parent, Handler backFn, Handler menuFn) {
    // Both early returns come before any change, so a refused call leaves the previous parent and
    // handlers in force.
    if (!KeypadLayer) {
        eng::Console::print("KeypadMainLayer:addKeypadMainLayer before init");
        return;
    }
    if (!parent) {
        eng::Console::print("KeypadMainLayer:addKeypadMainLayer without a parent");
        return;
    }
    // Keep the layer alive across the move; without cleanup its listener stays as it is.
    eng::LayerPtr layer = KeypadLayer;
    if (layer->getParent()) layer->removeFromParentAndCleanup(false);
    parent->addChild(layer, 0);
    Parents = parent;
    // Absent handlers are passed on too, so those of the previous parent never survive a move.
    setBackClickFun(std::move(backFn));
    setMenuClickFun(std::move(menuFn));
}

void KeypadMainLayer::setBackClickFun(Handler fn) {
    backClickFun = fn ? std::move(fn) : printing("BACK clicked!+");
}

void KeypadMainLayer::setMenuClickFun(Handler fn) {
    menuClickFun = fn ? std::move(fn) : printing("MENU clicked!+");
}

// A handler may replace the handlers (re-attach the layer) while it runs, so
// each call runs on its own copy.
void KeypadMainLayer::BackClickFun() {
    Handler fn = backClickFun;
    // Empty only if neither init() nor the setter has run yet.
    if (fn) fn();
}

void KeypadMainLayer::MenuClickFun() {
    Handler fn = menuClickFun;
    if (fn) fn();
}

void KeypadMainLayer::onKeyReleased(int keyCode) {
    eng::Console::printf("KeypadLayer···onKeyReleased:%d", keyCode);
    if (keyCode == eng::KEY_BACK) {
        BackClickFun();
    } else if (keyCode == eng::KEY_MENU) {
        MenuClickFun();
    }
}
