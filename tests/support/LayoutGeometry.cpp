/*
 * Measures where nodes land on the canvas and gathers the texts drawn there. canvasRect turns a
 * node's content box into an upright rectangle, which overlaps and inside compare, and
 * visibleTexts walks a tree through collect, using canvasRect for each text it finds.
 */
#include "support/LayoutGeometry.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

namespace vtest {

eng::Rect canvasRect(const eng::Node& n) {
    const auto t = n.getNodeToWorldTransform();
    const auto s = n.getContentSize();
    // All four corners are mapped because a rotated or mirrored node may have its extremes at any
    // of them.
    const eng::Vec2 corners[4] = {t.apply(eng::Vec2{0, 0}), t.apply(eng::Vec2{s.width, 0}),
                                  t.apply(eng::Vec2{0, s.height}), t.apply(eng::Vec2{s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that lie apart give a negative width or height. With x spans 0 to 10 and 9 to 20, w
// is 1, which a slack of 1 does not count as overlap.
bool overlaps(const eng::Rect& a, const eng::Rect& b, float slack) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > slack && h > slack;
}

bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

namespace {

void collect(const eng::Node& n, const std::string& path, std::vector<PlacedText>& out) {
    // Ancestors above the starting node are not asked, so a hidden parent of the root goes
    // unnoticed.
    if (!n.isVisible()) return;
    const auto* w = dynamic_cast<const eng::ui::Widget*>(&n);
    const std::string here = w ? path + "/" + w->getName() : path;
    if (const auto* t = dynamic_cast<const eng::ui::Text*>(&n)) {
        if (!t->getString().empty()) {
            // The rendered lines, not the wrapping area around them.
            const auto* label = t->getVirtualRenderer();
            // Scales the wrapping width to the canvas: content 200 wide drawn 100 wide gives 0.5,
            // so an area of 300 becomes 150. The floor of 1 avoids dividing by zero.
            const float sx = canvasRect(*t).size.width / std::max(1.0f, t->getContentSize().width);
            out.push_back({here, t->getString(), canvasRect(*label), t->getAreaWidth() * sx, t});
        }
    } else if (const auto* b = dynamic_cast<const eng::ui::TextBMFont*>(&n)) {
        if (!b->getString().empty()) out.push_back({here, b->getString(), canvasRect(*b->getVirtualRenderer()), 0, b});
    }
    for (const auto& c : n.getChildren()) collect(*c, here, out);
}

} // namespace

std::vector<PlacedText> visibleTexts(const eng::Node& root) {
    std::vector<PlacedText> out;
    collect(root, "", out);
    return out;
}

} // namespace vtest
