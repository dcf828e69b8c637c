/*
 * Draws a container's optional colour and image behind its children and can limit drawing to the
 * container's rectangle. Both backgrounds are renderer children made when they are set and
 * refitted by onSizeChanged. With clipping on, visit pushes a rectangle onto one static stack,
 * draws the subtree and pops it, so nested panels see their ancestors' clip through shared state;
 * a push must be matched by a pop before visit returns.
 */
#include "engine/ui/Panel.h"

#include "engine/Renderer.h"

#include <optional>
#include <vector>

namespace eng::ui {

namespace {
// Clip rectangles of the clipping panels being drawn, outermost first; a
// nested panel clips to the overlap with the ones around it.
std::vector<Rect>& clipStack() {
    static std::vector<Rect> stack;
    return stack;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

std::shared_ptr<Panel> Panel::create() { return std::make_shared<Panel>(); }

Panel::Panel() { anchor_ = {0, 0}; }

void Panel::setBackGroundColor(Color3B c) {
    bgColor_ = c;
    // The layer is made once, with the opacity kept so far, so an opacity set before any colour
    // still counts.
    if (!bgColorLayer_) {
        bgColorLayer_ = LayerColor::create({c.r, c.g, c.b, bgOpacity_}, contentSize_.width,
                                           contentSize_.height);
        // The colour lies under the background image.
        addRenderer(bgColorLayer_, -1);
    }
    bgColorLayer_->setColor(c);
}

void Panel::removeBackGroundColor() {
    if (!bgColorLayer_) return;
    removeChild(bgColorLayer_.get());
    bgColorLayer_.reset();
}

void Panel::setBackGroundColorOpacity(uint8_t o) {
    bgOpacity_ = o;
    if (bgColorLayer_) bgColorLayer_->setOpacity(o);
}

void Panel::setBackGroundImage(const std::string& file) {
    bgImageFile_ = file;
    if (bgImage_) {
        removeChild(bgImage_.get());
        bgImage_.reset();
    }
    if (file.empty()) return;
    bgImage_ = Sprite::create(file);
    addRenderer(bgImage_);
    fitImage(bgImage_.get(), contentSize_);
}

void Panel::onSizeChanged() {
    if (bgImage_) fitImage(bgImage_.get(), contentSize_);
    if (bgColorLayer_) bgColorLayer_->setContentSize(contentSize_);
}

// All four corners are transformed because a rotated panel has no fixed lowest corner. The result
// is the upright box around them, so a 100 x 100 panel turned by 45 degrees clips to about 141 x
// 141.
Rect Panel::getClippingRect(const Affine3& world, const Affine3& view) const {
    const Affine3 toDesign = view * world;
    Vec2 p[4] = {toDesign.apply(Vec2(0, 0)), toDesign.apply(Vec2(contentSize_.width, 0)),
                 toDesign.apply(Vec2(0, contentSize_.height)),
                 toDesign.apply(Vec2(contentSize_.width, contentSize_.height))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Panel::visit(Renderer& r, const Affine3& parentTransform) {
    if (!clipping_ || !visible_) {
        Widget::visit(r, parentTransform);
        return;
    }
    const Affine3 world = parentTransform * getNodeToParentTransform();
    auto& stack = clipStack();
    Rect clip = getClippingRect(world, r.currentView());
    if (!stack.empty()) clip = intersect(clip, stack.back());
    stack.push_back(clip);
    r.setClipRect(&clip);
    Widget::visit(r, parentTransform);
    stack.pop_back();
    // Siblings drawn later must get the enclosing clip back, or none when this was the outermost
    // clipping panel.
    r.setClipRect(stack.empty() ? nullptr : &stack.back());
}

WidgetPtr Panel::createCloneInstance() const { return create(); }

void Panel::copyOwnProperties(const Widget* source) {
    auto* p = dynamic_cast<const Panel*>(source);
    if (!p) return;
    setBackGroundColorOpacity(p->bgOpacity_);
    if (p->hasBackGroundColor()) setBackGroundColor(p->bgColor_);
    clipping_ = p->clipping_;
    if (!p->bgImageFile_.empty()) setBackGroundImage(p->bgImageFile_);
}

} // namespace eng::ui
