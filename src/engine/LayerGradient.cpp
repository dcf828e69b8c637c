#include "engine/LayerGradient.h"

#include "engine/Renderer.h"

namespace eng {

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) {
    auto l = std::make_shared<LayerGradient>();
    l->start_ = start;
    l->end_ = end;
    return l;
}

void LayerGradient::draw(Renderer& r, const Affine3& t) {
    auto mul = [this](Color4B c) {
        return Color4B{c.r, c.g, c.b, uint8_t(c.a * displayedOpacity_ / 255)};
    };
    r.drawGradientQuad(t, Rect(0, 0, contentSize_.width, contentSize_.height), mul(start_),
                       mul(start_), mul(end_), mul(end_));
}

} // namespace eng
