#include "core/base_layer/LayerGradientEX.h"

std::shared_ptr<LayerGradientEX> LayerGradientEX::create(eng::Color4B start, eng::Color4B end) {
    auto w = std::make_shared<LayerGradientEX>();
    w->view = eng::LayerGradient::create(start, end);
    w->start_ = start;
    w->end_ = end;
    return w;
}

std::shared_ptr<LayerGradientEX> LayerGradientEX::create(eng::Color4B start, eng::Color4B end,
                                                         eng::Vec2 vector) {
    auto w = create(start, end);
    w->vector_ = vector;
    return w;
}

LayerGradientEX::LayerGradientEX() { type = "LayerGradientEX"; }

void LayerGradientEX::push() {
    if (auto* g = dynamic_cast<eng::LayerGradient*>(view.get())) {
        g->setStartColor(start_);
        g->setEndColor(end_);
    }
}

void LayerGradientEX::setStartColor(eng::Color3B c) {
    if (!view) return;
    start_ = {c.r, c.g, c.b, start_.a};
    push();
}
void LayerGradientEX::setEndColor(eng::Color3B c) {
    if (!view) return;
    end_ = {c.r, c.g, c.b, end_.a};
    push();
}
void LayerGradientEX::setStartOpacity(uint8_t o) {
    if (!view) return;
    start_.a = o;
    push();
}
void LayerGradientEX::setEndOpacity(uint8_t o) {
    if (!view) return;
    end_.a = o;
    push();
}
void LayerGradientEX::setVector(eng::Vec2 v) {
    if (view) vector_ = v;
}
void LayerGradientEX::setCompressedInterpolation(bool on) {
    if (view) compressed_ = on;
}

std::optional<eng::Color3B> LayerGradientEX::getStartColor() const {
    if (!hasView("getStartColor")) return std::nullopt;
    return eng::Color3B(start_.r, start_.g, start_.b);
}
std::optional<eng::Color3B> LayerGradientEX::getEndColor() const {
    if (!hasView("getEndColor")) return std::nullopt;
    return eng::Color3B(end_.r, end_.g, end_.b);
}
std::optional<uint8_t> LayerGradientEX::getStartOpacity() const {
    if (!hasView("getStartOpacity")) return std::nullopt;
    return start_.a;
}
std::optional<uint8_t> LayerGradientEX::getEndOpacity() const {
    if (!hasView("getEndOpacity")) return std::nullopt;
    return end_.a;
}
std::optional<eng::Vec2> LayerGradientEX::getVector() const {
    if (!hasView("getVector")) return std::nullopt;
    return vector_;
}
bool LayerGradientEX::isCompressedInterpolation() const {
    return hasView("isCompressedInterpolation") && compressed_;
}
