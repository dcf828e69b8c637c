/*
 * Declares the gradient wrapper, which inherits the resizing calls of the colour layer wrapper and
 * adds access to both colours, their alphas and the vector.
 */
#pragma once
// A wrapper of an engine gradient layer; opacities are the colours' alphas.
#include "core/base_layer/LayerColorEX.h"
#include "engine/LayerGradient.h"

class LayerGradientEX : public LayerColorEX {
public:
    // These two hide the create functions inherited from LayerColorEX, so LayerGradientEX::create
    // with a single colour does not compile.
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
    // Casts anew on each call, so it follows a view that has been replaced.
    eng::LayerGradient* gradient() const { return dynamic_cast<eng::LayerGradient*>(view.get()); }
    const eng::LayerGradient* gradientFor(const char* query) const;
};
