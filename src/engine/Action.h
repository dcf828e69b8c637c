#pragma once
// Timed actions. An action is started on a target node by the action manager
// and advanced by the frame's time. Finite actions report leftover time when
// they finish, so a sequence hands unused time to its next step and instant
// steps run in the same frame.
#include <memory>

namespace eng {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target) {
        target_ = target;
        originalTarget_ = target;
    }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advance by dt seconds.
    virtual void step(float dt) = 0;
    virtual std::shared_ptr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;

private:
    friend class ActionManager;
    // Slots of action managers that hold this action, stopped ones included,
    // and those of them still running: with none running there is nothing
    // to stop, with a single slot it is found at its target without a search.
    int managerSlots_ = 0;
    int runningSlots_ = 0;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // Advance by dt; returns the unused time (>= 0) once finished, else -1.
    virtual float advance(float dt) = 0;
    void step(float dt) override { advance(dt); }
    std::shared_ptr<FiniteTimeAction> cloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(clone());
    }

protected:
    float duration_ = 0;
};

// An action over time: update(t) with t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    float advance(float dt) override;
    virtual void update(float t) = 0;
    float getElapsed() const { return float(elapsed_); }

protected:
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    bool isDone() const override { return done_; }
    float advance(float dt) override {
        if (!done_) {
            done_ = true;
            execute();
        }
        return dt;
    }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

} // namespace eng
