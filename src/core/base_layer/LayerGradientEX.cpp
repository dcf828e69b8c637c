/*
 * Reads and writes the two colours, the vector and the interpolation switch of an engine gradient
 * layer. The wrapper keeps no copy: colour and opacity share one four-part colour in the layer, so
 * their setters read it, replace their own part and write it back. Setters are silent without a
 * gradient layer, while getters go through gradientFor and answer with an empty optional or false.
 */
#include "core/base_layer/LayerGradientEX.h"

std::shared_ptr<LayerGradientEX> LayerGradientEX::create(eng::Color4B start, eng::Color4B end) {
    auto w = std::make_shared<LayerGradientEX>();
    w->view = eng::LayerGradient::create(start, end);
    return w;
}

std::shared_ptr<LayerGradientEX> LayerGradientEX::create(eng::Color4B start, eng::Color4B end,
                                                         eng::Vec2 vector) {
    auto w = std::make_shared<LayerGradientEX>();
    w->view = eng::LayerGradient::create(start, end, vector);
    return w;
}

LayerGradientEX::LayerGradientEX() { type = "LayerGradientEX"; }

// Hands the query's name to hasView before casting. Null means no view or a view that is not a
// gradient layer, so callers must test the result.
const eng::LayerGradient* LayerGradientEX::gradientFor(const char* query) const {
    return hasView(query) ? gradient() : nullptr;
}

// The alpha is carried over: a start colour of (10, 20, 30, 128) set to (255, 0, 0) becomes (255,
// 0, 0, 128).
void LayerGradientEX::setStartColor(eng::Color3B c) {
    if (auto* g = gradient()) g->setStartColor({c.r, c.g, c.b, g->getStartColor().a});
}
void LayerGradientEX::setEndColor(eng::Color3B c) {
    if (auto* g = gradient()) g->setEndColor({c.r, c.g, c.b, g->getEndColor().a});
}
// The counterpart of setStartColor: red, green and blue stay and the alpha is replaced.
void LayerGradientEX::setStartOpacity(uint8_t o) {
    if (auto* g = gradient()) {
        auto c = g->getStartColor();
        c.a = o;
        g->setStartColor(c);
    }
}
void LayerGradientEX::setEndOpacity(uint8_t o) {
    if (auto* g = gradient()) {
        auto c = g->getEndColor();
        c.a = o;
        g->setEndColor(c);
    }
}
void LayerGradientEX::setVector(eng::Vec2 v) {
    if (auto* g = gradient()) g->setVector(v);
}
void LayerGradientEX::setCompressedInterpolation(bool on) {
    if (auto* g = gradient()) g->setCompressedInterpolation(on);
}

std::optional<eng::Color3B> LayerGradientEX::getStartColor() const {
    auto* g = gradientFor("getStartColor");
    if (!g) return std::nullopt;
    auto c = g->getStartColor();
    return eng::Color3B(c.r, c.g, c.b);
}
std::optional<eng::Color3B> LayerGradientEX::getEndColor() const {
    auto* g = gradientFor("getEndColor");
    if (!g) return std::nullopt;
    auto c = g->getEndColor();
    return eng::Color3B(c.r, c.g, c.b);
}
std::optional<uint8_t> LayerGradientEX::getStartOpacity() const {
    auto* g = gradientFor("getStartOpacity");
    if (!g) return std::nullopt;
    return g->getStartColor().a;
}
std::optional<uint8_t> LayerGradientEX::getEndOpacity() const {
    auto* g = gradientFor("getEndOpacity");
    if (!g) return std::nullopt;
    return g->getEndColor().a;
}
std::optional<eng::Vec2> LayerGradientEX::getVector() const {
    auto* g = gradientFor("getVector");
    if (!g) return std::nullopt;
    return g->getVector();
}
bool LayerGradientEX::isCompressedInterpolation() const {
    auto* g = gradientFor("isCompressedInterpolation");
    return g && g->isCompressedInterpolation();
}
