#pragma once
// Plays a time range of a 3D mesh's animation on a Sprite3D: from `fromTime`
// for `duration` seconds of the animation, at a speed. The action lasts
// duration / speed seconds, so a CallFunc after it in a Sequence runs when
// the range has played.
//
// - create returns nullptr, with a console line, when the mesh has no
//   animation (or the file is missing): callers check before running it.
// - The file form takes the animation from that file and applies its tracks
//   to the target's mesh nodes of the same names.
// - Run on anything but a Sprite3D, it waits out its time and moves nothing.
#include "engine/IntervalActions.h"
#include "engine/Mesh3D.h"

#include <string>

namespace eng {

class Sprite3D;

class Animate3D : public ActionInterval {
public:
    static std::shared_ptr<Animate3D> create(const std::shared_ptr<Sprite3D>& sprite,
                                             float fromTime, float duration);
    static std::shared_ptr<Animate3D> create(const std::string& file, float fromTime,
                                             float duration);

    // Speed > 0; the action's duration becomes the range's length / speed.
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    float getFromTime() const { return from_; }
    float getLength() const { return length_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ENG_ACTION_CLONE(Animate3D)

private:
    static std::shared_ptr<Animate3D> make(Mesh3DPtr mesh, const std::string& what,
                                           float fromTime, float duration);

    Mesh3DPtr mesh_;
    float from_ = 0, length_ = 0, speed_ = 1;
    Sprite3D* sprite_ = nullptr;
};

} // namespace eng
