#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace eng {

std::shared_ptr<LayerColor> LayerColor::create() { return create({0, 0, 0, 0}); }

std::shared_ptr<LayerColor> LayerColor::create(Color4B c) {
    auto l = std::make_shared<LayerColor>();
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    return l;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B c, float w, float h) {
    auto l = create(c);
    l->setContentSize({w, h});
    return l;
}

void LayerColor::draw(Renderer& r, const Affine3& t) {
    Color3B c = displayedColor_;
    r.drawSolidQuad(t, Rect(0, 0, contentSize_.width, contentSize_.height),
                    {c.r, c.g, c.b, displayedOpacity_});
}

} // namespace eng
