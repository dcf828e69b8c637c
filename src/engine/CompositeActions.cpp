/*
 * Runs groups of actions as if they were one. The finite ones share a protocol: advance returns a
 * negative number while still running, otherwise the time it did not use, which the caller passes
 * on so that no part of a frame is lost between steps. A callback may stop the whole group in the
 * middle of advance, so the loops hold a reference to themselves and check target_ after each call
 * into an inner action. Clones are built through create from cloned parts, and start unplayed with
 * the tag copied over.
 */
#include "engine/CompositeActions.h"

#include <algorithm>

namespace eng {

// --- Sequence -------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> steps) {
    auto a = std::make_shared<Sequence>();
    // Null entries are dropped first, so the other methods use the steps unchecked.
    std::erase(steps, nullptr);
    float d = 0;
    for (auto& s : steps) d += s->getDuration();
    a->steps_ = std::move(steps);
    a->duration_ = d;
    return a;
}

void Sequence::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier steps were stopped as they finished and later ones have not started, which leaves at
    // most this one.
    if (index_ < steps_.size() && currentStarted_) steps_[index_]->stop();
    FiniteTimeAction::stop();
}

float Sequence::advance(float dt) {
    // Hold the sequence: a step's callback may stop it.
    auto self = shared_from_this();
    while (index_ < steps_.size()) {
        Node* t = target_;
        if (!t) return dt;
        auto& cur = steps_[index_];
        // A step starts when its turn comes, not with the sequence, so it begins from the state
        // the previous step left on the node.
        if (!currentStarted_) {
            cur->startWithTarget(t);
            currentStarted_ = true;
        }
        // With a frame of 0.3 and a first step that needs 0.2, left is 0.1 and the next step
        // starts and advances by 0.1 in the same frame.
        float left = cur->advance(dt);
        if (left < 0) return -1;
        // The step may have stopped the whole sequence from inside.
        if (!target_) return left;
        cur->stop();
        // The index moves on after the step is done, so a stop() from inside advance still finds
        // that step and stops it.
        ++index_;
        currentStarted_ = false;
        dt = left;
    }
    return dt;
}

std::shared_ptr<Action> Sequence::clone() const {
    std::vector<FiniteActionPtr> copies;
    for (auto& s : steps_) copies.push_back(s->cloneFinite());
    auto a = create(std::move(copies));
    a->setTag(tag_);
    return a;
}

// --- Spawn ----------------------------------------------------------------------

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> parts) {
    auto a = std::make_shared<Spawn>();
    std::erase(parts, nullptr);
    float d = 0;
    // The longest part sets the length: parts of 0.3 and 0.5 give 0.5.
    for (auto& p : parts) d = std::max(d, p->getDuration());
    a->parts_ = std::move(parts);
    a->duration_ = d;
    return a;
}

void Spawn::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    elapsed_ = 0;
    done_ = false;
    // Cleared before the parts start, so a replay forgets which parts had finished.
    finished_.assign(parts_.size(), false);
    for (auto& p : parts_) p->startWithTarget(t);
}

void Spawn::stop() {
    // Before the first start finished_ is empty, and the size check then leaves the parts alone.
    for (size_t i = 0; i < parts_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) parts_[i]->stop();
    FiniteTimeAction::stop();
}

float Spawn::advance(float dt) {
    // Once finished, a spawn uses no time and hands the whole frame back.
    if (done_) return dt;
    auto self = shared_from_this();
    elapsed_ += dt;
    bool all = true;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        if (parts_[i]->advance(dt) >= 0) {
            finished_[i] = true;
            parts_[i]->stop();
        } else {
            all = false;
        }
        // A part's callback stopped the spawn; the remaining parts must not advance, and 0 tells
        // the caller it is no longer running.
        if (!target_) return 0;
    }
    if (!all) return -1;
    done_ = true;
    // Parts of 0.3 and 0.5 that reach 0.6 leave 0.1. The floor at 0 matters because a tiny
    // negative from rounding would read as still running.
    return float(std::max(0.0, elapsed_ - duration_));
}

std::shared_ptr<Action> Spawn::clone() const {
    std::vector<FiniteActionPtr> copies;
    for (auto& p : parts_) copies.push_back(p->cloneFinite());
    auto a = create(std::move(copies));
    a->setTag(tag_);
    return a;
}

// --- Repeat ---------------------------------------------------------------------

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr inner, int times) {
    auto a = std::make_shared<Repeat>();
    a->inner_ = std::move(inner);
    // A negative count becomes 0, which is done at once and never starts the inner action.
    a->times_ = std::max(times, 0);
    a->duration_ = a->inner_ ? a->inner_->getDuration() * float(a->times_) : 0;
    return a;
}

void Repeat::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    count_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(t);
}

void Repeat::stop() {
    // After the last round advance has already stopped the inner action, so it is not stopped
    // again.
    if (inner_ && count_ < times_) inner_->stop();
    FiniteTimeAction::stop();
}

float Repeat::advance(float dt) {
    if (!inner_) {
        // With nothing to repeat, the count jumps to the end so that isDone holds.
        count_ = times_;
        return dt;
    }
    auto self = shared_from_this();
    while (count_ < times_) {
        float left = inner_->advance(dt);
        if (left < 0) return -1;
        if (!target_) return left;
        inner_->stop();
        ++count_;
        dt = left;
        // Started again if a round remains, with the leftover carried in: rounds of 0.2 in a frame
        // of 0.5 finish twice and leave 0.1 for the third.
        if (count_ < times_) inner_->startWithTarget(target_);
    }
    return dt;
}

std::shared_ptr<Action> Repeat::clone() const {
    auto a = create(inner_ ? inner_->cloneFinite() : nullptr, times_);
    a->setTag(tag_);
    return a;
}

// --- RepeatForever --------------------------------------------------------------

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr inner) {
    auto a = std::make_shared<RepeatForever>();
    a->inner_ = std::move(inner);
    return a;
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    auto self = shared_from_this();
    // Bounded: at most as many rounds as fit in this frame, and a single one
    // when the inner action takes no time at all.
    for (int guard = 0; guard < 1000; ++guard) {
        float left = inner_->advance(dt);
        if (left < 0 || !target_) return;
        inner_->stop();
        // Restarted before the return below, so the next frame finds an action ready to advance.
        // An inner action of no length drops its leftover there.
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0 || left <= 0) return;
        dt = left;
    }
}

std::shared_ptr<Action> RepeatForever::clone() const {
    auto a = create(inner_ ? inner_->cloneFinite() : nullptr);
    a->setTag(tag_);
    return a;
}

// --- Speed ----------------------------------------------------------------------

std::shared_ptr<Speed> Speed::create(std::shared_ptr<Action> inner, float speed) {
    auto a = std::make_shared<Speed>();
    a->inner_ = std::move(inner);
    a->speed_ = speed;
    return a;
}

void Speed::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

std::shared_ptr<Action> Speed::clone() const {
    // Uses clone rather than cloneFinite because the inner action may be endless.
    auto a = create(inner_->clone(), speed_);
    a->setTag(tag_);
    return a;
}

} // namespace eng
