/*
 * Two interval actions blend linearly between a start and an end percentage and write the result
 * into a progress timer. Starting one checks the target and prints a line for another kind of
 * node; updates then skip such a node silently.
 */
#include "engine/ProgressActions.h"

#include "engine/Console.h"
#include "engine/ProgressTimer.h"

namespace eng {

namespace {
void checkTarget(Node* n) {
    if (n && !dynamic_cast<ProgressTimer*>(n))
        Console::print("progress action: the target is not a progress timer");
}
void setPercent(Node* n, float percent) {
    if (auto* p = dynamic_cast<ProgressTimer*>(n)) p->setPercentage(percent);
}
} // namespace

std::shared_ptr<ProgressTo> ProgressTo::create(float duration, float percent) {
    auto a = std::make_shared<ProgressTo>();
    a->setDuration(duration);
    a->to_ = percent;
    return a;
}

void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    checkTarget(t);
    // Read at each start, so a clone begins from what its own timer shows. From 20 to 80, t = 0.5
    // sets 50.
    if (auto* p = dynamic_cast<ProgressTimer*>(t)) from_ = p->getPercentage();
}

void ProgressTo::update(float t) { setPercent(target_, from_ + (to_ - from_) * t); }

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    auto a = std::make_shared<ProgressFromTo>();
    a->setDuration(duration);
    a->from_ = from;
    a->to_ = to;
    return a;
}

void ProgressFromTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    checkTarget(t);
}

void ProgressFromTo::update(float t) { setPercent(target_, from_ + (to_ - from_) * t); }

} // namespace eng
