#pragma once
// A layer filled with one colour (its opacity is the fill's alpha).
#include "engine/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create();
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    void draw(Renderer& r, const Affine3& transform) override;
};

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

using LayerColorPtr = std::shared_ptr<LayerColor>;

} // namespace eng
