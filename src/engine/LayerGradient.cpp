#include "engine/LayerGradient.h"

#include "engine/GreyTexture.h"
#include "engine/Renderer.h"

#include <cmath>

namespace eng {

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) {
    auto l = std::make_shared<LayerGradient>();
    l->start_ = start;
    l->end_ = end;
    return l;
}

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 vector) {
    auto l = create(start, end);
    l->vector_ = vector;
    return l;
}

void LayerGradient::cornerColors(Color4B out[4]) const {
    // Corners at (±1, ±1) of a square; the unit direction u runs from start
    // to end, so a corner p gets the start's share (k - u·p) / 2k, k the
    // half-span: √2 for the diagonal, or |ux| + |uy| when compressed, which
    // puts the far corners at exactly the two colours.
    const float len = std::hypot(vector_.x, vector_.y);
    const float ux = len > 0 ? vector_.x / len : 0, uy = len > 0 ? vector_.y / len : 1;
    const float k = compressed_ ? std::fabs(ux) + std::fabs(uy) : std::sqrt(2.0f);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float t = (k - (ux * corners[i][0] + uy * corners[i][1])) / (2 * k);
        auto mix = [t](uint8_t s, uint8_t e) { return uint8_t(std::lround(e + (s - e) * t)); };
        Color4B c{mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b), mix(start_.a, end_.a)};
        if (grey_) c.r = c.g = c.b = GreyTexture::luma(c.r, c.g, c.b);
        c.a = uint8_t(c.a * displayedOpacity_ / 255);
        if (opacityModifyRGB_) {
            c.r = uint8_t(c.r * c.a / 255);
            c.g = uint8_t(c.g * c.a / 255);
            c.b = uint8_t(c.b * c.a / 255);
        }
        out[i] = c;
    }
}

void LayerGradient::draw(Renderer& r, const Affine3& t) {
    Color4B c[4];
    cornerColors(c);
    const Renderer::BlendScope blend(r, blendFunc_);
    r.drawGradientQuad(t, Rect(0, 0, contentSize_.width, contentSize_.height), c[0], c[1], c[2], c[3]);
}

} // namespace eng
