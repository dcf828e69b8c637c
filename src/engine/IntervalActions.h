#pragma once
// The basic actions over time: move, scale, rotate, fade, tint, blink, delay,
// and the orbit flip used for turning cards.
#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

#define ENG_ACTION_CLONE(T) \
    std::shared_ptr<Action> clone() const override { return std::make_shared<T>(*this); }

class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float d, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(MoveTo)
protected:
    Vec2 start_, end_, delta_;
};

class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float d, Vec2 by);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(MoveBy)
protected:
    Vec2 start_, delta_;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float d, float s) { return create(d, s, s); }
    static std::shared_ptr<ScaleTo> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(ScaleTo)
protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ActionInterval {
public:
    static std::shared_ptr<ScaleBy> create(float d, float s) { return create(d, s, s); }
    static std::shared_ptr<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(ScaleBy)
protected:
    float startX_ = 1, startY_ = 1, byX_ = 1, byY_ = 1;
};

// Turns the short way round to the given angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float d, float angle);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(RotateTo)
protected:
    float start_ = 0, dst_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float d, float angle);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(RotateBy)
protected:
    float start_ = 0, by_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float d, uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(FadeTo)
protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float d);
    ENG_ACTION_CLONE(FadeIn)
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float d);
    ENG_ACTION_CLONE(FadeOut)
};

class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float d, Color3B to);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(TintTo)
protected:
    Color3B from_, to_;
};

// Toggles visibility `times` times over the duration; restores the original
// visibility when it ends.
class Blink : public ActionInterval {
public:
    static std::shared_ptr<Blink> create(float d, int times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    ENG_ACTION_CLONE(Blink)
protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float d);
    void update(float) override {}
    ENG_ACTION_CLONE(DelayTime)
};

// Turns the node about its vertical axis (rotation3D y), from angleZ by
// deltaAngleZ degrees: the flip of a card. The radius arguments are kept for
// callers that pass them; an orthographic view ignores the distance.
class OrbitCamera : public ActionInterval {
public:
    static std::shared_ptr<OrbitCamera> create(float d, float radius, float deltaRadius,
                                               float angleZ, float deltaAngleZ, float angleX,
                                               float deltaAngleX);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ENG_ACTION_CLONE(OrbitCamera)
protected:
    float angleZ_ = 0, deltaZ_ = 0, angleX_ = 0, deltaX_ = 0;
};

} // namespace eng
