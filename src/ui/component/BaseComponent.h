#pragma once
// Click and double-click slots and a touch switch for a node. Nothing binds
// touches to it yet: whoever wires a node's touches calls click() and
// doubleClick(), which run their slot only while touches are enabled.
#include <functional>

#include "engine/Node.h"

class BaseComponent {
public:
    using Slot = std::function<void(BaseComponent*)>;

    explicit BaseComponent(eng::NodePtr node = nullptr) : view(std::move(node)) {}

    void setClickEvent(Slot slot) { onClick_ = std::move(slot); }
    void setDoubleClickEvent(Slot slot) { onDoubleClick_ = std::move(slot); }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // False when touches are off or no slot is set.
    bool click();
    bool doubleClick();

    eng::NodePtr view;

private:
    Slot onClick_, onDoubleClick_;
    bool touchEnabled_ = true;
};
