/*
 * Fills the content rectangle with one solid quad, coloured from the node's colour and opacity,
 * into which create() splits its Color4B.
 */
#include "engine/LayerColor.h"

#include "engine/GreyTexture.h"
#include "engine/Renderer.h"

namespace eng {

// Fully transparent black: nothing shows until the opacity is raised.
std::shared_ptr<LayerColor> LayerColor::create() { return create({0, 0, 0, 0}); }

std::shared_ptr<LayerColor> LayerColor::create(Color4B c) {
    auto l = std::make_shared<LayerColor>();
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    return l;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B c, float w, float h) {
    auto l = create(c);
    // Replaces the window size that the Layer constructor set.
    l->setContentSize({w, h});
    return l;
}

void LayerColor::draw(Renderer& r, const Affine3& t) {
    Color4B c = drawColor();
    // Grey: the fill's own luma, at its opacity.
    if (grey_) {
        const uint8_t y = GreyTexture::luma(displayedColor_.r, displayedColor_.g, displayedColor_.b);
        c = {y, y, y, displayedOpacity_};
    }
    const Renderer::BlendScope blend(r, blendFunc_);
    r.drawSolidQuad(t, Rect(0, 0, contentSize_.width, contentSize_.height), c);
}

} // namespace eng
