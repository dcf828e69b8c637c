#pragma once
#include "engine/Layer.h"

namespace eng {

// A layer filled with a gradient from the start colour to the end colour
// along a direction (by default up: start at the bottom, end at the top).
// Compressed interpolation stretches the gradient so that both colours reach
// the layer's corners whatever the direction; without it a slanted gradient
// spans the layer's diagonal and the corners get mixed colours.
class LayerGradient : public Layer {
public:
    static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end);
    static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 vector);
    void draw(Renderer& r, const Affine3& transform) override;
    void setStartColor(Color4B c) { start_ = c; }
    void setEndColor(Color4B c) { end_ = c; }
    Color4B getStartColor() const { return start_; }
    Color4B getEndColor() const { return end_; }
    void setVector(Vec2 v) { vector_ = v; }
    Vec2 getVector() const { return vector_; }
    void setCompressedInterpolation(bool on) { compressed_ = on; }
    bool isCompressedInterpolation() const { return compressed_; }
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The colours at the corners: bottom left, bottom right, top left, top right.
    void cornerColors(Color4B out[4]) const;

private:
    Color4B start_, end_;
    Vec2 vector_{0, 1};
    bool compressed_ = true;
};

} // namespace eng
