/*
 * Turns linear progress into shaped progress and feeds it to a wrapped interval action. The
 * functions in easing are stateless maps over progress from 0 to 1, and some leave that range on
 * the way. ActionEase keeps one such map beside its inner action: starting and stopping pass
 * through to the inner action, and each update bends the time before handing it on. The Ease
 * functions at the end pair an action with a curve, capturing the rate or period where one is
 * needed.
 */
#include "engine/EaseActions.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

namespace easing {
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }
// Zero is special-cased because the formula gives 2^-10 - 0.001, slightly below 0. At 1 it yields
// 0.999, which ActionEase::update replaces with exactly 1.
float expoIn(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f; }
float expoOut(float t) { return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1; }
float expoInOut(float t) {
    if (t == 0 || t == 1) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (t * 2 - 1));
    return 0.5f * (-std::pow(2.0f, -10 * (t * 2 - 1)) + 2);
}
// Dips below 0 before rising: 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the inner
// action must accept progress outside 0 to 1.
float backIn(float t) {
    const float s = 1.70158f;
    return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
    const float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A quarter-period shift starts the sine at -1, so the curve leaves from 0. With period 0.3,
    // progress 0.15 gives about 1.35, well past the target.
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float powIn(float t, float rate) { return std::pow(t, rate); }
float powOut(float t, float rate) { return std::pow(t, 1 / rate); }
// Each half is scaled to half height; with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float powInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}
} // namespace easing

std::shared_ptr<ActionEase> ActionEase::create(std::shared_ptr<ActionInterval> inner, Curve curve) {
    auto a = std::make_shared<ActionEase>();
    // Read before the move below, which leaves inner null. A null inner makes an ease of zero
    // duration.
    a->duration_ = inner ? inner->getDuration() : 0;
    a->inner_ = std::move(inner);
    a->curve_ = std::move(curve);
    return a;
}

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!inner_) return;
    // The end state is exact whatever the curve does near 1.
    inner_->update(t >= 1 ? 1.0f : curve_(t));
}

std::shared_ptr<Action> ActionEase::clone() const {
    auto a = create(inner_ ? std::static_pointer_cast<ActionInterval>(inner_->clone()) : nullptr,
                    curve_);
    // create builds a fresh action, so the tag has to be carried over by hand.
    a->setTag(tag_);
    return a;
}

using AI = std::shared_ptr<ActionInterval>;
std::shared_ptr<ActionEase> EaseIn(AI a, float r) {
    return ActionEase::create(std::move(a), [r](float t) { return easing::powIn(t, r); });
}
std::shared_ptr<ActionEase> EaseOut(AI a, float r) {
    return ActionEase::create(std::move(a), [r](float t) { return easing::powOut(t, r); });
}
std::shared_ptr<ActionEase> EaseInOut(AI a, float r) {
    return ActionEase::create(std::move(a), [r](float t) { return easing::powInOut(t, r); });
}
std::shared_ptr<ActionEase> EaseSineIn(AI a) { return ActionEase::create(std::move(a), easing::sineIn); }
std::shared_ptr<ActionEase> EaseSineOut(AI a) { return ActionEase::create(std::move(a), easing::sineOut); }
std::shared_ptr<ActionEase> EaseSineInOut(AI a) {
    return ActionEase::create(std::move(a), easing::sineInOut);
}
std::shared_ptr<ActionEase> EaseExponentialIn(AI a) {
    return ActionEase::create(std::move(a), easing::expoIn);
}
std::shared_ptr<ActionEase> EaseExponentialOut(AI a) {
    return ActionEase::create(std::move(a), easing::expoOut);
}
std::shared_ptr<ActionEase> EaseExponentialInOut(AI a) {
    return ActionEase::create(std::move(a), easing::expoInOut);
}
std::shared_ptr<ActionEase> EaseBackIn(AI a) { return ActionEase::create(std::move(a), easing::backIn); }
std::shared_ptr<ActionEase> EaseBackOut(AI a) { return ActionEase::create(std::move(a), easing::backOut); }
std::shared_ptr<ActionEase> EaseElasticOut(AI a, float p) {
    return ActionEase::create(std::move(a), [p](float t) { return easing::elasticOut(t, p); });
}
std::shared_ptr<ActionEase> EaseElasticIn(AI a, float p) {
    return ActionEase::create(std::move(a), [p](float t) { return easing::elasticIn(t, p); });
}
std::shared_ptr<ActionEase> EaseBounceOut(AI a) {
    return ActionEase::create(std::move(a), easing::bounceOut);
}

} // namespace eng
