/*
 * Declares the curves, the action that applies one to another action's time, and the functions
 * that pair the two. An ActionEase is itself an interval action, so eases can be nested, the outer
 * curve being applied first. startWithTarget must come before update, since that is what starts
 * the inner action.
 */
#pragma once
// Easing, chosen apart from the action it shapes: an ease wraps an interval
// action and bends its time.
#include "engine/Action.h"
#include "engine/IntervalActions.h"

#include <functional>

namespace eng {

namespace easing {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float backIn(float t);
float backOut(float t);
// period is the length of one swing in progress units and is used as a divisor, so it must not be
// zero.
float elasticOut(float t, float period);
float elasticIn(float t, float period);
float bounceOut(float t);
// A rate of 1 leaves progress unchanged in the three pow curves; with rate 2, powIn maps 0.5 to
// 0.25.
float powIn(float t, float rate);
float powOut(float t, float rate);
float powInOut(float t, float rate);
} // namespace easing

class ActionEase : public ActionInterval {
public:
    using Curve = std::function<float(float)>;
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner, Curve curve);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    // Clones the inner action as well, so the copy doesn't drive the original's inner action; the
    // curve is copied.
    std::shared_ptr<Action> clone() const override;
    // Borrowed pointer, null when the ease wraps nothing; the ease keeps its ownership.
    ActionInterval* getInnerAction() const { return inner_.get(); }
protected:
    std::shared_ptr<ActionInterval> inner_;
    Curve curve_;
};

// The easings the game uses, by name.
std::shared_ptr<ActionEase> EaseIn(std::shared_ptr<ActionInterval> a, float rate);
std::shared_ptr<ActionEase> EaseOut(std::shared_ptr<ActionInterval> a, float rate);
std::shared_ptr<ActionEase> EaseInOut(std::shared_ptr<ActionInterval> a, float rate);
std::shared_ptr<ActionEase> EaseSineIn(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseSineOut(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseSineInOut(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseExponentialIn(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseExponentialOut(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseExponentialInOut(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseBackIn(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseBackOut(std::shared_ptr<ActionInterval> a);
std::shared_ptr<ActionEase> EaseElasticOut(std::shared_ptr<ActionInterval> a, float period = 0.3f);
std::shared_ptr<ActionEase> EaseElasticIn(std::shared_ptr<ActionInterval> a, float period = 0.3f);
std::shared_ptr<ActionEase> EaseBounceOut(std::shared_ptr<ActionInterval> a);

} // namespace eng
