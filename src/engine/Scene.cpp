/*
 * Sizes the scene from the director's window size, read once when it is constructed.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::getInstance().getWinSize();
}

} // namespace eng
