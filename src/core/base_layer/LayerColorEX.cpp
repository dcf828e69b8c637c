/*
 * Builds wrappers around engine colour layers and resizes them; each create fills the view after
 * construction, and the resizers quietly do nothing while there is no view.
 */
#include "core/base_layer/LayerColorEX.h"

std::shared_ptr<LayerColorEX> LayerColorEX::create() {
    auto w = std::make_shared<LayerColorEX>();
    w->view = eng::LayerColor::create();
    return w;
}

std::shared_ptr<LayerColorEX> LayerColorEX::create(eng::Color4B color) {
    auto w = std::make_shared<LayerColorEX>();
    w->view = eng::LayerColor::create(color);
    return w;
}

std::shared_ptr<LayerColorEX> LayerColorEX::create(eng::Color4B color, float width, float height) {
    auto w = std::make_shared<LayerColorEX>();
    w->view = eng::LayerColor::create(color, width, height);
    return w;
}

LayerColorEX::LayerColorEX() { type = "LayerColorEX"; }

void LayerColorEX::changeWidthAndHeight(float w, float h) {
    if (view) view->setContentSize({w, h});
}
// The height is read back from the view, so an 800 by 600 layer given width 400 becomes 400 by
// 600.
void LayerColorEX::changeWidth(float w) {
    if (view) view->setContentSize({w, view->getContentSize().height});
}
void LayerColorEX::changeHeight(float h) {
    if (view) view->setContentSize({view->getContentSize().width, h});
}
