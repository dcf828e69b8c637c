#pragma once
// A wrapper of an engine gradient layer. The engine's gradient only takes
// its two colours, so the wrapper keeps them (and the direction and
// interpolation switch, which the engine's vertical gradient does not use)
// to answer the getters; opacities are the colours' alphas.
#include "core/base_layer/LayerColorEX.h"
#include "engine/LayerGradient.h"

class LayerGradientEX : public LayerColorEX {
public:
    static std::shared_ptr<LayerGradientEX> create(eng::Color4B start, eng::Color4B end);
    static std::shared_ptr<LayerGradientEX> create(eng::Color4B start, eng::Color4B end, eng::Vec2 vector);
    LayerGradientEX();

    void setStartColor(eng::Color3B c);
    void setEndColor(eng::Color3B c);
    void setStartOpacity(uint8_t o);
    void setEndOpacity(uint8_t o);
    void setVector(eng::Vec2 v);
    void setCompressedInterpolation(bool on);

    std::optional<eng::Color3B> getStartColor() const;
    std::optional<eng::Color3B> getEndColor() const;
    std::optional<uint8_t> getStartOpacity() const;
    std::optional<uint8_t> getEndOpacity() const;
    std::optional<eng::Vec2> getVector() const;
    // False without a view.
    bool isCompressedInterpolation() const;

private:
    void push();

    eng::Color4B start_, end_;
    eng::Vec2 vector_{0, -1};
    bool compressed_ = true;
};
