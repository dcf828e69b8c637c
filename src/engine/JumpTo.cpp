/*
 * Adds a parabolic hop to a straight move that begins wherever the node stands when the action
 * starts.
 */
#include "engine/JumpTo.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::shared_ptr<JumpTo> JumpTo::create(float d, Vec2 to, float height, int jumps) {
    auto a = std::make_shared<JumpTo>();
    a->setDuration(d);
    a->end_ = to;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return a;
}

void JumpTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    // Lands on end_ exactly, free of rounding.
    if (t >= 1) {
        target_->setPosition(end_);
        return;
    }
    // With 2 jumps, t = 0.25 gives frac 0.5 and rise = height_, the top of the first arc.
    const float frac = std::fmod(t * float(jumps_), 1.0f);
    const float rise = height_ * 4 * frac * (1 - frac);
    const Vec2 along = start_ + (end_ - start_) * t;
    target_->setPosition(along.x, along.y + rise);
}

} // namespace eng
