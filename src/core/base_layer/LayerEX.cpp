/*
 * Forwards touch, key, accelerometer and blending calls to the engine layer held in view. The
 * input setters go through layer(), which is null both without a view and for a view that is no
 * layer, and then they do nothing. Queries ask hasView first, passing their own name, and fall
 * back to false, 0 or an empty optional. Registering a handler and enabling the matching input are
 * separate calls.
 */
#include "core/base_layer/LayerEX.h"

#include "engine/Console.h"
#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"

std::shared_ptr<LayerEX> LayerEX::create() {
    auto w = std::make_shared<LayerEX>();
    w->view = eng::Layer::create();
    return w;
}

LayerEX::LayerEX() { type = "LayerEX"; }

// Also sets the touch mode and swallowing, so it overrides earlier setTouchMode and
// setSwallowsTouches calls; the default arguments give one by one without swallowing.
void LayerEX::registerScriptTouchHandler(eng::Layer::TouchHandler handler, bool isMultiTouches, int /*priority*/,
                                         bool swallowsTouches) {
    auto* l = layer();
    if (!l) return;
    l->setTouchHandler(std::move(handler));
    l->setTouchMode(isMultiTouches ? eng::Layer::TouchMode::ALL_AT_ONCE : eng::Layer::TouchMode::ONE_BY_ONE);
    l->setSwallowsTouches(swallowsTouches);
}
// Clears just the handler; this call leaves the mode, swallowing and enabled switches alone.
void LayerEX::unregisterScriptTouchHandler() {
    if (auto* l = layer()) l->setTouchHandler(nullptr);
}
void LayerEX::registerScriptKeypadHandler(eng::Layer::KeyHandler handler) {
    if (auto* l = layer()) l->setKeyHandler(std::move(handler));
}
void LayerEX::unregisterScriptKeypadHandler() {
    if (auto* l = layer()) l->setKeyHandler(nullptr);
}
void LayerEX::registerScriptAccelerateHandler(eng::Layer::AccelerationHandler handler) {
    if (auto* l = layer()) l->setAccelerationHandler(std::move(handler));
}
void LayerEX::unregisterScriptAccelerateHandler() {
    if (auto* l = layer()) l->setAccelerationHandler(nullptr);
}

void LayerEX::setTouchEnabled(bool on) {
    if (auto* l = layer()) l->setTouchEnabled(on);
}
// Only 1 selects one by one; 0, 2 and -1 all give all at once.
void LayerEX::setTouchMode(int mode) {
    if (auto* l = layer())
        l->setTouchMode(mode == 1 ? eng::Layer::TouchMode::ONE_BY_ONE : eng::Layer::TouchMode::ALL_AT_ONCE);
}
void LayerEX::setSwallowsTouches(bool on) {
    if (auto* l = layer()) l->setSwallowsTouches(on);
}
void LayerEX::setKeyboardEnabled(bool on) {
    if (auto* l = layer()) l->setKeyboardEnabled(on);
}
void LayerEX::setAccelerometerEnabled(bool on) {
    if (auto* l = layer()) l->setAccelerometerEnabled(on);
}
void LayerEX::setAccelerometerInterval(double seconds) {
    if (auto* l = layer()) l->setAccelerometerInterval(seconds);
}

bool LayerEX::isTouchEnabled() const {
    auto* l = hasView("isTouchEnabled") ? layer() : nullptr;
    return l && l->isTouchEnabled();
}
// 0 is also the answer when there is no layer, so the result alone does not show that one exists.
int LayerEX::getTouchMode() const {
    auto* l = hasView("getTouchMode") ? layer() : nullptr;
    return l ? int(l->getTouchMode()) : 0;
}
bool LayerEX::isSwallowsTouches() const {
    auto* l = hasView("isSwallowsTouches") ? layer() : nullptr;
    return l && l->isSwallowsTouches();
}
bool LayerEX::isKeyboardEnabled() const {
    auto* l = hasView("isKeyboardEnabled") ? layer() : nullptr;
    return l && l->isKeyboardEnabled();
}
bool LayerEX::isAccelerometerEnabled() const {
    auto* l = hasView("isAccelerometerEnabled") ? layer() : nullptr;
    return l && l->isAccelerometerEnabled();
}

void LayerEX::setBlendFunc(const eng::BlendFunc& f) {
    if (auto* c = dynamic_cast<eng::LayerColor*>(view.get())) c->setBlendFunc(f);
    else if (auto* g = dynamic_cast<eng::LayerGradient*>(view.get())) g->setBlendFunc(f);
}
// Empty both for a missing view and for a view of neither kind; the second case prints the line
// below.
std::optional<eng::BlendFunc> LayerEX::getBlendFunc() const {
    if (!hasView("getBlendFunc")) return std::nullopt;
    if (auto* c = dynamic_cast<eng::LayerColor*>(view.get())) return c->getBlendFunc();
    if (auto* g = dynamic_cast<eng::LayerGradient*>(view.get())) return g->getBlendFunc();
    eng::Console::printf("%s:getBlendFunc of a layer that does not blend", type.c_str());
    return std::nullopt;
}
