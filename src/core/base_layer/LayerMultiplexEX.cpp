/*
 * Keeps the list of layers and swaps the view's child as the shown index changes; both switch
 * calls end in show.
 */
#include "core/base_layer/LayerMultiplexEX.h"

#include "engine/Console.h"

// Null entries are dropped and the rest close up: from a, null, b the layer b gets index 1.
std::shared_ptr<LayerMultiplexEX> LayerMultiplexEX::create(std::vector<eng::NodePtr> layers) {
    auto w = std::make_shared<LayerMultiplexEX>();
    w->view = eng::Layer::create();
    for (auto& l : layers)
        if (l) w->layers_.push_back(l);
    if (!w->layers_.empty()) w->view->addChild(w->layers_.front());
    return w;
}

LayerMultiplexEX::LayerMultiplexEX() { type = "LayerMultiplexEX"; }

void LayerMultiplexEX::addLayer(const eng::NodePtr& layer) {
    if (!view || !layer) return;
    layers_.push_back(layer);
    if (layers_.size() == 1) view->addChild(layer);
}

bool LayerMultiplexEX::show(size_t n, bool releaseShown) {
    if (!view) return false;
    if (n >= layers_.size()) {
        eng::Console::printf("%s:switchTo %zu of %zu layers", type.c_str(), n, layers_.size());
        return false;
    }
    // The shown layer may have been released already.
    if (eng::NodePtr shown = layers_[enabled_]) shown->removeFromParentAndCleanup(true);
    // The slot is emptied, not erased, so the other indexes keep their meaning and enabled_ stays
    // in range.
    if (releaseShown) layers_[enabled_] = nullptr;
    enabled_ = n;
    // A slot released earlier leaves the view empty, yet the switch still counts as done.
    if (layers_[n]) view->addChild(layers_[n]);
    return true;
}

void LayerMultiplexEX::switchTo(size_t n) { show(n, false); }

void LayerMultiplexEX::switchToAndReleaseMe(size_t n) { show(n, true); }

std::optional<size_t> LayerMultiplexEX::getEnabledIndex() const {
    if (!hasView("getEnabledIndex")) return std::nullopt;
    return enabled_;
}
