#pragma once
// A clipping window onto a larger inner container that a drag moves. Content
// children go into the inner container. A drag that starts on a button inside
// becomes a scroll once it has moved a few points (the button gets CANCELED).
//
// - Scrolls to a percent of the scroll range run over frames: 0 % is the
//   left (horizontal) or the top (vertical), 100 % the right or the bottom.
//   A time of 0 jumps; `attenuated` eases the scroll out (fast, then slow).
//   A new scroll, a jump or a drag ends the one running.
// - The scroll listener hears SCROLLING whenever the inner container moves
//   (dragged or scrolled), AUTOSCROLL_ENDED when a timed scroll arrives and
//   DRAG_ENDED when a drag lets go.
#include "engine/ui/Panel.h"

#include <functional>

namespace eng::ui {

class ScrollView : public Panel {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class EventType { SCROLLING, AUTOSCROLL_ENDED, DRAG_ENDED };
    using ScrollCallback = std::function<void(ScrollView*, EventType)>;
    // Points a finger must move before a drag on content becomes a scroll.
    static constexpr float kDragThreshold = 10.0f;

    static std::shared_ptr<ScrollView> create();
    ScrollView();

    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    Panel* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    // Kept within the scroll range.
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    bool isDragging() const { return dragging_; }

    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();
    // Where the inner container is, as the percent a scroll would take
    // there (0 when there is nothing to scroll).
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;
    void addEventListener(ScrollCallback cb) { scrollCallback_ = std::move(cb); }

    void addContentChild(const NodePtr& child, int localZ = 0) override;

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void copyClonedChildren(const Widget* source) override;
    void onSizeChanged() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    // A drag, whether the touch is the view's own or taken from its content.
    virtual void dragBegan(Vec2 worldPoint);
    virtual void dragMoved(Vec2 worldPoint);
    virtual void dragEnded();
    Vec2 clampInner(Vec2 p) const;
    void startAutoScroll(Vec2 to, float seconds, bool attenuated);
    void stepAutoScroll(float dt);
    void notifyScroll(EventType type);

    PanelPtr inner_;
    Direction direction_ = Direction::VERTICAL;
    bool dragging_ = false;
    Vec2 dragStart_, dragLast_;
    ScrollCallback scrollCallback_;
    bool autoScrolling_ = false;
    bool autoAttenuated_ = false;
    float autoSeconds_ = 0, autoElapsed_ = 0;
    Vec2 autoFrom_, autoTo_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace eng::ui
