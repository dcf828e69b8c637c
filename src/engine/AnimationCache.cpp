/*
 * Keeps one map of named animations and hands out shared pointers, so users of a name share the
 * same Animation object.
 */
#include "engine/AnimationCache.h"

namespace eng {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(std::shared_ptr<Animation> animation, const std::string& name) {
    // Null is ignored and leaves an earlier entry in place; a known name is overwritten.
    if (animation) animations_[name] = std::move(animation);
}

std::shared_ptr<Animation> AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

} // namespace eng
