#pragma once
// Plays an animation on a sprite. An animation with no frames takes no time
// and changes nothing.
#include "engine/Action.h"
#include "engine/Animation.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
public:
    static std::shared_ptr<Animate> create(AnimationPtr animation);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override { return create(animation_); }
    const AnimationPtr& getAnimation() const { return animation_; }
    int getCurrentFrameIndex() const { return current_; }

private:
    AnimationPtr animation_;
    SpriteFramePtr original_;
    int current_ = -1;
    // The target as a sprite, cast once per target rather than every frame.
    Node* castFrom_ = nullptr;
    Sprite* sprite_ = nullptr;
};

} // namespace eng
