#include "engine/Layer.h"

#include "engine/Director.h"

namespace eng {

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::getInstance().getWinSize();
}

} // namespace eng
