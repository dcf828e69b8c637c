#pragma once
// The base of every layout widget: a node that can take touches on its content
// rectangle and report them to one callback, with enabled and bright states.
//
// - Touches are taken only while the widget is touch enabled, enabled, visible
//   with all its ancestors, the point is inside its content rectangle (world
//   space) and inside every clipping ancestor.
// - ENDED is sent only when the finger is lifted inside; lifted outside gives
//   CANCELED. A callback may remove its own widget.
// - Images and labels a widget makes for itself ("renderers") are children
//   too, but they are not content: clone() copies widget children only.
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Touch;
class Event;
class EventListenerTouchOneByOne;
} // namespace eng

namespace eng::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    using ClickCallback = std::function<void(Widget*)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;

    // --- touch ------------------------------------------------------------------
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A swallowing widget (the default) keeps its touches from what lies beneath.
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    // Called on ENDED, after the touch callback.
    void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }
    // World point inside the content rectangle.
    virtual bool hitTest(Vec2 worldPoint) const;
    // World point inside every clipping ancestor.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }
    // Drops the touch in progress: the callback gets CANCELED and no ENDED follows.
    void cancelTouch();

    // --- states -----------------------------------------------------------------
    // A disabled widget takes no touch.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright is drawn darkened.
    void setBright(bool on);
    bool isBright() const { return bright_; }
    // True while a finger is down on the widget and inside it.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);

    // --- content ----------------------------------------------------------------
    // Adds a content child; containers with an inner area (scroll and page
    // views) put it there.
    virtual void addContentChild(const NodePtr& child, int localZ = 0);
    void setContentSize(Size s) override;

    // Deep copy of the widget and its widget children (callbacks are not copied).
    WidgetPtr clone() const;

    // A clipping widget hides what its children draw outside its rectangle.
    virtual bool isClippingEnabled() const { return false; }

    void onEnter() override;

protected:
    // Every renderer sits beneath all content children.
    static constexpr int kRendererZ = -(1 << 20);
    void addRenderer(const NodePtr& renderer, int order = 0);
    // A child at a z of its own that is still the widget's part, not content.
    void markRenderer(const Node* renderer) { renderers_.push_back(renderer); }
    bool isRenderer(const Node* n) const;
    // Stretches an image node over a rectangle of this widget (a natural-size
    // image when the size is empty).
    static void fitImage(Node* image, Size size);

    virtual WidgetPtr createCloneInstance() const;
    // Copies what a subclass adds; called after the base properties.
    virtual void copyOwnProperties(const Widget* /*source*/) {}
    virtual void copyClonedChildren(const Widget* source);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A content widget's touch, offered to each ancestor widget in turn (scroll
    // views take a drag from the buttons on them this way).
    virtual void interceptTouchEvent(TouchEventType /*type*/, Widget* /*sender*/, Touch* /*touch*/) {}
    void propagateTouchEvent(TouchEventType type, Touch* touch);

    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}
    virtual void onStateChanged() {}
    void sendTouchEvent(TouchEventType type);
    bool isVisibleInTree() const;

    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    // The widget's listener holds the touch (until it ends).
    bool touchOwned_ = false;
    // The widget still answers the touch (not given up to an ancestor).
    bool touchActive_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;

private:
    void registerListener();

    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::vector<const Node*> renderers_;
};

} // namespace eng::ui
