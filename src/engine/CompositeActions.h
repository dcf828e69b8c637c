/*
 * Two families share this header. Sequence, Spawn and Repeat are finite: they have a duration,
 * report leftover time from advance and can be nested in one another. RepeatForever and Speed
 * derive from Action directly and do their work in step, so their type keeps them from being steps
 * of a sequence or parts of a spawn.
 */
#pragma once
// Actions made of actions: a sequence is a list of steps, a spawn runs steps
// side by side, repeat and speed wrap one action.
#include "engine/Action.h"
#include "engine/IntervalActions.h"

#include <vector>

namespace eng {

using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

class Sequence : public FiniteTimeAction {
public:
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> steps);
    template <class... A>
    static std::shared_ptr<Sequence> create(A... steps) {
        // Each argument is converted to the common pointer type, so actions of different classes
        // can be mixed in one call. A ready-made vector goes to the overload above.
        return create(std::vector<FiniteActionPtr>{FiniteActionPtr(steps)...});
    }
    void startWithTarget(Node* t) override;
    void stop() override;
    // An empty sequence is done from the start.
    bool isDone() const override { return index_ >= steps_.size(); }
    float advance(float dt) override;
    std::shared_ptr<Action> clone() const override;
protected:
    std::vector<FiniteActionPtr> steps_;
    // Step being played; equal to the number of steps once all have finished.
    size_t index_ = 0;
    // Whether the step at index_ has been started, and so needs a stop.
    bool currentStarted_ = false;
};

class Spawn : public FiniteTimeAction {
public:
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> parts);
    template <class... A>
    static std::shared_ptr<Spawn> create(A... parts) {
        return create(std::vector<FiniteActionPtr>{FiniteActionPtr(parts)...});
    }
    void startWithTarget(Node* t) override;
    void stop() override;
    bool isDone() const override { return done_; }
    float advance(float dt) override;
    std::shared_ptr<Action> clone() const override;
protected:
    std::vector<FiniteActionPtr> parts_;
    // One flag per part, set as it finishes, so that it is neither advanced nor stopped again.
    std::vector<bool> finished_;
    double elapsed_ = 0;
    bool done_ = false;
};

class Repeat : public FiniteTimeAction {
public:
    static std::shared_ptr<Repeat> create(FiniteActionPtr inner, int times);
    void startWithTarget(Node* t) override;
    void stop() override;
    bool isDone() const override { return count_ >= times_; }
    float advance(float dt) override;
    std::shared_ptr<Action> clone() const override;
protected:
    FiniteActionPtr inner_;
    int times_ = 1;
    // Rounds completed; the inner action is in play while this is below times_.
    int count_ = 0;
};

// Repeats forever. An inner action of no length runs once per frame rather
// than spinning.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr inner);
    void startWithTarget(Node* t) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    std::shared_ptr<Action> clone() const override;
    // The pointer is borrowed: this action keeps ownership.
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
protected:
    FiniteActionPtr inner_;
};

// Runs an action faster or slower.
class Speed : public Action {
public:
    // The inner action must not be null, since the methods below use it unchecked.
    static std::shared_ptr<Speed> create(std::shared_ptr<Action> inner, float speed);
    void startWithTarget(Node* t) override;
    void stop() override;
    bool isDone() const override { return inner_->isDone(); }
    // At speed 2 a frame of 0.1 advances the inner action by 0.2, and at 0 it stands still. The
    // factor is read at each step, so setSpeed takes effect from the next one.
    void step(float dt) override { inner_->step(dt * speed_); }
    std::shared_ptr<Action> clone() const override;
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
protected:
    std::shared_ptr<Action> inner_;
    float speed_ = 1;
};

} // namespace eng
