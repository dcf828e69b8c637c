/*
 * Maps the action's progress to a frame index and sets that frame on the target sprite only when
 * the index changes. The start remembers the frame shown before, and stop puts it back if the
 * animation asks for that.
 */
#include "engine/Animate.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::shared_ptr<Animate> Animate::create(AnimationPtr animation) {
    auto a = std::make_shared<Animate>();
    a->animation_ = std::move(animation);
    // Covers all loops: 4 frames of 0.1 s with 2 loops last 0.8 s.
    a->duration_ = a->animation_ ? a->animation_->getDuration() * float(a->animation_->getLoops()) : 0;
    return a;
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    current_ = -1;
    castFrom_ = t;
    sprite_ = dynamic_cast<Sprite*>(t);
    if (sprite_) original_ = sprite_->getSpriteFrame();
}

void Animate::stop() {
    // Must come before the base stop, which clears target_.
    if (animation_ && animation_->getRestoreOriginalFrame() && original_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (target_ != castFrom_) {
        castFrom_ = target_;
        sprite_ = dynamic_cast<Sprite*>(target_);
    }
    Sprite* s = sprite_;
    if (!s || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    const int n = int(frames.size());
    const int loops = animation_->getLoops();
    float inLoop = t * float(loops);
    float frac = inLoop - std::floor(inLoop);
    // At the end inLoop is a whole number, so frac would be 0 and show the first frame again. With
    // 1 the index becomes n, which min holds at the last frame. Earlier, 4 frames and 2 loops at t
    // 0.625 give inLoop 1.25, frac 0.25 and index 1.
    if (t >= 1) frac = 1;
    int idx = std::min(n - 1, int(frac * float(n)));
    if (idx != current_) {
        current_ = idx;
        s->setSpriteFrame(frames[size_t(idx)]);
    }
}

} // namespace eng
