#pragma once
// Jumps to a point: the node travels the straight line to the target while
// rising and falling `jumps` times, each arc `height` points above that line.
#include "engine/IntervalActions.h"

namespace eng {

class JumpTo : public ActionInterval {
public:
    static std::shared_ptr<JumpTo> create(float d, Vec2 to, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(JumpTo)
protected:
    Vec2 start_, end_;
    float height_ = 0;
    int jumps_ = 1;
};

} // namespace eng
