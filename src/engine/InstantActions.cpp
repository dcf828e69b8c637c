/*
 * Builds the one-step actions and carries them out: execute() makes one change to the target node,
 * or calls the stored function.
 */
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace eng {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = std::make_shared<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::execute() {
    // Keep ourselves alive: the callback may stop every action of the target.
    auto self = shared_from_this();
    // Calls a local copy, so the function object outlives any change to fn_ during the call.
    auto fn = fn_;
    if (fn) fn();
}

void Show::execute() {
    if (target_) target_->setVisible(true);
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<Place> Place::create(Vec2 p) {
    auto a = std::make_shared<Place>();
    a->pos_ = p;
    return a;
}
void Place::execute() {
    if (target_) target_->setPosition(pos_);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = std::make_shared<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}
void RemoveSelf::execute() {
    // Comes last, since the target may be gone once its parent lets go of it.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace eng
