#pragma once
// Animations kept by name for the whole run.
#include "engine/Animation.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class AnimationCache {
public:
    static AnimationCache& getInstance();
    void addAnimation(std::shared_ptr<Animation> animation, const std::string& name);
    // Null for an unknown name.
    std::shared_ptr<Animation> getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<Animation>> animations_;
};

} // namespace eng
