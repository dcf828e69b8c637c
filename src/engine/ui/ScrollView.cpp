/*
 * Moves an inner container behind a clipping view, by drag, by jump or by a timed scroll. These
 * moves go through setInnerContainerPosition, which clamps them and reports a change; cloning
 * writes the position directly. Touches arrive two ways: on the view itself, where the drag starts
 * at once, or through interceptTouchEvent from a widget inside, where it starts after a threshold.
 * Both feed dragMoved and dragEnded. A timed scroll is one scheduled step, and a drag or jump must
 * stop it first, or the step would overwrite the new position.
 */
#include "engine/ui/ScrollView.h"

#include "engine/Touch.h"

#include <algorithm>

namespace eng::ui {

std::shared_ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() {
    touchEnabled_ = true;
    clipping_ = true;
    inner_ = Panel::create();
    inner_->setName("innerContainer");
    // Above the view's own draw, so that the items are offered touches first.
    addChild(inner_, 0);
    markRenderer(inner_.get());
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    jumpToTop();
    jumpToLeft();
}

void ScrollView::setInnerContainerSize(Size s) {
    s.width = std::max(s.width, contentSize_.width);
    s.height = std::max(s.height, contentSize_.height);
    inner_->setContentSize(s);
    jumpToTop();
    jumpToLeft();
}

// Valid positions run from view size minus inner size up to 0: a 300 wide view over a 500 wide
// container allows x from -200 to 0. The min with 0 keeps the lower bound from passing the upper
// one, which std::clamp requires.
Vec2 ScrollView::clampInner(Vec2 p) const {
    Size in = inner_->getContentSize();
    float minX = std::min(0.0f, contentSize_.width - in.width);
    float minY = std::min(0.0f, contentSize_.height - in.height);
    return {std::clamp(p.x, minX, 0.0f), std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    const Vec2 before = inner_->getPosition();
    inner_->setPosition(clampInner(p));
    // Compared after clamping, so a drag against the end of the range sends no SCROLLING.
    if (inner_->getPosition() != before) notifyScroll(EventType::SCROLLING);
}

void ScrollView::notifyScroll(EventType type) {
    if (!scrollCallback_) return;
    // The listener may replace itself; keep this one alive for the call.
    auto cb = scrollCallback_;
    cb(this, type);
}

// --- timed scrolls ------------------------------------------------------------------

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float range = inner_->getContentSize().width - contentSize_.width;
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll({-range * p, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // 0 % shows the top: the container sits as low as it goes.
    const float lowest = contentSize_.height - inner_->getContentSize().height;
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // With a 200 high view over a 500 high container, lowest is -300, so 25 % gives -300 + 75 =
    // -225.
    startAutoScroll({inner_->getPositionX(), lowest - lowest * p}, seconds, attenuated);
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float range = inner_->getContentSize().width - contentSize_.width;
    return range > 0 ? -inner_->getPositionX() / range * 100 : 0;
}

float ScrollView::getScrolledPercentVertical() const {
    const float lowest = contentSize_.height - inner_->getContentSize().height;
    return lowest < 0 ? (lowest - inner_->getPositionY()) / lowest * 100 : 0;
}

void ScrollView::startAutoScroll(Vec2 to, float seconds, bool attenuated) {
    stopAutoScroll();
    to = clampInner(to);
    // A time of zero, below zero or NaN moves at once; SCROLLING may be sent, AUTOSCROLL_ENDED is
    // not.
    if (!(seconds > 0)) {
        setInnerContainerPosition(to);
        return;
    }
    autoScrolling_ = true;
    autoAttenuated_ = attenuated;
    autoSeconds_ = seconds;
    autoElapsed_ = 0;
    autoFrom_ = inner_->getPosition();
    autoTo_ = to;
    schedule([this](float dt) { stepAutoScroll(dt); }, 0, "autoScroll");
}

void ScrollView::stepAutoScroll(float dt) {
    if (!autoScrolling_) return;
    autoElapsed_ += dt;
    // Frame steps add up to a hair under the time; that hair counts as arrived.
    const float t = autoElapsed_ >= autoSeconds_ - 1e-4f ? 1.0f : autoElapsed_ / autoSeconds_;
    // Eased out: a cubic that starts at full speed and settles.
    const float k = autoAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    const Vec2 to = autoTo_;
    // Half way through the time, t = 0.5 gives k = 0.875 when attenuated and 0.5 when not.
    setInnerContainerPosition(autoFrom_ + (to - autoFrom_) * k);
    if (t < 1 || !autoScrolling_) return;
    // Stopped before the listener is told, so that a scroll it starts from AUTOSCROLL_ENDED is not
    // unscheduled here.
    stopAutoScroll();
    notifyScroll(EventType::AUTOSCROLL_ENDED);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule("autoScroll");
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    setInnerContainerPosition({inner_->getPositionX(),
                               contentSize_.height - inner_->getContentSize().height});
}
void ScrollView::jumpToBottom() {
    stopAutoScroll();
    setInnerContainerPosition({inner_->getPositionX(), 0});
}
void ScrollView::jumpToLeft() {
    stopAutoScroll();
    setInnerContainerPosition({0, inner_->getPositionY()});
}
void ScrollView::jumpToRight() {
    stopAutoScroll();
    setInnerContainerPosition({contentSize_.width - inner_->getContentSize().width,
                               inner_->getPositionY()});
}

void ScrollView::addContentChild(const NodePtr& child, int localZ) { inner_->addChild(child, localZ); }

void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    // Keep the inner container at least the view's size, its top at the top.
    Size in = inner_->getContentSize();
    inner_->setContentSize({std::max(in.width, contentSize_.width), std::max(in.height, contentSize_.height)});
    jumpToTop();
}

// --- dragging -------------------------------------------------------------------

void ScrollView::dragBegan(Vec2 p) {
    stopAutoScroll();
    dragging_ = true;
    dragStart_ = dragLast_ = p;
}

// Works in steps from the last point and drops the part across the scroll direction. dragLast_
// advances even when the container is held at its limit, so reversing the drag moves the content
// at once instead of first making up the overshoot.
void ScrollView::dragMoved(Vec2 p) {
    Vec2 d = p - dragLast_;
    dragLast_ = p;
    if (direction_ == Direction::VERTICAL) d.x = 0;
    else d.y = 0;
    setInnerContainerPosition(inner_->getPosition() + d);
}

void ScrollView::dragEnded() {
    dragging_ = false;
    notifyScroll(EventType::DRAG_ENDED);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Panel::onTouchBegan(touch, event)) return false;
    dragBegan(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Panel::onTouchMoved(touch, event);
    if (dragging_) dragMoved(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Panel::onTouchEnded(touch, event);
    if (dragging_) dragEnded();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Panel::onTouchCancelled(touch, event);
    if (dragging_) dragEnded();
}

// Reached from a widget inside through propagateTouchEvent, before that widget tells its own
// listener. Cancelling the sender clears only its active state; it still owns the touch and keeps
// passing MOVED and ENDED up, which is what carries the drag on.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!touchEnabled_ || !enabled_) return;
    Vec2 p = touch->getLocation();
    switch (type) {
    case TouchEventType::BEGAN:
        dragStart_ = dragLast_ = p;
        break;
    case TouchEventType::MOVED: {
        if (!dragging_) {
            Vec2 d = p - dragStart_;
            float along = direction_ == Direction::VERTICAL ? d.y : d.x;
            // Exactly 10 points is enough; movement across the scroll direction does not count.
            if (std::abs(along) < kDragThreshold) break;
            // The content gives the touch up; from here on it is a scroll.
            sender->cancelTouch();
            stopAutoScroll();
            dragging_ = true;
        }
        // On the first scrolling move dragLast_ is still the touch-down point, so the content
        // catches up the whole distance, 12 points for a 12 point move.
        dragMoved(p);
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        if (dragging_) dragEnded();
        break;
    }
}

WidgetPtr ScrollView::createCloneInstance() const { return create(); }

void ScrollView::copyOwnProperties(const Widget* source) {
    Panel::copyOwnProperties(source);
    auto* s = dynamic_cast<const ScrollView*>(source);
    if (!s) return;
    // Assigned directly, since setDirection would also jump.
    direction_ = s->direction_;
    inner_->setContentSize(s->inner_->getContentSize());
    inner_->setPosition(s->inner_->getPosition());
}

void ScrollView::copyClonedChildren(const Widget* source) {
    Panel::copyClonedChildren(source);
    auto* s = dynamic_cast<const ScrollView*>(source);
    if (!s) return;
    for (const auto& c : s->inner_->getChildren())
        if (auto* cw = dynamic_cast<const Widget*>(c.get())) addContentChild(cw->clone(), cw->getLocalZOrder());
    // Widget::clone sets the size after copyOwnProperties, and onSizeChanged then jumps to the
    // top, so the position has to be put back here.
    inner_->setPosition(s->inner_->getPosition());
}

} // namespace eng::ui
