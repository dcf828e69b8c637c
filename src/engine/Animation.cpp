/*
 * Builds animations whose frames are not null and whose loop count is at least 1.
 */
#include "engine/Animation.h"

namespace eng {

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames, float delay,
                                             int loops) {
    auto a = std::make_shared<Animation>();
    // A null left in would add its delay to getDuration.
    std::erase(frames, nullptr);
    a->frames_ = std::move(frames);
    a->delay_ = delay;
    a->loops_ = loops < 1 ? 1 : loops;
    return a;
}

} // namespace eng
