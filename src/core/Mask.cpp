/*
 * Dims the screen around a hole and filters touches by the same outline. create() builds the
 * clipping node, the shape and the dimming layer, then ties a swallowing listener to that layer.
 * The draw methods each compute an outline, draw it into a new node and hand both to setStencil(),
 * which replaces the picture and the hit points together. A taken touch runs through onEnded(),
 * which fires the end function once. destroy() undoes all of it and also runs from the destructor.
 * The caller must add clip to the scene itself.
 */
#include "core/Mask.h"

#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"

namespace {

const eng::Color4F kFill{1, 0, 0, 0.5f};
const eng::Color4F kBorder{0, 0, 1, 1};

} // namespace

std::shared_ptr<Mask> Mask::create(eng::NodePtr maskDisp, eng::NodePtr stencil) {
    auto m = std::make_shared<Mask>();
    m->clip = eng::ClippingNode::create();
    m->clip->setInverted(true);
    m->clip->setAlphaThreshold(1);
    if (stencil) {
        m->draw = stencil;
        m->clip->setStencil(stencil);
    } else {
        m->drawCircle(eng::Vec2{320, 578}, 100);
    }
    m->maskDisp = maskDisp ? maskDisp : eng::LayerColor::create({0, 0, 0, 200});

    m->listener = eng::EventListenerTouchOneByOne::create();
    m->listener->setSwallowTouches(true);
    // The mask owns the listener and the listener owns these callbacks; a strong pointer here
    // would close a circle and the destructor would never run.
    std::weak_ptr<Mask> weak = m;
    m->listener->onTouchBegan = [weak](eng::Touch* t, eng::Event*) {
        auto self = weak.lock();
        // True takes the touch, false lets it pass on. Once the mask is gone the answer is false.
        return self && !containsPoint(self->points, t->getLocation());
    };
    m->listener->onTouchEnded = [weak](eng::Touch*, eng::Event*) {
        // The locked pointer keeps the mask alive until onEnded() returns, even if the end
        // function drops the last other reference.
        if (auto self = weak.lock()) self->onEnded();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m->listener,
                                                                                              m->maskDisp.get());
    m->clip->addChild(m->maskDisp, 1);
    return m;
}

Mask::~Mask() { destroy(); }

void Mask::onEnded() {
    if (!onTouchEndFun) return;
    // Disarmed first: the function may destroy this mask.
    auto fn = std::move(onTouchEndFun);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. Doing so
    // before the call also lets the function arm the mask again without that being wiped.
    onTouchEndFun = nullptr;
    fn();
}

void Mask::setStencil(eng::DrawNodePtr stencil, std::vector<eng::Vec2> outline) {
    draw = stencil;
    points = std::move(outline);
    if (clip) clip->setStencil(stencil);
}

eng::DrawNodePtr Mask::drawPolygon(std::optional<std::vector<eng::Vec2>> pts) {
    std::vector<eng::Vec2> outline =
        pts ? *pts : std::vector<eng::Vec2>{{900, 200}, {950, 250}, {1000, 200}, {1000, 100}, {900, 100}};
    auto node = eng::DrawNode::create();
    // A hole needs an area; one or two points draw nothing.
    if (outline.size() >= 3) node->drawPolygon(outline, kFill, 1, kBorder);
    setStencil(node, std::move(outline));
    return node;
}

eng::DrawNodePtr Mask::drawCircle(std::optional<eng::Vec2> center, std::optional<float> radius) {
    const eng::Vec2 c = center.value_or(eng::Vec2{0, 0});
    const float r = radius.value_or(100);
    std::vector<eng::Vec2> outline;
    // 200 steps of 1.8 degrees make the full 360. Starting at 1 means the point at 360 degrees
    // isn't stored twice; i = 50 is 90 degrees, the point (c.x, c.y + r).
    for (int i = 1; i <= 200; ++i) {
        const double a = i * 1.8 * std::numbers::pi / 180.0;
        outline.push_back({c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
    }
    auto node = eng::DrawNode::create();
    node->drawPolygon(outline, kFill, 4, kBorder);
    setStencil(node, std::move(outline));
    return node;
}

eng::DrawNodePtr Mask::drawRect(std::optional<eng::Vec2> center, std::optional<float> halfHeight,
                                std::optional<float> width) {
    const eng::Vec2 c = center.value_or(eng::Vec2{0, 0});
    const float h = halfHeight.value_or(100);
    const float w = width.value_or(100);
    // The height is given as a half and the width in full: the defaults span (-50, -100) to (50,
    // 100), so 100 wide and 200 high.
    std::vector<eng::Vec2> outline{
        {c.x - w / 2, c.y - h}, {c.x + w / 2, c.y - h}, {c.x + w / 2, c.y + h}, {c.x - w / 2, c.y + h}};
    auto node = eng::DrawNode::create();
    node->drawPolygon(outline, kFill, 4, kBorder);
    setStencil(node, std::move(outline));
    return node;
}

void Mask::setInverted(bool inverted) {
    if (clip) clip->setInverted(inverted);
}

void Mask::setAlphaThreshold(float threshold) {
    if (clip) clip->setAlphaThreshold(threshold);
}

// Can run twice, by hand and again from the destructor, so each step has to cope with members that
// are already gone. The listener goes first, while the layer it is tied to still exists.
void Mask::destroy() {
    if (listener) {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(listener.get());
        listener.reset();
    }
    if (maskDisp) maskDisp->removeFromParent();
    if (clip) clip->removeFromParent();
    maskDisp.reset();
    clip.reset();
    points.clear();
    draw.reset();
    onTouchEndFun = nullptr;
}

bool Mask::containsPoint(const std::vector<eng::Vec2>& pts, eng::Vec2 p) {
    bool inside = false;
    const size_t n = pts.size();
    if (n < 2) return false;
    // j trails i by one and starts at the last point, so the closing edge from last to first is
    // tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const eng::Vec2 a = pts[i], b = pts[j];
        // An end exactly at p.y counts as the upper side only. A corner between a rising and a
        // further rising edge is thus counted once, and a level edge never straddles, so the
        // division below can't be by zero.
        const bool straddles = (a.y < p.y && b.y >= p.y) || (b.y < p.y && a.y >= p.y);
        if (straddles && (a.x <= p.x || b.x <= p.x)) {
            // Only crossings left of the point toggle. For a rectangle from x = -50 to 50, a point
            // at x = 0 has one crossing and is inside; at x = 60 it has two and is outside.
            if (a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x) < p.x) inside = !inside;
        }
    }
    return inside;
}
