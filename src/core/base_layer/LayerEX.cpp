#include "core/base_layer/LayerEX.h"

std::shared_ptr<LayerEX> LayerEX::create() {
    auto w = std::make_shared<LayerEX>();
    w->view = eng::Layer::create();
    return w;
}

LayerEX::LayerEX() { type = "LayerEX"; }

void LayerEX::setTouchEnabled(bool on) {
    if (view) touchEnabled_ = on;
}
void LayerEX::setTouchMode(int mode) {
    if (view) touchMode_ = mode;
}
void LayerEX::setSwallowsTouches(bool on) {
    if (view) swallowsTouches_ = on;
}
void LayerEX::setKeyboardEnabled(bool on) {
    if (view) keyboardEnabled_ = on;
}
void LayerEX::setAccelerometerEnabled(bool on) {
    if (view) accelerometerEnabled_ = on;
}
void LayerEX::setAccelerometerInterval(double seconds) {
    if (view) accelerometerInterval_ = seconds;
}

bool LayerEX::isTouchEnabled() const { return hasView("isTouchEnabled") && touchEnabled_; }
int LayerEX::getTouchMode() const { return hasView("getTouchMode") ? touchMode_ : 0; }
bool LayerEX::isSwallowsTouches() const { return hasView("isSwallowsTouches") && swallowsTouches_; }
bool LayerEX::isKeyboardEnabled() const { return hasView("isKeyboardEnabled") && keyboardEnabled_; }
bool LayerEX::isAccelerometerEnabled() const {
    return hasView("isAccelerometerEnabled") && accelerometerEnabled_;
}
