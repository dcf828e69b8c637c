/*
 * Animates a node's position, scale, rotation, opacity, colour or visibility over a duration.
 * create() stores only the goal; startWithTarget() reads the node's state at that moment, and
 * update(t) sets the value for progress t from 0 to 1. Each update works from the stored start,
 * not from the last step, so rounding errors do not pile up and other changes to the same property
 * are overwritten. startWithTarget() needs a non-null node.
 */
#include "engine/IntervalActions.h"

#include "engine/Node.h"

#include <cmath>

namespace eng {

namespace {
template <class T>
std::shared_ptr<T> withDuration(float d) {
    auto a = std::make_shared<T>();
    a->setDuration(d);
    return a;
}
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest step: from 255 to 0 at t = 0.5 gives 128. It relies on t staying
    // within 0 to 1, since the result must fit a byte.
    return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}
} // namespace

std::shared_ptr<MoveTo> MoveTo::create(float d, Vec2 to) {
    auto a = withDuration<MoveTo>(d);
    a->end_ = to;
    return a;
}
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    // Sets end_ itself at the finish, as start_ + delta_ could miss it by a rounding error.
    if (target_) target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

// The offset is fixed here, so starting the action again moves the node on from wherever it then
// stands.
std::shared_ptr<MoveBy> MoveBy::create(float d, Vec2 by) {
    auto a = withDuration<MoveBy>(d);
    a->delta_ = by;
    return a;
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    auto a = withDuration<ScaleTo>(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX();
    startY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_)
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    auto a = withDuration<ScaleBy>(d);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX();
    startY_ = t->getScaleY();
}
void ScaleBy::update(float t) {
    // Multiplies the starting scale by a factor that runs from 1 to byX_ or byY_: from scale 2
    // with a factor of 3 it passes 4 at the halfway point and ends at 6.
    if (target_)
        target_->setScale(startX_ * (1 + (byX_ - 1) * t), startY_ * (1 + (byY_ - 1) * t));
}

std::shared_ptr<RotateTo> RotateTo::create(float d, float angle) {
    auto a = withDuration<RotateTo>(d);
    a->dst_ = angle;
    return a;
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Turns the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node ends at 370, the same heading as 10.
    start_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = std::fmod(dst_ - start_, 360.0f);
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

std::shared_ptr<RotateBy> RotateBy::create(float d, float angle) {
    auto a = withDuration<RotateBy>(d);
    a->by_ = angle;
    return a;
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + by_ * t);
}

std::shared_ptr<FadeTo> FadeTo::create(float d, uint8_t opacity) {
    auto a = withDuration<FadeTo>(d);
    a->to_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

std::shared_ptr<FadeIn> FadeIn::create(float d) {
    auto a = withDuration<FadeIn>(d);
    a->to_ = 255;
    return a;
}
std::shared_ptr<FadeOut> FadeOut::create(float d) {
    auto a = withDuration<FadeOut>(d);
    a->to_ = 0;
    return a;
}

std::shared_ptr<TintTo> TintTo::create(float d, Color3B to) {
    auto a = withDuration<TintTo>(d);
    a->to_ = to;
    return a;
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    if (target_)
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                           lerpByte(from_.b, to_.b, t)});
}

std::shared_ptr<Blink> Blink::create(float d, int times) {
    auto a = withDuration<Blink>(d);
    // At least one blink, since update() divides by times_.
    a->times_ = times > 0 ? times : 1;
    return a;
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    originalVisible_ = t->isVisible();
}
void Blink::update(float t) {
    if (!target_) return;
    // Ends on the visibility the node had at the start, so a hidden node ends hidden.
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    // Each slice is hidden first and shown in its second half. With two blinks a slice is 0.5: t =
    // 0.1 hides the node and t = 0.3 shows it.
    target_->setVisible(m > slice / 2);
}
void Blink::stop() {
    // An action stopped in a hidden half would otherwise leave the node invisible. This comes
    // before the base class's stop(), while target_ is still at hand.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

std::shared_ptr<DelayTime> DelayTime::create(float d) { return withDuration<DelayTime>(d); }

// The two unnamed numbers are ignored; only the angles have an effect.
std::shared_ptr<OrbitCamera> OrbitCamera::create(float d, float, float, float angleZ,
                                                 float deltaAngleZ, float angleX,
                                                 float deltaAngleX) {
    auto a = withDuration<OrbitCamera>(d);
    a->angleZ_ = angleZ;
    a->deltaZ_ = deltaAngleZ;
    a->angleX_ = angleX;
    a->deltaX_ = deltaAngleX;
    return a;
}
void OrbitCamera::startWithTarget(Node* t) { ActionInterval::startWithTarget(t); }
void OrbitCamera::update(float t) {
    if (!target_) return;
    Vec3 r = target_->getRotation3D();
    // The Z angles drive the turn about the y axis. They are absolute, so the node's earlier y
    // rotation is replaced.
    r.y = angleZ_ + deltaZ_ * t;
    // With both X angles at 0 the node keeps its own x tilt.
    if (deltaX_ != 0 || angleX_ != 0) r.x = angleX_ + deltaX_ * t;
    target_->setRotation3D(r);
}

} // namespace eng
