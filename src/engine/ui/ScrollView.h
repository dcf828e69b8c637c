#pragma once
// A clipping window onto a larger inner container that a drag moves. Content
// children go into the inner container. A drag that starts on a button inside
// becomes a scroll once it has moved a few points (the button gets CANCELED).
#include "engine/ui/Panel.h"

namespace eng::ui {

class ScrollView : public Panel {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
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

    PanelPtr inner_;
    Direction direction_ = Direction::VERTICAL;
    bool dragging_ = false;
    Vec2 dragStart_, dragLast_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace eng::ui
