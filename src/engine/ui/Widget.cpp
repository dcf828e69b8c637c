/*
 * Gives a scene node touch handling, state flags and cloning, for other widgets to build on. A
 * touch accepted by onTouchBegan sets touchOwned_, true until the dispatcher ends the touch, and
 * touchActive_, true until the widget stops reacting to it. Touch steps first go up to the widget
 * ancestors, which may call cancelTouch, and only then to the widget's own listener. Size changes
 * reach subclasses through onSizeChanged, and clone builds a copy in a fixed order from hooks that
 * subclasses override.
 */
#include "engine/ui/Widget.h"

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"

#include <algorithm>

namespace eng::ui {

std::shared_ptr<Widget> Widget::create() { return std::make_shared<Widget>(); }

Widget::Widget() {
    anchor_ = {0.5f, 0.5f};
    // A widget's opacity and tint reach the images it is made of.
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

Widget::~Widget() = default;

// --- touch --------------------------------------------------------------------

void Widget::setTouchEnabled(bool on) {
    // Turning touches off leaves the listener registered; onTouchBegan refuses while touchEnabled_
    // is false.
    touchEnabled_ = on;
    if (on) registerListener();
    if (!on && touchActive_) cancelTouch();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::registerListener() {
    // The dispatcher holds a weak reference, so a widget not yet owned waits
    // for onEnter; a listener dropped by the dispatcher is put back.
    if (listener_ && !listener_->removed) return;
    if (weak_from_this().expired()) return;
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    listener_->setSwallowTouches(swallow_);
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                        this);
}

void Widget::onEnter() {
    Node::onEnter();
    // Covers constructors that set touchEnabled_ before any shared pointer owned the widget.
    if (touchEnabled_) registerListener();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // Tested in local space, so a rotated or scaled widget is hit by its real shape, not its
    // bounding box.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (Node* p = parent_; p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        // A point cut off by a clipping ancestor shows nothing of this widget, so the widget must
        // not take it.
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree()) return false;
    Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    touchBegan_ = touchMoved_ = p;
    touchOwned_ = touchActive_ = true;
    setHighlighted(true);
    // The listener may drop the last reference to this widget; the guard keeps it alive until the
    // method ends.
    auto guard = shared_from_this();
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touchOwned_) return;
    auto guard = shared_from_this();
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // An ancestor may have taken the drag.
    if (!touchActive_) return;
    touchMoved_ = touch->getLocation();
    setHighlighted(hitTest(touchMoved_));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touchOwned_) return;
    touchOwned_ = false;
    auto guard = shared_from_this();
    // Sent up even after cancelTouch, because a scroll view that took the drag learns of its end
    // only this way.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (!touchActive_) return;
    touchEnded_ = touch->getLocation();
    touchActive_ = false;
    // Read before the highlight is cleared: the finger must have been inside at its last move and
    // at release. Sliding off and lifting outside gives CANCELED and no click.
    bool inside = highlighted_ && hitTest(touchEnded_);
    setHighlighted(false);
    if (inside && enabled_) {
        sendTouchEvent(TouchEventType::ENDED);
        if (clickCallback_) {
            auto cb = clickCallback_;
            cb(this);
        }
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!touchOwned_) return;
    touchOwned_ = false;
    auto guard = shared_from_this();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (!touchActive_) return;
    touchActive_ = false;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

// Ends the widget's part in a touch while touchOwned_ stays set, so later events still go up to
// the ancestors. Clearing touchActive_ first means CANCELED is sent once for the touch, even when
// the dispatcher cancels it later.
void Widget::cancelTouch() {
    if (!touchActive_) return;
    touchActive_ = false;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    // Nearest ancestor first; the sender passed on is the touched widget itself.
    for (Node* p = parent_; p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p)) w->interceptTouchEvent(type, this, touch);
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy: the callback may replace itself or remove the widget.
    auto cb = touchCallback_;
    cb(this, type);
}

// --- states -------------------------------------------------------------------

void Widget::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A press in progress ends with CANCELED before the subclass hears of the new state.
    if (!on) cancelTouch();
    onStateChanged();
}

void Widget::setBright(bool on) {
    if (bright_ == on) return;
    bright_ = on;
    onStateChanged();
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

// --- content ------------------------------------------------------------------

void Widget::addContentChild(const NodePtr& child, int localZ) { addChild(child, localZ); }

void Widget::setContentSize(Size s) {
    Node::setContentSize(s);
    onSizeChanged();
}

void Widget::addRenderer(const NodePtr& renderer, int order) {
    // Remembered so that copyClonedChildren skips it; a clone makes its own renderers in its
    // constructor and copyOwnProperties.
    renderers_.push_back(renderer.get());
    addChild(renderer, kRendererZ + order);
}

bool Widget::isRenderer(const Node* n) const {
    return std::find(renderers_.begin(), renderers_.end(), n) != renderers_.end();
}

void Widget::fitImage(Node* image, Size size) {
    if (!image) return;
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(size.width / 2, size.height / 2);
    // A nine-slice image keeps its corners by taking the size itself.
    if (auto* nine = dynamic_cast<Scale9Sprite*>(image)) {
        nine->setScale(1.0f);
        if (size.width > 0 && size.height > 0) nine->setContentSize(size);
        return;
    }
    Size natural = image->getContentSize();
    // Guards the division below; an image or area without size leaves the scale at 1.
    if (natural.width <= 0 || natural.height <= 0 || size.width <= 0 || size.height <= 0) {
        image->setScale(1.0f);
        return;
    }
    // A 50 x 20 image in a 100 x 60 area gets scales 2 and 3, so its proportions are not kept.
    image->setScale(size.width / natural.width, size.height / natural.height);
}

WidgetPtr Widget::createCloneInstance() const { return create(); }

// Copies the common properties first, then the subclass's own, then the size and last the
// children, which are cloned in turn. Touch and click listeners are not copied.
WidgetPtr Widget::clone() const {
    WidgetPtr w = createCloneInstance();
    w->setName(name_);
    w->setTag(tag_);
    w->setLocalZOrder(localZ_);
    w->setAnchorPoint(anchor_);
    w->setIgnoreAnchorPointForPosition(ignoreAnchor_);
    w->setPosition(position_);
    w->setPositionZ(positionZ_);
    w->setScale(scaleX_, scaleY_);
    w->setRotation3D(rotation3D_);
    w->setVisible(visible_);
    w->setCascadeOpacityEnabled(cascadeOpacity_);
    w->setCascadeColorEnabled(cascadeColor_);
    w->setOpacity(opacity_);
    w->setColor(color_);
    w->setCameraMask(cameraMask_, false);
    w->swallow_ = swallow_;
    w->setTouchEnabled(touchEnabled_);
    w->setEnabled(enabled_);
    w->setBright(bright_);
    w->copyOwnProperties(this);
    // Size last: a subclass's images may have set a natural size of their own.
    w->setContentSize(contentSize_);
    w->copyClonedChildren(this);
    return w;
}

void Widget::copyClonedChildren(const Widget* source) {
    for (const auto& c : source->getChildren()) {
        if (source->isRenderer(c.get())) continue;
        // Children that are not widgets are left out. addContentChild is virtual, so the copies
        // land where the subclass keeps its content.
        if (auto* cw = dynamic_cast<const Widget*>(c.get())) addContentChild(cw->clone(), cw->getLocalZOrder());
    }
}

} // namespace eng::ui
