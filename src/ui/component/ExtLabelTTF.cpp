#include "ui/component/ExtLabelTTF.h"

#include <cmath>

std::unique_ptr<ExtLabelTTF> ExtLabelTTF::create(const std::string& text, const std::string& font, float size,
                                                 eng::Color3B colour) {
    auto e = std::make_unique<ExtLabelTTF>();
    e->labelTTF = eng::Label::createWithTTF(text, font, size);
    e->labelTTF->setTextColor({colour.r, colour.g, colour.b, 255});
    e->labelTTF->setPosition(0, 0);
    e->view = eng::Node::create();
    e->stroke = createStroke(*e->labelTTF, kStrokeRadius, colour);
    // The outline first, so the label draws over it.
    if (e->stroke) e->view->addChild(e->stroke);
    e->view->addChild(e->labelTTF);
    return e;
}

void ExtLabelTTF::setString(const std::string& text) {
    if (labelTTF) labelTTF->setString(text);
}

eng::RenderTexturePtr ExtLabelTTF::createStroke(const eng::Label& label, int radius, eng::Color3B) {
    const auto size = label.getContentSize();
    const float r = float(radius);
    const int w = int(std::ceil(size.width + 2 * r));
    const int h = int(std::ceil(size.height + 2 * r));
    auto rt = eng::RenderTexture::create(w, h);
    if (!rt) return nullptr;
    // Black copies of the text around a circle of the radius, every 15 degrees.
    auto copies = eng::Node::create();
    for (int deg = 0; deg <= 360; deg += 15) {
        const double a = deg * 0.01745329252;
        auto copy = eng::Label::createWithTTF(label.getString(), label.getFontName(), label.getFontSize());
        copy->setTextColor({0, 0, 0, 255});
        copy->setPosition(float(w / 2.0 + std::sin(a) * r), float(h / 2.0 + std::cos(a) * r));
        copies->addChild(copy);
    }
    rt->beginWithClear({0, 0, 0, 0});
    rt->render(copies.get());
    rt->end();
    // Centred on the label: the copies stand r points out on every side.
    rt->setPosition(label.getPosition());
    return rt;
}
