#include "engine/Action.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are 1/48 s; 48 of them should finish a one-second action.
constexpr double kEpsilon = 1e-5;
} // namespace

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

bool ActionInterval::isDone() const { return done_; }

float ActionInterval::advance(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        return float(std::max(0.0, elapsed_ - duration_));
    }
    update(float(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
    return -1;
}

} // namespace eng
