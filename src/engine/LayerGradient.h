#pragma once
#include "engine/Layer.h"

namespace eng {

// A layer filled with a vertical gradient from start (bottom) to end (top).
class LayerGradient : public Layer {
public:
    static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end);
    void draw(Renderer& r, const Affine3& transform) override;
    void setStartColor(Color4B c) { start_ = c; }
    void setEndColor(Color4B c) { end_ = c; }

private:
    Color4B start_, end_;
};

} // namespace eng
