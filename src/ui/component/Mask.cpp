/*
 * Builds a dimming layer with a hole in it and sorts touches by whether they begin in that hole.
 * Each draw method goes through useShape(), which renews the stencil and the hit-test points
 * together, so the hole seen and the hole touched stay the same. create() leaves clip without a
 * parent: the caller adds it to the scene and keeps the returned pointer, as the listener holds
 * only a weak one.
 */
#include "ui/component/Mask.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "utils/MathUtils.h"

#include <cmath>
#include <numbers>

namespace unloaded {

std::shared_ptr<Mask> Mask::create(Callbacks callbacks, eng::Color4B dim) {
    auto m = std::make_shared<Mask>();
    m->callbacks = std::move(callbacks);
    m->clip = eng::ClippingNode::create();
    m->clip->setInverted(true);
    m->clip->setAlphaThreshold(1);
    m->layer = eng::LayerColor::create(dim);
    // Centred on the canvas, which it covers.
    const eng::Size win = eng::Director::getInstance().getWinSize();
    // A layer ignores its anchor by default; its lower left corner would then sit at the canvas
    // centre.
    m->layer->setIgnoreAnchorPointForPosition(false);
    m->layer->setAnchorPoint({0.5f, 0.5f});
    m->layer->setPosition(win.width / 2, win.height / 2);
    m->clip->addChild(m->layer);
    m->drawCircle(eng::Vec2{1000, 100}, 100);

    m->listener = eng::EventListenerTouchOneByOne::create();
    m->listener->setSwallowTouches(true);
    std::weak_ptr<Mask> weak = m;
    m->listener->onTouchBegan = [weak](eng::Touch* t, eng::Event*) {
        auto self = weak.lock();
        if (!self) return false;
        if (!self->isInHole(t->getLocation())) return true;
        // Copy: the function may destroy the mask.
        auto began = self->callbacks.began;
        if (began) began(t);
        // False leaves the touch unclaimed: it is not swallowed, and no move or end arrives here
        // for it.
        return false;
    };
    m->listener->onTouchMoved = [weak](eng::Touch* t, eng::Event*) {
        auto self = weak.lock();
        auto moved = self ? self->callbacks.moved : nullptr;
        if (moved) moved(t);
    };
    m->listener->onTouchEnded = [weak](eng::Touch* t, eng::Event*) {
        auto self = weak.lock();
        auto ended = self ? self->callbacks.ended : nullptr;
        if (ended) ended(t);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m->listener,
                                                                                              m->layer.get());
    return m;
}

Mask::~Mask() { destroy(); }

eng::DrawNodePtr Mask::useShape(std::vector<eng::Vec2> outline) {
    auto node = eng::DrawNode::create();
    // With fewer than three points nothing is drawn and isInHole() is false everywhere, so no
    // touch gets through.
    if (outline.size() >= 3) node->drawPolygon(outline, {1, 1, 1, 1}, 0, {1, 1, 1, 1});
    stencil = node;
    points = std::move(outline);
    if (clip) clip->setStencil(node);
    return node;
}

eng::DrawNodePtr Mask::drawCircle(std::optional<eng::Vec2> centre, std::optional<float> radius) {
    const eng::Vec2 c = centre.value_or(eng::Vec2{0, 0});
    const float r = radius.value_or(100);
    std::vector<eng::Vec2> outline;
    outline.reserve(200);
    for (int i = 0; i < 200; ++i) {
        // Step 50 is 90 degrees, which for create's circle gives (1000, 200). The last step is
        // 358.2 degrees, so the first point is not repeated.
        const double a = i * 1.8 * std::numbers::pi / 180.0;
        outline.push_back({c.x + r * float(std::cos(a)), c.y + r * float(std::sin(a))});
    }
    return useShape(std::move(outline));
}

eng::DrawNodePtr Mask::drawRect(std::optional<eng::Vec2> centre, std::optional<float> h, std::optional<float> w) {
    const eng::Vec2 c = centre.value_or(eng::Vec2{0, 0});
    const float hh = h.value_or(100), ww = w.value_or(100);
    // The defaults around (0, 0) give corners from (-50, -100) to (50, 100): 100 wide and 200
    // high.
    return useShape({{c.x - ww / 2, c.y - hh}, {c.x + ww / 2, c.y - hh}, {c.x + ww / 2, c.y + hh},
                     {c.x - ww / 2, c.y + hh}});
}

eng::DrawNodePtr Mask::drawPolygon(std::optional<std::vector<eng::Vec2>> pts) {
    return useShape(pts ? *pts
                        : std::vector<eng::Vec2>{{900, 200}, {950, 250}, {1000, 200}, {1000, 100}, {900, 100}});
}

// Touch locations are compared with the points directly, so clip has to stay unmoved and unscaled
// at the canvas origin.
bool Mask::isInHole(eng::Vec2 p) const { return points.size() >= 3 && MathUtils::iip(points, p.x, p.y); }

// Can run twice, by hand and again from the destructor; the null checks make the second run
// harmless.
void Mask::destroy() {
    if (listener) {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(listener.get());
        listener.reset();
    }
    if (layer) layer->removeFromParent();
    if (clip) clip->removeFromParent();
    layer.reset();
    clip.reset();
    stencil.reset();
    points.clear();
    callbacks = {};
}

} // namespace unloaded
