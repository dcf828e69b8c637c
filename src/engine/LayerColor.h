#pragma once
// A layer filled with one colour (its opacity is the fill's alpha).
#include "engine/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create();
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void draw(Renderer& r, const Affine3& transform) override;
};

using LayerColorPtr = std::shared_ptr<LayerColor>;

} // namespace eng
