#pragma once
// Actions that move a progress timer's percentage over time. On a node that
// is not a progress timer they do nothing (and say so once).
#include "engine/Action.h"

namespace eng {

class ProgressTo : public ActionInterval {
public:
    // From the timer's percentage when the action starts to `percent`.
    static std::shared_ptr<ProgressTo> create(float duration, float percent);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override { return std::make_shared<ProgressTo>(*this); }

protected:
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override {
        return std::make_shared<ProgressFromTo>(*this);
    }

protected:
    float from_ = 0, to_ = 0;
};

} // namespace eng
